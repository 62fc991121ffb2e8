/*
 * Every formatter here leaves its buffer untouched, and localDateOf always returns false.
 */
#include "storage/core/entry_text.h"

void formatFrameCount(char*, int, int32_t) {}
void formatDuration(char*, int, int32_t, float) {}
void formatFrameSize(char*, int, int32_t, int32_t) {}
void formatFileSize(char*, int, uint32_t) {}
bool localDateOf(int32_t, DateParts*) { return false; }
void formatDate(char*, int, const DateParts*) {}
