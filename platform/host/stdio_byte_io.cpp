#include "platform/host/stdio_byte_io.h"

#include <sys/types.h>

StdioReader::StdioReader(FILE* file) : file_(file) {
    if (file_ == nullptr) return;
    off_t here = ftello(file_);
    if (here < 0 || fseeko(file_, 0, SEEK_END) != 0) return;
    off_t end = ftello(file_);
    if (fseeko(file_, here, SEEK_SET) != 0) return;
    if (end >= here) end_ = static_cast<long long>(end);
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

size_t StdioWriter::write(const void* src, size_t size) {
    if (file_ == nullptr || size == 0) return 0;
    return std::fwrite(src, 1, size, file_);
}
