// Runs of every sheetkit command as one table: input files and arguments in,
// the files written, the messages and the exit status out. The Linux tests
// run every row on the built sheetkit; the Windows tests run the same rows on
// sheetkit.exe under wine, with the paths as a Windows user types them, and
// compare everything with the Linux run.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/run_tool.h"

struct SheetkitRunInput {
    std::string name;  // in the run's folder
    std::string bytes;
};

struct SheetkitRun {
    std::string what;
    // "@NAME" stands for the path of NAME in the run's folder; other
    // arguments starting with "/" are paths too (Debian's fonts).
    std::vector<std::string> args;
    std::vector<SheetkitRunInput> inputs;
    std::vector<std::string> outputs;  // the files the run writes in its folder
    int status;
    std::string message;  // standard error holds this, with "@" as for args; "" for nothing
};

std::vector<SheetkitRun> SheetkitRuns();

inline void PrintTo(const SheetkitRun &run, std::ostream *os)
{
    *os << run.what;
}

// A test name for row i of the table.
std::string SheetkitRunName(const SheetkitRun &run, size_t i);

// The row's input files written into a scratch folder.
struct SheetkitRunFolder {
    explicit SheetkitRunFolder(const SheetkitRun &run);
    // The arguments with "@NAME" as a path in the folder.
    std::vector<std::string> Args(const std::vector<std::string> &args) const;
    std::string Expand(const std::string &text) const;
    ScratchDir dir;
};
