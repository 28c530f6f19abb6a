/*
 * Splits OUT at its last dot, so that pathStem and extension joined give OUT again.
 */
#include "sheetkit/import/output_names.h"

#include "common/platform/file_names.h"

OutputNames NamesOf(const std::string &out)
{
    OutputNames names;
    const size_t nameStart = FileNameStart(out);
    const size_t dot = out.rfind('.');
    // A dot in a directory does not count: "a.b/font" has no extension.
    const size_t cut = dot != std::string::npos && dot >= nameStart ? dot : out.size();
    names.pathStem = out.substr(0, cut);
    names.extension = out.substr(cut);
    names.stem = names.pathStem.substr(nameStart);
    return names;
}
