// The failure reporter both converters share: banner, usage text, one error
// line on standard output, then exit status -1.
#pragma once

// The texts that set one tool's banner apart; each tool defines g_toolTexts.
struct ToolTexts {
    const char *name;         // program name for messages on standard error
    const char *credit;       // credit line, tool name first, no line end
    const char *notice;       // owner's notice, no line end
    const char *buildDate;    // __DATE__ of the tool's own build
    const char *buildTime;    // __TIME__ of the tool's own build
    const char *usage;        // usage line with its line end
    const char *hint;         // hint line with its line end, or nullptr
    const char *errorFormat;  // takes the message through one "%s"
};

extern const ToolTexts g_toolTexts;

[[noreturn]] void FailWithUsage(const char *format, ...) __attribute__((format(printf, 1, 2)));
