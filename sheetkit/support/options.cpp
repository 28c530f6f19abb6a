/*
 * Splits a command line into positionals, flags and options, and turns option texts into numbers,
 * sizes, colours and code points. SplitArguments runs first and checks names and the presence of
 * values, not their content. The Take functions then read one value each, and where the Parse
 * functions beneath them just return false, they add the usage message. Outputs hold a usable
 * value only when the result is true.
 */
#include "sheetkit/support/options.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "sheetkit/support/reporter.h"

bool SplitArguments(const char *command, const std::vector<std::string> &args,
                    const std::vector<std::string> &optionNames, CommandArgs *parsed,
                    const std::vector<std::string> &flagNames,
                    const std::vector<std::string> &repeatableNames)
{
    // The first mistake is reported once the whole line is read, since
    // "--help" anywhere wins over it.
    char mistake[1024] = "";
    // Reading goes on after a mistake, so parsed is partly filled even when the result is false.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--help") {
            parsed->help = true;
        } else if (arg.compare(0, 2, "--") == 0 && arg.size() > 2) {
            std::string::size_type equals = arg.find('=');
            std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
            // Flags are matched before options that take a value, so a name in both lists acts as
            // a flag.
            if (std::find(flagNames.begin(), flagNames.end(), name) != flagNames.end()) {
                if (equals != std::string::npos && !mistake[0])
                    snprintf(mistake, sizeof mistake, "option \"--%s\" takes no value", name.c_str());
                parsed->flags.insert(name);
                continue;
            }
            bool known = std::find(optionNames.begin(), optionNames.end(), name) != optionNames.end();
            if (!known) {
                // The mistake[0] tests keep the first mistake from being overwritten by later
                // ones.
                if (!mistake[0])
                    snprintf(mistake, sizeof mistake, "unknown option \"--%s\"", name.c_str());
            } else if (equals == std::string::npos && i + 1 == args.size()) {
                if (!mistake[0])
                    snprintf(mistake, sizeof mistake, "option \"--%s\" needs a value", name.c_str());
            } else {
                // A second value would otherwise silently replace the first.
                if (parsed->options.count(name) &&
                    std::find(repeatableNames.begin(), repeatableNames.end(), name) ==
                        repeatableNames.end() &&
                    !mistake[0])
                    snprintf(mistake, sizeof mistake, "option \"--%s\" is given more than once",
                             name.c_str());
                // "--name=" gives an empty value. Without "=", the next argument is the value even
                // if it starts with "-", and ++i keeps the loop from reading it again; the branch
                // above has made sure that it exists.
                parsed->options[name] = equals != std::string::npos ? arg.substr(equals + 1) : args[++i];
                parsed->given.emplace_back(name, parsed->options[name]);
            }
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "--") {
            if (!mistake[0])
                snprintf(mistake, sizeof mistake, "unknown option \"%s\"", arg.c_str());
        } else {
            // A lone "-", a lone "--" and an empty argument land here too; "--" does not end the
            // options.
            parsed->positional.push_back(arg);
        }
    }
    if (mistake[0] && !parsed->help) {
        // The mistake quotes the user's text, so it is passed as an argument: a "%" in it must not
        // act as a format.
        UsageError(command, "%s", mistake);
        return false;
    }
    return true;
}

bool ParseCount(const std::string &text, int64_t most, int32_t *value)
{
    // Ten digits stay far below the 64-bit limit, so the sum can't overflow. Leading zeros count
    // towards the ten.
    if (text.empty() || text.size() > 10)
        return false;
    int64_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > most)
        return false;
    *value = static_cast<int32_t>(number);
    return true;
}

bool ParseCountUpTo(const std::string &text, int32_t most, int32_t *value)
{
    if (text.empty())
        return false;
    int64_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        // Holding the number at most + 1 lets any count of digits pass without overflow. With most
        // 64, "100" goes 1, 10, 65 and ends as 64. The 64-bit sum matters when most is INT32_MAX.
        number = std::min<int64_t>(number * 10 + (c - '0'), int64_t{most} + 1);
    }
    if (number < 1)
        return false;
    *value = static_cast<int32_t>(std::min<int64_t>(number, most));
    return true;
}

namespace {

int HexDigit(char c)
{
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
}

}  // namespace

bool TakeDimensions(const char *command, const char *option, const std::string &text, int32_t most,
                    const char *example, int32_t *dx, int32_t *dy)
{
    // Splits at the first cross, so "5x8x2" fails on its second part "8x2". *dx may already be set
    // when the height is refused.
    const std::string::size_type cross = text.find_first_of("xX");
    if (cross != std::string::npos && ParseCount(text.substr(0, cross), most, dx) &&
        ParseCount(text.substr(cross + 1), most, dy))
        return true;
    // INT32_MAX stands for no limit worth naming, so that message leaves the upper bound out.
    if (most == INT32_MAX)
        UsageError(command, "--%s takes WxH, two numbers from 1 up such as %s, not \"%s\"", option, example,
                   text.c_str());
    else
        UsageError(command, "--%s takes WxH, two numbers from 1 to %" PRId32 " such as %s, not \"%s\"",
                   option, most, example, text.c_str());
    return false;
}

bool TakePerBand(const char *command, const std::string &text, int32_t *perBand)
{
    // Huge numbers are clamped to INT32_MAX here, whereas TakeScale refuses a number past its
    // limit.
    if (ParseCountUpTo(text, INT32_MAX, perBand))
        return true;
    UsageError(command, "--per-band takes a number from 1 up, not \"%s\"", text.c_str());
    return false;
}

bool TakeScale(const char *command, const std::string &text, int32_t *scale)
{
    if (ParseCount(text, scaleMost, scale))
        return true;
    UsageError(command, "--scale takes a number from 1 to %" PRId32 ", not \"%s\"", scaleMost, text.c_str());
    return false;
}

bool TakeColour(const char *command, const char *option, const std::string &text, uint8_t rgb[3])
{
    bool valid = text.size() == 7 && text[0] == '#';
    for (int c = 0; valid && c < 3; ++c) {
        // In "#FF8000", c = 1 reads characters 3 and 4, "80", giving 8 * 16 + 0 = 128. The length
        // test above keeps these indexes in range. A bad later digit leaves the earlier components
        // written.
        const int high = HexDigit(text[1 + 2 * c]), low = HexDigit(text[2 + 2 * c]);
        valid = high >= 0 && low >= 0;
        if (valid)
            rgb[c] = static_cast<uint8_t>(high * 16 + low);
    }
    if (!valid)
        UsageError(command, "--%s takes a colour #RRGGBB such as #FFFFFF, not \"%s\"", option, text.c_str());
    return valid;
}

bool ParseCodePoint(const std::string &text, uint32_t *codePoint)
{
    // Three to eight characters leave one to six digits after "U+", so value stays within 0xFFFFFF
    // and can't overflow before the range test.
    if (text.size() < 3 || text.size() > 8 || (text[0] != 'U' && text[0] != 'u') || text[1] != '+')
        return false;
    uint32_t value = 0;
    for (size_t i = 2; i < text.size(); ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0)
            return false;
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    if (value > 0x10FFFF)
        return false;
    *codePoint = value;
    return true;
}
