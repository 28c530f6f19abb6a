#include "import/output_names.h"

OutputNames NamesOf(const std::string &out)
{
    OutputNames names;
#ifdef _WIN32
    const size_t slash = out.find_last_of("/\\:");
#else
    const size_t slash = out.rfind('/');
#endif
    const size_t dot = out.rfind('.');
    const size_t cut = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : out.size();
    names.pathStem = out.substr(0, cut);
    names.extension = out.substr(cut);
    names.stem = names.pathStem.substr(slash == std::string::npos ? 0 : slash + 1);
    return names;
}
