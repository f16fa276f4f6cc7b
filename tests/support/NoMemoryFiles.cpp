#include "support/NoMemoryFiles.h"

#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {
std::atomic<int> refusers{0};
}  // namespace

NoMemoryFiles::NoMemoryFiles() { ++refusers; }
NoMemoryFiles::~NoMemoryFiles() { --refusers; }

// The program's calls of memfd_create land here rather than in the C library.
int memfd_create(const char* name, unsigned int flags) noexcept {
    if (refusers > 0) {
        errno = ENOSYS;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_memfd_create, name, flags));
}
