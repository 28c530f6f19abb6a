// A whole input file read into memory, at most 2^31 - 1 bytes.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/fault.h"

// A look at a file's first size bytes (all of them, when it is shorter)
// before the rest is read: accept returns false with the fault to refuse the
// file, so a file of the wrong kind costs no more than those bytes.
struct LeadCheck {
    size_t size = 0;  // 0: no check
    std::function<bool(const std::string &lead, Fault *fault)> accept;
};

// Opens an input for reading, or sets the fault ("can't open file: ...") and
// returns nullptr. On Windows a device's name (AUX, NUL.txt, ...) is refused
// before it is opened: reading the device would wait for it for ever.
FILE *OpenInputFile(const std::string &path, Fault *fault);

bool ReadWholeFile(const std::string &path, std::string *contents, Fault *fault, const LeadCheck &check = {});
bool ReadWholeFile(const std::string &path, std::vector<uint8_t> *contents, Fault *fault,
                   const LeadCheck &check = {});

// A file read as an input, known by its device and inode (on Windows: its
// volume's serial number and its file index).
struct InputRead {
    uint64_t device;
    uint64_t inode;
    std::string path;
};

// The inputs that one command run reads, so that none of its outputs replaces
// one of them: sheetkit's main holds one for each command it runs, and what a
// run read goes with it. Outside a run no input is recorded.
class CommandRunInputs {
public:
    CommandRunInputs();
    ~CommandRunInputs();
    CommandRunInputs(const CommandRunInputs &) = delete;
    CommandRunInputs &operator=(const CommandRunInputs &) = delete;

    std::vector<InputRead> inputs;

private:
    CommandRunInputs *outer_;
};

// Records an input that a reader of its own opened, as ReadWholeFile records
// its files, so that no output replaces it.
void NoteInputFile(FILE *file, const std::string &path);

// Whether a regular file with this device and inode was read as an input in
// the current command run; path is the name it was read by.
bool WasReadAsInput(dev_t device, ino_t inode, std::string *path);

// Whether the file at path (when there is one) was read as an input in the
// current command run, however it is named.
bool PathWasReadAsInput(const std::string &path, std::string *input);
