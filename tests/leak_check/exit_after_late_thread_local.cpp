// The leak check at exit, after a library loaded at run time has made its thread-local block
// where the sanitizer runtime's old guess misreads it: 16 bytes past a page boundary. The
// image library brings such a library (libjpeg-turbo) and the block's place depends on what
// was allocated before it, so the leak check once failed on some machines and not others; here
// the place is chosen. Run with the allocator's quarantines off, so that a freed block is the
// next one given out. Exit code 0 and no report from the leak check is a pass.

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <library with a thread-local block>\n", argv[0]);
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    using Touch = int (*)();
    const Touch touch = reinterpret_cast<Touch>(dlsym(library, "touchThreadLocalBlock"));
    if (touch == nullptr) return 2;
    // Blocks of the thread-local block's size until one lies 16 bytes past a page boundary;
    // that one is given back for the library's block to take.
    std::vector<void*> held;
    held.reserve(1 << 16);
    void* spot = nullptr;
    while (spot == nullptr && held.size() < held.capacity()) {
        void* p = std::malloc(40);
        if ((reinterpret_cast<uintptr_t>(p) & 4095) == 16) {
            spot = p;
        } else {
            held.push_back(p);
        }
    }
    if (spot == nullptr) return 2;
    std::free(spot);
    const int touched = touch();
    for (void* p : held) std::free(p);
    std::printf("touched %d\n", touched);
    return touched == 2 ? 0 : 1;
}
