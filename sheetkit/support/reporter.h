// How sheetkit reports: its exit statuses, the usage and input error lines
// on standard error, the help text, and the out-of-memory message.
#pragma once

#include <string>

#include "fault.h"

constexpr int exitClean = 0;
// One status for two ends, as the manual says: a mistake on the command line,
// or lint's warnings about a sheet it read.
constexpr int exitUsageOrWarnings = 1;
constexpr int exitBadInput = 2;  // an input that does not make sense, or a file that can't be read or written

// "sheetkit COMMAND: message" and a pointer to the command's help on standard
// error; returns exitUsageOrWarnings.
int UsageError(const char *command, const char *format, ...) PRINTF_FORMAT(2, 3);

// "sheetkit: path: message" on standard error; returns exitBadInput.
int InputError(const std::string &path, const char *message);

// The help text on standard output; exitClean, or exitBadInput with a
// message when it could not be written.
int PrintHelp(const char *text);

// Flushes standard output and tells whether every write to it went through.
bool StandardOutputFlushed(Fault *fault);

// The file a command is reading or writing at the moment, which a report of
// memory running out names.
void NoteFileInWork(const std::string &path);
// "sheetkit: FILE: out of memory" (or without FILE before any is noted);
// returns exitBadInput.
int OutOfMemoryError();
