// The layout picture workers of the requester.

#include "storage/requester_pages.h"

RequesterPage* createPictureWorkerPage(int32_t, FileRequester&) { return nullptr; }
