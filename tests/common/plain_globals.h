#pragma once
// Puts plain globals back before every test to the values the process started with, as each
// test would find them alone in a process of its own, whatever order the tests run in.
//
// Plain values only: objects that own something (the screen, the file system, the sound
// device, the tablet library's functions) are opened and closed by the fixtures that use them.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

struct PlainGlobal {
    void* at;
    size_t size;
};

template <class T>
PlainGlobal plain(T& global) {
    static_assert(std::is_trivially_copyable<T>::value && !std::is_pointer<T>::value,
                  "only plain values are put back byte by byte");
    return {&global, sizeof global};
}

class PlainGlobalsPutBack : public ::testing::EmptyTestEventListener {
public:
    explicit PlainGlobalsPutBack(std::vector<PlainGlobal> globals) : globals_(std::move(globals)) {}

private:
    void OnTestProgramStart(const ::testing::UnitTest&) override {
        for (const PlainGlobal& g : globals_) {
            const auto* bytes = static_cast<const unsigned char*>(g.at);
            initial_.emplace_back(bytes, bytes + g.size);
        }
    }

    void OnTestStart(const ::testing::TestInfo&) override {
        for (size_t i = 0; i < initial_.size(); ++i)
            std::memcpy(globals_[i].at, initial_[i].data(), globals_[i].size);
    }

    std::vector<PlainGlobal> globals_;
    std::vector<std::vector<unsigned char>> initial_;
};

// Registers the globals with the test program; call once, before the tests start.
inline bool putBackBeforeEachTest(std::vector<PlainGlobal> globals) {
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new PlainGlobalsPutBack(std::move(globals)));
    return true;
}
