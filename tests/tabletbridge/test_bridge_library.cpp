// The built liblmvdll.so as the program sees it: loaded with dlopen, bound by name.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "platform/tablet_bridge.h"
#include "tests/tabletbridge/xvfb_server.h"

// The program's message queue entry point, which the bridge looks up by name; this executable
// exports it (ENABLE_EXPORTS) so that init gets past that check to the display.
extern "C" __attribute__((visibility("default"))) int lmvPostMessage(void*, uint32_t, uintptr_t,
                                                                     intptr_t) {
    return 1;
}

namespace {

const char* const kExports[11] = {
    "isWacomAvailable", "wacomClose", "wacomEnable",    "wacomTabletInit",
    "wacomGetX1",       "wacomGetX2", "wacomGetY1",     "wacomGetY2",
    "wacomGetP1",       "wacomGetP2", "wacomGetPacket",
};

class BridgeLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        handle_ = dlopen(LMVDLL_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        for (const char* name : kExports) ASSERT_NE(dlsym(handle_, name), nullptr) << name;
        f_.isWacomAvailable = reinterpret_cast<int (*)()>(dlsym(handle_, "isWacomAvailable"));
        f_.wacomClose = reinterpret_cast<int (*)()>(dlsym(handle_, "wacomClose"));
        f_.wacomEnable = reinterpret_cast<int (*)()>(dlsym(handle_, "wacomEnable"));
        f_.wacomTabletInit =
            reinterpret_cast<intptr_t (*)(void*)>(dlsym(handle_, "wacomTabletInit"));
        f_.wacomGetPacket = reinterpret_cast<int (*)(intptr_t, uintptr_t, TabletPacket*)>(
            dlsym(handle_, "wacomGetPacket"));
        for (int i = 0; i < 6; ++i) {
            getters_[i] = reinterpret_cast<int (*)()>(dlsym(handle_, kExports[4 + i]));
        }
    }
    void TearDown() override {
        if (handle_ != nullptr) dlclose(handle_);
    }

    // Nothing open: close answers 1, the ranges are 0 and no packet is handed out.
    void expectClosed() {
        for (int i = 0; i < 6; ++i) EXPECT_EQ(getters_[i](), 0) << kExports[4 + i];
        TabletPacket packet{};
        packet.x = 41;
        for (intptr_t context : {0, 1, 2}) EXPECT_EQ(f_.wacomGetPacket(context, 1, &packet), 0);
        EXPECT_EQ(packet.x, 41);
        EXPECT_EQ(f_.wacomEnable(), 0);
        EXPECT_EQ(f_.wacomClose(), 1);
        EXPECT_EQ(f_.wacomClose(), 1);
    }

    void* handle_ = nullptr;
    TabletFunctions f_;
    int (*getters_[6])() = {};
};

// SetUp finds all eleven; nothing else of the library's own code may be visible to the program.
TEST_F(BridgeLibrary, ExportsExactlyTheElevenEntryPoints) {
    FILE* nm = popen("nm -D --defined-only " LMVDLL_PATH " 2>/dev/null", "r");
    ASSERT_NE(nm, nullptr);
    std::set<std::string> functions;
    char line[512];
    while (std::fgets(line, sizeof line, nm) != nullptr) {
        char address[64], type[8], name[400];
        if (std::sscanf(line, "%63s %7s %399s", address, type, name) != 3) continue;
        if (std::strcmp(type, "B") == 0 || std::strcmp(type, "D") == 0) {
            // Only the linker's own section markers are allowed as data.
            EXPECT_TRUE(std::strcmp(name, "__bss_start") == 0 || std::strcmp(name, "_edata") == 0 ||
                        std::strcmp(name, "_end") == 0)
                << name;
        } else {
            functions.insert(name);
        }
    }
    if (pclose(nm) != 0 && functions.empty()) GTEST_SKIP() << "nm is not available";
    EXPECT_EQ(functions, std::set<std::string>(std::begin(kExports), std::end(kExports)));
}

TEST_F(BridgeLibrary, BeforeInitAndWithoutADisplayNothingOpens) {
    expectClosed();
    unsetenv("DISPLAY");
    int window = 0;
    EXPECT_EQ(f_.wacomTabletInit(&window), 0);
    EXPECT_EQ(f_.isWacomAvailable(), 0);
    expectClosed();
}

TEST_F(BridgeLibrary, ADisplayWithoutAPressureDeviceDoesNotOpen) {
    XvfbServer server;
    if (server.display().empty()) GTEST_SKIP() << "Xvfb could not be started";
    // The server answers (XvfbServer checks), so the refusal comes from the device scan.
    setenv("DISPLAY", server.display().c_str(), 1);
    int window = 0;
    EXPECT_EQ(f_.wacomTabletInit(&window), 0);
    EXPECT_EQ(f_.isWacomAvailable(), 0);
    expectClosed();
}

}  // namespace
