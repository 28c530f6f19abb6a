// End-to-end runs of both converters as one table: arguments and an input
// file in, the exact standard output and exit status out. The Linux tests
// run every row on the built programs; the Windows tests run the same rows
// on the cross-built .exe files under wine.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/run_tool.h"

enum class Converter { Glyphrake, Pixbake };

struct ConverterRun {
    std::string what;
    Converter tool;
    // "@" stands for the input file's path; "@dir" at the start of an
    // argument, or anywhere in out and message, for the folder holding it.
    std::vector<std::string> args;
    std::string input;      // the input file's bytes
    std::string inputName;  // its name
    int status;             // 0, or 255 after an error report
    std::string out;        // standard output before any error report
    std::string message;    // the error report's message, when status is 255
};

std::vector<ConverterRun> ConverterRuns();

// GoogleTest shows a row by what it is.
inline void PrintTo(const ConverterRun &run, std::ostream *os)
{
    *os << run.what;
}

// A test name for row i of the table.
std::string ConverterRunName(const ConverterRun &run, size_t i);

// The row's input file, written for one run, and its arguments.
struct ConverterRunFiles {
    explicit ConverterRunFiles(const ConverterRun &run);
    TempFile file;
    std::vector<std::string> args;
    std::string expectedOut;  // the whole standard output, banner included
};
