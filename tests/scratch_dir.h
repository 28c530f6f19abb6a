// A scratch folder for a test's files, removed with everything in it.
#pragma once

#include <cstdlib>
#include <string>

struct ScratchDir {
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;

    std::string Path(const std::string &name) const { return path + "/" + name; }
    void Write(const std::string &name, const std::string &contents) const;

    std::string path;
};

// The tools a test needs from outside the build (a cross compiler, man):
// a test that lacks one is skipped on a developer's machine and fails in CI,
// where .ci/run installs them.
#define REQUIRE_TOOL(path, package)                                                  \
    do {                                                                             \
        if (!ToolIsThere(path)) {                                                    \
            if (getenv("CI"))                                                        \
                FAIL() << (path) << " is missing: install " << (package);            \
            GTEST_SKIP() << (path) << " is missing: install " << (package);          \
        }                                                                            \
    } while (0)

bool ToolIsThere(const std::string &path);
