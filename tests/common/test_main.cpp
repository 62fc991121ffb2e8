// The main of every unit-test program: tests run headless on SDL's dummy drivers, and the
// leak checker ignores what the system libraries keep for the life of the process.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2\n"
           "leak:libSDL-1.2\n"
           "leak:libX11\n"
           "leak:libxcb\n"
           "leak:libdbus\n"
           "leak:libfontconfig\n";
}

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The program keeps the user's settings in the configuration folder: the tests' go to a
    // folder of their own, never to the home of the person running them.
    char folder[] = "/tmp/lmv_settings_XXXXXX";
    if (mkdtemp(folder) == nullptr) return 2;
    setenv("XDG_CONFIG_HOME", folder, 1);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    const std::string remove = std::string("rm -rf '") + folder + "'";
    if (std::system(remove.c_str()) != 0) return 2;
    return result;
}
