#include "support/options.h"

#include <algorithm>
#include <cstdio>

#include "support/reporter.h"

bool SplitArguments(const char *command, const std::vector<std::string> &args,
                    const std::vector<std::string> &optionNames, CommandArgs *parsed,
                    const std::vector<std::string> &flagNames)
{
    // The first mistake is reported once the whole line is read, since
    // "--help" anywhere wins over it.
    char mistake[1024] = "";
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--help") {
            parsed->help = true;
        } else if (arg.compare(0, 2, "--") == 0 && arg.size() > 2) {
            std::string::size_type equals = arg.find('=');
            std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
            if (std::find(flagNames.begin(), flagNames.end(), name) != flagNames.end()) {
                if (equals != std::string::npos && !mistake[0])
                    snprintf(mistake, sizeof mistake, "option \"--%s\" takes no value", name.c_str());
                parsed->flags.insert(name);
                continue;
            }
            bool known = std::find(optionNames.begin(), optionNames.end(), name) != optionNames.end();
            if (!known) {
                if (!mistake[0])
                    snprintf(mistake, sizeof mistake, "unknown option \"--%s\"", name.c_str());
            } else if (equals == std::string::npos && i + 1 == args.size()) {
                if (!mistake[0])
                    snprintf(mistake, sizeof mistake, "option \"--%s\" needs a value", name.c_str());
            } else {
                parsed->options[name] = equals != std::string::npos ? arg.substr(equals + 1) : args[++i];
                parsed->given.emplace_back(name, parsed->options[name]);
            }
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "--") {
            if (!mistake[0])
                snprintf(mistake, sizeof mistake, "unknown option \"%s\"", arg.c_str());
        } else {
            parsed->positional.push_back(arg);
        }
    }
    if (mistake[0] && !parsed->help) {
        UsageError(command, "%s", mistake);
        return false;
    }
    return true;
}

bool ParseCount(const std::string &text, int64_t most, int32_t *value)
{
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
        number = std::min<int64_t>(number * 10 + (c - '0'), int64_t{most} + 1);
    }
    if (number < 1)
        return false;
    *value = static_cast<int32_t>(std::min<int64_t>(number, most));
    return true;
}
