/*
 * Reads the first bytes of many files on a pool of worker threads, from requests the program's
 * thread groups into batches. ask adds each key to the batch being filled and hands the batch to
 * the shared queue when it is full; flush hands over a partial batch and starts the workers the
 * first time. take finds a key's batch and waits briefly for a worker to mark it done. Workers pop
 * batches, read and optionally digest each file, then set done under the mutex. places_ and
 * filling_ belong to the program's thread; the queue, each batch's done flag and stopping are
 * shared.
 */
#include "platform/host/file_heads.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace host {
namespace {

unsigned workerCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    // Leaves one core to the program's thread, capped at eight: 16 cores give 8, 4 give 3, and 2,
    // 1 or an unknown count (0) give 1.
    return cores >= 9 ? 8 : cores >= 3 ? cores - 1 : 1;
}

// Reads up to `bytes` bytes of a regular file; false when it cannot be opened or is none (a
// FIFO put in a file's place is opened without waiting and refused).
bool readHead(const std::string& native, size_t bytes, std::vector<uint8_t>* head, uint64_t* size) {
    // O_NONBLOCK keeps a FIFO from blocking the open, so the fstat below can refuse it.
    const int descriptor = open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) return false;
    struct stat st;
    const bool regular = fstat(descriptor, &st) == 0 && S_ISREG(st.st_mode);
    if (regular) {
        *size = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
        head->resize(bytes);
        size_t done = 0;
        // read may return fewer bytes than asked, so this loops until the head is full, the file
        // ends (0) or an error other than EINTR occurs. A 100-byte file with headBytes 4096 leaves
        // a 100-byte head.
        while (done < bytes) {
            const ssize_t n = read(descriptor, head->data() + done, bytes - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        head->resize(done);
    }
    close(descriptor);
    return regular;
}

}  // namespace

FileHeads::FileHeads(size_t headBytes, size_t batchSize)
    : headBytes_(headBytes), batchSize_(batchSize > 0 ? batchSize : 1) {}

FileHeads::~FileHeads() {
    {
        // Clearing the queue under the mutex keeps workers from starting queued batches; a worker
        // already in a batch sees stopping between files.
        std::lock_guard<std::mutex> lock(shared_.mutex);
        shared_.stopping = true;
        shared_.queue.clear();
    }
    shared_.handed.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void FileHeads::ask(const std::string& key, const std::string& native, Digest digest) {
    // A repeated key keeps its first request and ignores the new path and digest.
    if (places_.count(key) != 0) return;
    if (filling_ == nullptr) filling_ = std::make_shared<Batch>();
    // The Place holds a shared_ptr to the batch, so the batch outlives clear() and the queue for
    // as long as a key still points into it.
    places_.emplace(key, Place{filling_, filling_->natives.size()});
    filling_->natives.push_back(native);
    filling_->digests.push_back(std::move(digest));
    if (filling_->natives.size() >= batchSize_) flush();
}

void FileHeads::flush() {
    if (filling_ == nullptr) return;
    // heads is sized before the hand-over, so the worker writes each result into its own slot by
    // index and never resizes the vector.
    filling_->heads.resize(filling_->natives.size());
    {
        std::lock_guard<std::mutex> lock(shared_.mutex);
        shared_.queue.push_back(std::move(filling_));
    }
    filling_.reset();
    // Workers are started only once, by the first batch handed over.
    if (workers_.empty()) {
        for (unsigned i = workerCount(); i > 0; --i) workers_.emplace_back([this] { work(); });
    }
    shared_.handed.notify_one();
}

FileHeads::Taken FileHeads::take(const std::string& key, uint32_t waitMs) {
    Taken taken;
    auto it = places_.find(key);
    if (it == places_.end()) return taken;
    const Place place = it->second;
    places_.erase(it);
    Batch& batch = *place.batch;
    // The file is still in the batch being filled. Clearing its path makes the worker skip it, and
    // the caller gets Absent.
    if (place.batch == filling_) {
        // Not handed over: the worker that gets the batch passes over the file.
        batch.natives[place.index].clear();
        return taken;
    }
    // seenDone is touched only by the program's thread, so later takes from a batch already seen
    // done skip the lock and the wait.
    if (!batch.seenDone) {
        std::unique_lock<std::mutex> lock(shared_.mutex);
        shared_.done.wait_for(lock, std::chrono::milliseconds(waitMs),
                              [&batch] { return batch.done; });
        batch.seenDone = batch.done;
        // The key was erased above, so a timed-out take drops the request. A later take of the
        // same key also returns Absent.
        if (!batch.done) return taken;
    }
    Head& h = batch.heads[place.index];
    // read is false when the open failed or the path was not a regular file, which gives Failed.
    taken.result = h.read ? Result::Ready : Result::Failed;
    taken.head = std::move(h.bytes);
    taken.digested = std::move(h.digested);
    taken.size = h.size;
    return taken;
}

void FileHeads::clear() {
    places_.clear();
    filling_.reset();
    // Batches a worker has begun are let go when it is done with them.
    std::lock_guard<std::mutex> lock(shared_.mutex);
    shared_.queue.clear();
}

void FileHeads::work() {
    Shared& s = shared_;
    std::unique_lock<std::mutex> lock(s.mutex);
    for (;;) {
        s.handed.wait(lock, [&s] { return s.stopping || !s.queue.empty(); });
        if (s.stopping) return;
        const std::shared_ptr<Batch> batch = std::move(s.queue.front());
        s.queue.pop_front();
        lock.unlock();
        for (size_t i = 0; i < batch->natives.size(); ++i) {
            // Nobody waits for a batch once the owner is going.
            if (s.stopping) return;
            if (batch->natives[i].empty()) continue;
            Head& h = batch->heads[i];
            h.read = readHead(batch->natives[i], headBytes_, &h.bytes, &h.size);
            // Files that failed, or have no digest, keep their raw bytes for take.
            if (!h.read || !batch->digests[i]) continue;
            // A digest that cannot be made (memory) leaves the file to the program's thread.
            try {
                h.digested = batch->digests[i](h.bytes.data(), h.bytes.size(), h.size);
            } catch (...) {
                h.digested.reset();
            }
            // Once a digest has been attempted, the bytes are freed even if it threw, so only the
            // digest is kept.
            std::vector<uint8_t>().swap(h.bytes);
        }
        lock.lock();
        // done is set under the mutex so that take's wait predicate, which reads it under the same
        // mutex, sees it.
        batch->done = true;
        s.done.notify_all();
    }
}

}  // namespace host
