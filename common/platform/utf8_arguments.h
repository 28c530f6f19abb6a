#pragma once

#ifdef _WIN32
// Windows hands a program its arguments as UTF-16 (wmain); the programs read
// them as UTF-8, as on Linux, so that a file name outside the ANSI code page
// is neither changed to its best fit nor lost, and a name that a program
// writes into its text holds the same bytes as on Linux.
//
// argv of wmain as UTF-8 strings, ending with a null pointer; nullptr when
// memory for them runs out (said on standard error after toolName).
char **Utf8Arguments(int argc, wchar_t **argv, const char *toolName);
#endif
