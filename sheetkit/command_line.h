// One sheetkit command run from its command line (the words after
// "sheetkit"), writing its text and messages through the run's outputs.
#pragma once

#include <string>
#include <vector>

// The run's exit status; a run that no command matched says so and returns
// exitUsage.
int RunSheetkitCommand(const std::vector<std::string> &args);
