#include "platform/dir_lister.h"

int32_t g_foundTime = 0;
uint32_t g_foundSize = 0;
DirLister g_dirLister;

DirLister::~DirLister() {}
const char* DirLister::firstDirectory(const char*) { return nullptr; }
const char* DirLister::nextDirectory() { return nullptr; }
const char* DirLister::firstFile(const char*) { return nullptr; }
const char* DirLister::nextFile() { return nullptr; }
int32_t DirLister::pathDepth(const char*) { return 0; }
bool DirLister::setDrive(char) { return false; }
bool DirLister::changeDirectory(const char*) { return true; }
char DirLister::currentDrive() const { return 'C'; }
char* DirLister::currentDirectory(char*, int) const { return nullptr; }
