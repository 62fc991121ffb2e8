#pragma once
// The memory figures the about screen shows, from what the document holds now (the sound's is
// soundRamUsage, app/sound_loading.h).

#include <cstdint>

class Application;
class Document;

// The packed drawings of the six layers' original frames (clones share them and count nothing;
// thumbnails are not counted).
int64_t animationRamUsage(const Document& document);
// The held cutout's packed original frames, and its transformed frames while they are valid;
// 0 when no cutout is held.
int64_t cutoutRamUsage(const Application& app);
