// What tells one file from another, however it is named: its device and
// inode on Linux, its volume's serial number and file index on Windows.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
};

// The identity of an open regular file; false for anything else.
bool IdentityOfRegularFile(FILE *file, FileIdentity *identity);

// The identity of the file at path, its links followed; false when there is
// none.
bool IdentityOfPath(const std::string &path, FileIdentity *identity);
