#pragma once
// A file whose mode lets nobody read it is read all the same by a process that
// may override file permissions, as root may. While this object lives, the
// calling thread has that right no more, so such a file is as unreadable to
// the test as it is to an operator who does not own it.
#ifdef __linux__
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

class NoPermissionOverride {
public:
    NoPermissionOverride() {
#ifdef __linux__
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct fewer[2] = {saved_[0], saved_[1]};
        fewer[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        dropped_ = syscall(SYS_capset, &header_, fewer) == 0;
#endif
    }
    ~NoPermissionOverride() {
#ifdef __linux__
        if (dropped_) syscall(SYS_capset, &header_, saved_);
#endif
    }
    NoPermissionOverride(const NoPermissionOverride&) = delete;
    NoPermissionOverride& operator=(const NoPermissionOverride&) = delete;

private:
#ifdef __linux__
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
#endif
};
