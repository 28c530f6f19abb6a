// The command line of one sheetkit command: positional arguments and
// "--name value" (or "--name=value") options, and the values options take.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct CommandArgs {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;  // by name without "--"; a later one wins
    std::set<std::string> flags;                  // options without a value, by name without "--"
    std::vector<std::pair<std::string, std::string>> given;  // every option in order, for repeatable ones
    bool help = false;
};

// Every option must be one of optionNames, which take a value, or of
// flagNames, which take none. On a mistake, reports it as UsageError does and
// returns false.
bool SplitArguments(const char *command, const std::vector<std::string> &args,
                    const std::vector<std::string> &optionNames, CommandArgs *parsed,
                    const std::vector<std::string> &flagNames = {});

// A plain decimal number from 1 to most, digits only.
bool ParseCount(const std::string &text, int64_t most, int32_t *value);
// A plain decimal number from 1 up, digits only, of any size; a number past
// most counts as most.
bool ParseCountUpTo(const std::string &text, int32_t most, int32_t *value);
