// The sheetkit commands; each takes the arguments after its name and returns
// the exit status.
#pragma once

#include <string>
#include <vector>

int RunTemplate(const std::vector<std::string> &args);
int RunConvert(const std::vector<std::string> &args);
int RunPreview(const std::vector<std::string> &args);
int RunLint(const std::vector<std::string> &args);
int RunChart(const std::vector<std::string> &args);
int RunImport(const std::vector<std::string> &args);
int RunPhoto(const std::vector<std::string> &args);

extern const char kOverviewHelp[];
extern const char kTemplateHelp[];
extern const char kConvertHelp[];
extern const char kPreviewHelp[];
extern const char kLintHelp[];
extern const char kChartHelp[];
extern const char kImportHelp[];
extern const char kPhotoHelp[];
