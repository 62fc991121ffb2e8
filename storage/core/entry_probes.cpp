#include "storage/core/entry_probes.h"

ProbeKind probeKindFor(int32_t) { return ProbeKind::None; }
bool purposeShowsFiles(int32_t) { return true; }
bool probeSoundFile(RequesterEntry&) { return false; }
bool probePictureFile(RequesterEntry&) { return false; }
bool probeCutoutFile(RequesterEntry&, const char*, ProbeFiles&) { return false; }
bool probeConfigFile(RequesterEntry&, const char*, ProbeFiles&) { return false; }
bool probeAnimationFile(RequesterEntry&, const char*, ProbeFiles&) { return false; }
bool probeAnimationHeader(RequesterEntry&, ByteReader&) { return false; }
uint8_t previewBoxPixel(const uint8_t*, int) { return 0; }
PurposeProber::PurposeProber(int32_t purpose, ProbeFiles& files)
    : purpose_(purpose), kind_(probeKindFor(purpose)), files_(files) {}
void PurposeProber::probe(const DirectoryTree&, EntryNode&) {}
bool PurposeProber::fileRowsTakeHeight() const { return true; }
