#pragma once
// While one lives, the system makes this process no file in memory: every
// memfd_create fails with ENOSYS, as on a system that has no such files. The
// test program's own memfd_create (NoMemoryFiles.cpp), linked in with this
// class, stands in for the C library's for the whole program.
class NoMemoryFiles {
public:
    NoMemoryFiles();
    ~NoMemoryFiles();
    NoMemoryFiles(const NoMemoryFiles&) = delete;
    NoMemoryFiles& operator=(const NoMemoryFiles&) = delete;
};
