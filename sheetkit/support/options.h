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
    std::map<std::string, std::string> options;  // by name without "--"; a repeatable one keeps the last
    std::set<std::string> flags;                 // options without a value, by name without "--"
    std::vector<std::pair<std::string, std::string>> given;  // every option in order, for repeatable ones
    bool help = false;
};

// Every option must be one of optionNames, which take a value, or of
// flagNames, which take none. An option that takes a value is given at most
// once unless it is one of repeatableNames (all its values are in given). On
// a mistake, reports it as UsageError does and returns false.
bool SplitArguments(const char *command, const std::vector<std::string> &args,
                    const std::vector<std::string> &optionNames, CommandArgs *parsed,
                    const std::vector<std::string> &flagNames = {},
                    const std::vector<std::string> &repeatableNames = {});

// The values of the options that several commands take, one reader per shape.
// Each takes the option's value, or reports the mistake as UsageError does
// (the same words in every command) and returns false.

// "WxH" (or "WXH"): two numbers from 1 to most; "--cell" and "--size" name the
// option in the message, example an accepted value such as "5x8".
bool TakeDimensions(const char *command, const char *option, const std::string &text, int32_t most,
                    const char *example, int32_t *dx, int32_t *dy);
// --per-band: a number from 1 up, of any size (more than the cells counts as
// all of them in one band).
bool TakePerBand(const char *command, const std::string &text, int32_t *perBand);
// --scale: a number from 1 to 64.
constexpr int32_t scaleMost = 64;
bool TakeScale(const char *command, const std::string &text, int32_t *scale);
// "#RRGGBB" in hex digits of either case.
bool TakeColour(const char *command, const char *option, const std::string &text, uint8_t rgb[3]);

// "U+XXXX" (or "u+"): one to six hex digits, at most U+10FFFF.
bool ParseCodePoint(const std::string &text, uint32_t *codePoint);

// A plain decimal number from 1 to most, digits only.
bool ParseCount(const std::string &text, int64_t most, int32_t *value);
// A plain decimal number from 1 up, digits only, of any size; a number past
// most counts as most.
bool ParseCountUpTo(const std::string &text, int32_t most, int32_t *value);
