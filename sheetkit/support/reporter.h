// How sheetkit reports: its exit statuses, the usage and input error lines
// in the run's messages, the help text, and the out-of-memory message.
#pragma once

#include <string>

#include "common/fault.h"

constexpr int exitClean = 0;
// Status 1 means two things, as sheetkit(1) says: a mistake on the command
// line (nothing is written), and for lint alone a sheet with warnings too.
// The two names say at each return which of them is meant; they are one
// status on purpose.
constexpr int exitUsage = 1;
constexpr int exitWarnings = exitUsage;
constexpr int exitBadInput = 2;  // an input that does not make sense, or a file that can't be read or written

// "sheetkit COMMAND: message" and a pointer to the command's help on standard
// error; returns exitUsage.
int UsageError(const char *command, const char *format, ...) PRINTF_FORMAT(2, 3);

// "sheetkit: path: message" in the run's messages; returns exitBadInput.
int InputError(const std::string &path, const char *message);

// The help text in the run's text; exitClean, or exitBadInput with a
// message when it could not be written.
int PrintHelp(const char *text);

// The file a command is reading or writing at the moment, which a report of
// memory running out names.
void NoteFileInWork(const std::string &path);
// "sheetkit: FILE: out of memory" (or without FILE before any is noted);
// returns exitBadInput.
int OutOfMemoryError();
