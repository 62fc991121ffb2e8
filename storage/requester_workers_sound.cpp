// The sound loading worker of the requester.

#include "storage/requester_pages.h"

RequesterPage* createSoundWorkerPage(int32_t, FileRequester&) { return nullptr; }
