// The command line of one sheetkit command: positional arguments and
// "--name value" (or "--name=value") options.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

constexpr int exitClean = 0;
constexpr int exitUsage = 1;     // a mistake on the command line
constexpr int exitWarnings = 1;  // lint found something to look at
constexpr int exitBadInput = 2;  // an input that does not make sense, or a file that can't be read or written

struct CommandArgs {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;  // by name without "--"; a later one wins
    std::set<std::string> flags;                  // options without a value, by name without "--"
    bool help = false;
};

// Every option must be one of optionNames, which take a value, or of
// flagNames, which take none. On a mistake, reports it as UsageError does and
// returns false.
bool SplitArguments(const char *command, const std::vector<std::string> &args,
                    const std::vector<std::string> &optionNames, CommandArgs *parsed,
                    const std::vector<std::string> &flagNames = {});

// "sheetkit COMMAND: message" and a pointer to the command's help on standard
// error; returns exitUsage.
int UsageError(const char *command, const char *format, ...) __attribute__((format(printf, 2, 3)));

// "sheetkit: path: message" on standard error; returns exitBadInput.
int InputError(const std::string &path, const char *message);

// A plain decimal number from 1 to most, digits only.
bool ParseCount(const std::string &text, int64_t most, int32_t *value);
// A plain decimal number from 1 up, digits only, of any size; a number past
// most counts as most.
bool ParseCountUpTo(const std::string &text, int32_t most, int32_t *value);

// The help text on standard output; exitClean, or exitBadInput with a
// message when it could not be written.
int PrintHelp(const char *text);

// The file a command is reading or writing at the moment, which a report of
// memory running out names.
void NoteFileInWork(const std::string &path);
// "sheetkit: FILE: out of memory" (or without FILE before any is noted);
// returns exitBadInput.
int OutOfMemoryError();
