#include "platform/host/stdio_byte_io.h"

#include <sys/types.h>

#include <cstring>

namespace {

// The stream's position and the offset of its end, the position kept. False when the stream
// cannot be measured (a pipe).
bool measure(FILE* file, off_t* here, off_t* end) {
    *here = ftello(file);
    if (*here < 0 || fseeko(file, 0, SEEK_END) != 0) return false;
    *end = ftello(file);
    return fseeko(file, *here, SEEK_SET) == 0 && *end >= *here;
}

}  // namespace

StdioReader::StdioReader(FILE* file) : file_(file) {
    off_t here, end;
    if (file_ != nullptr && measure(file_, &here, &end)) end_ = static_cast<long long>(end);
}

size_t StdioReader::read(void* dst, size_t size) {
    if (file_ == nullptr || size == 0) return 0;
    return std::fread(dst, 1, size, file_);
}

uint64_t StdioReader::remaining() const {
    if (file_ == nullptr || end_ < 0) return 0;
    off_t here = ftello(file_);
    if (here < 0 || static_cast<long long>(here) >= end_) return 0;
    return static_cast<uint64_t>(end_ - static_cast<long long>(here));
}

BlockFileReader::BlockFileReader(FILE* file, size_t blockBytes)
    : file_(file), block_(blockBytes > 0 ? blockBytes : 1) {
    if (file_ == nullptr) return;
    // The blocks are this reader's buffer: stdio's own would only copy them once more.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    off_t here, end;
    if (measure(file_, &here, &end)) size_ = static_cast<uint64_t>(end - here);
}

size_t BlockFileReader::read(void* dst, size_t size) {
    if (file_ == nullptr) return 0;
    uint8_t* out = static_cast<uint8_t*>(dst);
    size_t done = 0;
    while (done < size) {
        if (head_ == tail_) {
            // A request as large as a block goes straight to its place.
            if (size - done >= block_.size()) {
                done += std::fread(out + done, 1, size - done, file_);
                break;
            }
            head_ = 0;
            tail_ = std::fread(block_.data(), 1, block_.size(), file_);
            if (tail_ == 0) break;
        }
        const size_t take = tail_ - head_ < size - done ? tail_ - head_ : size - done;
        std::memcpy(out + done, block_.data() + head_, take);
        head_ += take;
        done += take;
    }
    position_ += done;
    return done;
}

size_t StdioWriter::write(const void* src, size_t size) {
    if (file_ == nullptr || size == 0) return 0;
    return std::fwrite(src, 1, size, file_);
}
