#pragma once
// The threads the test process has at the moment, as the kernel lists them.

#include <dirent.h>

#include <cstring>

inline int threadCount() {
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return -1;
    int count = 0;
    while (const dirent* e = readdir(tasks)) {
        if (e->d_name[0] != '.') ++count;
    }
    closedir(tasks);
    return count;
}
