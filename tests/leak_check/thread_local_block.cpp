// A library with a block of thread-local data of its own, as libjpeg-turbo has: loaded at run
// time, glibc makes the block on the heap the first time a thread touches it.

static thread_local char g_block[40] = {1};

extern "C" int touchThreadLocalBlock() { return ++g_block[0]; }
