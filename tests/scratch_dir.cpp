/*
 * Makes a new folder under /tmp for one test, writes files into it and deletes the whole tree when
 * the object goes.
 */
#include "scratch_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

ScratchDir::ScratchDir()
{
    char name[] = "/tmp/lcdscratch-XXXXXX";
    if (!mkdtemp(name))
        throw std::runtime_error("mkdtemp failed");
    path = name;
}

ScratchDir::~ScratchDir()
{
    // With an error_code a failed removal doesn't throw, which would end the program from a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void ScratchDir::Write(const std::string &name, const std::string &contents) const
{
    std::ofstream(Path(name), std::ios::binary) << contents;
}

bool ToolIsThere(const std::string &path)
{
    return !path.empty() && access(path.c_str(), X_OK) == 0;
}
