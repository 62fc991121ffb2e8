#pragma once
// ByteReader and ByteWriter over an open stdio stream, for the file formats' readers and
// writers. The stream stays the caller's: these neither open nor close it.

#include <cstdio>

#include "app/core/byte_io.h"

class StdioReader final : public ByteReader {
public:
    // Measures the stream once: the bytes left are the file's size less the position. A
    // stream that cannot be measured (a pipe) reports nothing left, so sized reads refuse.
    explicit StdioReader(FILE* file);
    size_t read(void* dst, size_t size) override;
    uint64_t remaining() const override;

private:
    FILE* file_;
    long long end_ = -1;
};

class StdioWriter final : public ByteWriter {
public:
    explicit StdioWriter(FILE* file) : file_(file) {}
    size_t write(const void* src, size_t size) override;

private:
    FILE* file_;
};
