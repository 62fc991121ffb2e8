#include "storage/requester_disk.h"

char DirListerSource::currentDrive() { return lister_.currentDrive(); }
bool DirListerSource::currentDirectory(char*, int) { return false; }
bool DirListerSource::setDrive(char) { return false; }
void DirListerSource::changeDirectory(const char*) {}
void DirListerSource::listFolder(const char*, bool, std::vector<ListedName>*) {}
std::unique_ptr<ByteReader> HostProbeFiles::open(const char*) { return nullptr; }
