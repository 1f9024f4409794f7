#include "mappedfile.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace db {

namespace {

std::atomic<MappedFile::Slot*> slots{nullptr};
struct sigaction previousHandler;
size_t pageSize = 4096;

MappedFile::Slot* claimSlot()
{
    for (MappedFile::Slot* s = slots.load(std::memory_order_acquire); s; s = s->next) {
        bool expected = false;
        if (s->used.compare_exchange_strong(expected, true))
            return s;
    }
    auto* s = new MappedFile::Slot();
    s->used.store(true);
    s->next = slots.load(std::memory_order_relaxed);
    while (!slots.compare_exchange_weak(s->next, s, std::memory_order_release, std::memory_order_relaxed)) {
    }
    return s;
}

void onBusError(int sig, siginfo_t* info, void* context)
{
    // Only faults the kernel raised for an address carry a meaningful si_addr.
    if (info && info->si_code > 0) {
        char* address = static_cast<char*>(info->si_addr);
        for (MappedFile::Slot* s = slots.load(std::memory_order_acquire); s; s = s->next) {
            char* start = s->start.load(std::memory_order_acquire);
            const size_t length = s->length.load(std::memory_order_acquire);
            if (!start || address < start || address >= start + length)
                continue;
            // Every page from the fault to the end of the mapping lies past the new end of the
            // file: zeros there let the reading instruction finish and later reads see zeros.
            char* from = reinterpret_cast<char*>(reinterpret_cast<uintptr_t>(address) & ~(uintptr_t(pageSize) - 1));
            const int prot = s->writable.load(std::memory_order_acquire) ? PROT_READ | PROT_WRITE : PROT_READ;
            void* m = ::mmap(from, size_t(start + length - from), prot, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
            if (m != MAP_FAILED) {
                s->lost.store(true, std::memory_order_release);
                return;
            }
            break;
        }
    }
    // Not one of ours: what the handler before would have done.
    if (previousHandler.sa_flags & SA_SIGINFO) {
        if (previousHandler.sa_sigaction) {
            previousHandler.sa_sigaction(sig, info, context);
            return;
        }
    } else if (previousHandler.sa_handler != SIG_DFL && previousHandler.sa_handler != SIG_IGN) {
        previousHandler.sa_handler(sig);
        return;
    }
    // The default action: the faulting instruction runs again and ends the process.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(SIGBUS, &dfl, nullptr);
    if (!info || info->si_code <= 0)
        ::raise(SIGBUS);
}

void installHandler()
{
    static std::once_flag once;
    std::call_once(once, [] {
        pageSize = size_t(::sysconf(_SC_PAGESIZE));
        struct sigaction sa {};
        sa.sa_sigaction = onBusError;
        sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&sa.sa_mask);
        ::sigaction(SIGBUS, &sa, &previousHandler);
    });
}

}  // namespace

MappedFile::~MappedFile()
{
    unmap();
    if (slot_)
        slot_->used.store(false);
}

bool MappedFile::map(int fd, size_t length, Access access)
{
    installHandler();
    unmap();
    const int prot = access == Access::ReadWrite ? PROT_READ | PROT_WRITE : PROT_READ;
    const int flags = MAP_SHARED | (access == Access::ReadAhead ? MAP_POPULATE : 0);
    void* m = ::mmap(nullptr, length, prot, flags, fd, 0);
    if (m == MAP_FAILED)
        return false;
    if (!slot_) {
        slot_ = claimSlot();
        slot_->lost.store(false);   // a loss stays with the object that saw it, across remaps
    }
    data_ = static_cast<char*>(m);
    size_ = length;
    slot_->writable.store(access == Access::ReadWrite, std::memory_order_release);
    slot_->length.store(length, std::memory_order_release);
    slot_->start.store(data_, std::memory_order_release);
    return true;
}

void MappedFile::unmap()
{
    if (!data_)
        return;
    slot_->start.store(nullptr, std::memory_order_release);
    ::munmap(data_, size_);
    data_ = nullptr;
    size_ = 0;
}

}  // namespace db
