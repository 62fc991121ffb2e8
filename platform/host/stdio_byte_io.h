#pragma once
// ByteReader and ByteWriter over an open stdio stream, for the file formats' readers and
// writers. The stream stays the caller's: these neither open nor close it.

#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/byte_io.h"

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

// Reads a stream ahead in large blocks, for readers that go through a whole file a piece at a
// time: a file of thousands of small chunks costs a system call a block, not one (or more) a
// chunk, and what is left is counted here rather than asked of the system. The reader takes
// the stream over from where it stands, unbuffered: nothing else may read it, or read it
// before, while the reader is in use. Its size is measured once, when the reader is made; a
// stream that cannot be measured (a pipe) reports nothing left, so sized reads refuse. A file
// that shrinks meanwhile gives short reads, as it would through stdio.
class BlockFileReader final : public ByteReader {
public:
    static constexpr size_t kBlockBytes = 256 * 1024;

    explicit BlockFileReader(FILE* file, size_t blockBytes = kBlockBytes);
    size_t read(void* dst, size_t size) override;
    uint64_t remaining() const override { return position_ < size_ ? size_ - position_ : 0; }

private:
    FILE* file_;
    std::vector<uint8_t> block_;
    size_t head_ = 0;  // block_[head_, tail_) is read from the stream and not yet handed out
    size_t tail_ = 0;
    uint64_t position_ = 0;  // bytes handed out since the reader was made
    uint64_t size_ = 0;      // bytes from there to the end of the stream, as measured
};

class StdioWriter final : public ByteWriter {
public:
    explicit StdioWriter(FILE* file) : file_(file) {}
    size_t write(const void* src, size_t size) override;

private:
    FILE* file_;
};
