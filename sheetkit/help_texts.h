// The built-in help: a synopsis of every command, one line per option.
#pragma once

extern const char kOverviewHelp[];
extern const char kTemplateHelp[];
extern const char kConvertHelp[];
extern const char kPreviewHelp[];
extern const char kLintHelp[];
extern const char kChartHelp[];
extern const char kImportHelp[];
extern const char kPhotoHelp[];
