/*
 * Sorts the words after a command's name into options, flags and positional arguments, and prints
 * the messages that go with the exit statuses. SplitArguments checks names but not the text of
 * values, which the two count parsers can judge afterwards. The reporting functions write to
 * standard error and return a status, so a caller can report and leave in one statement. The path
 * stored by NoteFileInWork is shared by the whole process and must be set before the work whose
 * memory failure should name it.
 */
#include "arguments.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "file_io.h"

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
            // The name ends at the first '=', so "--a=b=c" is option "a" with the value "b=c".
            std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
            if (std::find(flagNames.begin(), flagNames.end(), name) != flagNames.end()) {
                if (equals != std::string::npos) {
                    UsageError(command, "option \"--%s\" takes no value", name.c_str());
                    return false;
                }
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
                // Without '=', the next word is the value whatever it looks like: "--scale --help"
                // sets scale to "--help". The increment keeps that word from being read again, and
                // the branch above has ruled out a missing word.
                parsed->options[name] = equals != std::string::npos ? arg.substr(equals + 1) : args[++i];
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
        UsageError(command, "%s", mistake);
        return false;
    }
    // After "--help" the result may come from a line with mistakes, so callers test help before
    // they look at the rest.
    return true;
}

int UsageError(const char *command, const char *format, ...)
{
    char message[1024];
    va_list values;
    va_start(values, format);
    vsnprintf(message, sizeof message, format, values);
    va_end(values);
    fprintf(stderr, "sheetkit %s: %s\n", command, message);
    fprintf(stderr, "Try \"sheetkit %s --help\".\n", command);
    return exitUsage;
}

int InputError(const std::string &path, const char *message)
{
    // Some of glyphrake's texts carry their own line end.
    size_t length = strlen(message);
    while (length > 0 && message[length - 1] == '\n')
        --length;
    fprintf(stderr, "sheetkit: %s: %.*s\n", path.c_str(), static_cast<int>(length), message);
    return exitBadInput;
}

bool ParseCount(const std::string &text, int64_t most, int32_t *value)
{
    // Ten digits hold every int32_t and keep the sum far inside int64_t. Leading zeros count
    // towards the ten. The cast below needs a most that fits an int32_t itself.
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
        // Holding the sum at most + 1 prevents overflow for text of any length and still remembers
        // that the limit was passed. With most 96, "970" goes 9, 97, 97 and ends as 96.
        number = std::min<int64_t>(number * 10 + (c - '0'), int64_t{most} + 1);
    }
    if (number < 1)
        return false;
    *value = static_cast<int32_t>(std::min<int64_t>(number, most));
    return true;
}

int PrintHelp(const char *text)
{
    fputs(text, stdout);
    Fault fault;
    // Standard output is buffered, so a failed write may not show until the flush.
    if (!FlushStandardOutput(&fault))
        return InputError("standard output", fault.message);
    return exitClean;
}

namespace {

std::string g_fileInWork;

}  // namespace

void NoteFileInWork(const std::string &path)
{
    g_fileInWork = path;
}

int OutOfMemoryError()
{
    if (g_fileInWork.empty())
        fputs("sheetkit: out of memory\n", stderr);
    else
        fprintf(stderr, "sheetkit: %s: out of memory\n", g_fileInWork.c_str());
    return exitBadInput;
}
