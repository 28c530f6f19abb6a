/*
 * Installs the build tree into a scratch folder on the first call; later calls ignore their folder
 * argument.
 */
#include "tests/build_rules/installed_tools.h"

InstalledTools::InstalledTools(const std::string &folder) : prefix(dir.Path(folder))
{
    run = RunTool(CMAKE_COMMAND, {"--install", BUILD_DIR, "--prefix", prefix});
}

const InstalledTools &Installation(const std::string &folder)
{
    static const InstalledTools installed(folder);
    return installed;
}
