// The animation, cutout and configuration workers of the requester.

#include "storage/requester_pages.h"

RequesterPage* createFileWorkerPage(int32_t, FileRequester&) { return nullptr; }
