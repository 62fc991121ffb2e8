#include "platform/host/packed_slabs.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define LMV_SLABS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LMV_SLABS_ASAN 1
#endif
#endif
#if defined(LMV_SLABS_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace host {
namespace {

constexpr size_t kHugePage = 2u << 20;

size_t pageBytes() {
    static const size_t bytes = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return bytes;
}

std::atomic<size_t> g_residentBytes{0};

#if defined(LMV_SLABS_ASAN)
// Under the address sanitizer every picture is fenced by poisoned bytes, so that reading past
// one picture's bytes into the next is caught as it is with blocks of their own.
constexpr size_t kFence = 16;
void poison(const void* p, size_t n) { ASAN_POISON_MEMORY_REGION(p, n); }
void unpoison(const void* p, size_t n) { ASAN_UNPOISON_MEMORY_REGION(p, n); }
#else
constexpr size_t kFence = 0;
void poison(const void*, size_t) {}
void unpoison(const void*, size_t) {}
#endif

// A mapping of `bytes` (a multiple of the page) that starts on a huge page, asked to be backed
// by huge pages; null when the system has no room.
uint8_t* mapSlab(size_t bytes) {
    const size_t span = bytes + kHugePage;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    uint8_t* const start = static_cast<uint8_t*>(raw);
    const uintptr_t at = reinterpret_cast<uintptr_t>(start);
    uint8_t* const base = start + ((kHugePage - at % kHugePage) % kHugePage);
    if (base > start) munmap(start, static_cast<size_t>(base - start));
    uint8_t* const end = base + bytes;
    if (end < start + span) munmap(end, static_cast<size_t>(start + span - end));
    madvise(base, bytes, MADV_HUGEPAGE);
    return base;
}

}  // namespace

// One slab: filled from its start, its pictures counted page by page.
class PackedSlab final : public PackedBytesOwner {
public:
    static PackedSlab* make(size_t bytes) {
        const size_t page = pageBytes();
        bytes = (bytes + page - 1) / page * page;
        uint8_t* base = mapSlab(bytes);
        if (base == nullptr) return nullptr;
        PackedSlab* slab = new (std::nothrow) PackedSlab(base, bytes);
        if (slab == nullptr) munmap(base, bytes);
        return slab;
    }

    // Room for size bytes after those taken so far; null when the slab is full.
    uint8_t* take(size_t size) {
        std::lock_guard<std::mutex> lock(mutex_);
        const size_t at = (used_ + kFence + 7) / 8 * 8;
        if (size > bytes_ || at > bytes_ - size) return nullptr;
        used_ = at + size;
        ++users_;
        uint8_t* const bytes = base_ + at;
        const size_t page = pageBytes();
        for (size_t p = at / page; p <= (at + size - 1) / page; ++p) {
            if (pageUsers_[p]++ == 0) {
                if (pageHeld_[p]) {
                    idleBytes_ -= page;
                } else {
                    pageHeld_[p] = 1;
                    g_residentBytes += page;
                }
            }
        }
        unpoison(bytes, size);
        return bytes;
    }

    // The store is done with the slab.
    void leave() { release(nullptr, 0); }

    void releaseBytes(uint8_t* bytes, size_t size) override { release(bytes, size); }

private:
    PackedSlab(uint8_t* base, size_t bytes)
        : base_(base),
          bytes_(bytes),
          pageUsers_(bytes / pageBytes(), 0),
          pageHeld_(bytes / pageBytes(), 0) {
        poison(base_, bytes_);
    }

    ~PackedSlab() {
        const size_t page = pageBytes();
        for (uint8_t held : pageHeld_) {
            if (held != 0) g_residentBytes -= page;
        }
        unpoison(base_, bytes_);
        munmap(base_, bytes_);
    }

    void release(uint8_t* bytes, size_t size) {
        bool last = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (bytes != nullptr && size > 0) {
                poison(bytes, size);
                const size_t page = pageBytes();
                const size_t at = static_cast<size_t>(bytes - base_);
                for (size_t p = at / page; p <= (at + size - 1) / page; ++p) {
                    if (--pageUsers_[p] == 0) {
                        idleBytes_ += page;
                        idleSincePass_ += page;
                    }
                }
            }
            last = --users_ == 0;
            // Pages that no picture uses go back to the system a batch at a time, not a call
            // for every picture, and whole huge pages first: giving back part of one splits it,
            // which costs more than the page is worth while its neighbours are about to go too
            // (a whole animation replaced). Only when idle pages still add up to
            // kIdleBytesKept do single pages go back. A slab whose last picture goes is
            // unmapped whole.
            if (!last && idleSincePass_ >= kIdleBytesKept / 2) {
                idleSincePass_ = 0;
                giveBackIdlePages(kHugePage);
                if (idleBytes_ >= kIdleBytesKept) giveBackIdlePages(pageBytes());
            }
        }
        if (last) delete this;
    }

    // The pages that no picture uses go back to the system, in whole pieces of `piece` bytes
    // (whole huge pages first: giving back part of one splits it): what they held is gone, and
    // the slab may fill them again.
    void giveBackIdlePages(size_t piece) {
        const size_t page = pageBytes();
        const size_t perPiece = piece / page;
        const size_t pages = pageUsers_.size();
        size_t runStart = 0, runPages = 0;
        const auto flush = [&] {
            if (runPages > 0) madvise(base_ + runStart * page, runPages * page, MADV_DONTNEED);
            runPages = 0;
        };
        for (size_t first = 0; first + perPiece <= pages; first += perPiece) {
            bool idle = true, held = false;
            for (size_t p = first; p < first + perPiece && idle; ++p) {
                idle = pageUsers_[p] == 0;
                held = held || pageHeld_[p] != 0;
            }
            if (!idle || !held) {
                flush();
                continue;
            }
            for (size_t p = first; p < first + perPiece; ++p) {
                if (pageHeld_[p] == 0) continue;
                pageHeld_[p] = 0;
                idleBytes_ -= page;
                g_residentBytes -= page;
            }
            if (runPages == 0) runStart = first;
            runPages += perPiece;
        }
        flush();
    }

    // The most a slab keeps of pages that no picture uses, give or take a pass's worth, before
    // it gives them back page by page.
    static constexpr size_t kIdleBytesKept = PackedSlabs::kSlabBytes / 8;

    std::mutex mutex_;
    uint8_t* const base_;
    const size_t bytes_;
    size_t used_ = 0;
    size_t idleBytes_ = 0;      // held pages that no picture uses
    size_t idleSincePass_ = 0;  // pages that became idle since the last look at them
    int users_ = 1;             // the store while it fills the slab, and every picture in it
    std::vector<uint16_t> pageUsers_;
    std::vector<uint8_t> pageHeld_;  // 1 for a page the system has given (or may give) the slab
};

PackedSlabs::~PackedSlabs() {
    if (current_ != nullptr) current_->leave();
}

uint8_t* PackedSlabs::takeBytes(size_t size, PackedBytesOwner** owner) {
    if (size == 0 || owner == nullptr) return nullptr;
    if (current_ != nullptr) {
        if (uint8_t* bytes = current_->take(size)) {
            *owner = current_;
            return bytes;
        }
    }
    // A picture larger than a slab gets one of its own, which the store does not keep.
    if (size + 2 * kFence > kSlabBytes) {
        PackedSlab* own = PackedSlab::make(size + 2 * kFence);
        uint8_t* bytes = own != nullptr ? own->take(size) : nullptr;
        if (own != nullptr) own->leave();
        if (bytes != nullptr) *owner = own;
        return bytes;
    }
    PackedSlab* next = PackedSlab::make(kSlabBytes);
    if (next == nullptr) return nullptr;
    if (current_ != nullptr) current_->leave();
    current_ = next;
    uint8_t* bytes = current_->take(size);
    if (bytes != nullptr) *owner = current_;
    return bytes;
}

size_t packedSlabBytesResident() { return g_residentBytes; }

}  // namespace host
