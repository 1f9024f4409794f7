#pragma once
// A read-only shared mapping of a file that another program may shrink while we read it
// (a backup copied over a table, a table cut short by an outside tool). Touching a mapped
// page past the file's new end raises SIGBUS, which would kill the process. The handler
// installed with the first mapping puts zero pages in place of the lost ones and marks the
// mapping lost; the reader then sees lost() and reports the file instead of dying. Faults
// outside these mappings go to the handler that was there before.
//
// Whoever reads through data() checks lost() after reading and before trusting what it
// read: until then the bytes may be the zeros put in place of the lost pages.

#include <atomic>
#include <cstddef>

namespace db {

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Read: pages come in as they are touched. ReadAhead: all of them at once (a file read
    // whole right after mapping). ReadWrite: stores reach the file; pages lost to a shrink
    // are replaced by writable zeros, so a store there is lost instead of killing us.
    enum class Access { Read, ReadAhead, ReadWrite };
    // Maps length bytes of the file from its start (the length may reach past the end of the
    // file; pages there must not be touched). Replaces an earlier mapping. False on failure.
    bool map(int fd, size_t length, Access access = Access::Read);
    void unmap();

    const char* data() const { return data_; }
    char* writableData() const { return data_; }   // only of a ReadWrite mapping
    size_t size() const { return size_; }
    // True once a page of the mapping was found gone: the file shrank under it.
    bool lost() const { return slot_ && slot_->lost.load(std::memory_order_acquire); }

    // The mapping as the signal handler sees it. Slots are never freed, only reused, so the
    // handler can walk their list at any moment without a lock.
    struct Slot {
        std::atomic<char*> start{nullptr};
        std::atomic<size_t> length{0};
        std::atomic<bool> lost{false};
        std::atomic<bool> used{false};
        std::atomic<bool> writable{false};
        Slot* next = nullptr;
    };

private:
    char* data_ = nullptr;
    size_t size_ = 0;
    Slot* slot_ = nullptr;
};

}  // namespace db
