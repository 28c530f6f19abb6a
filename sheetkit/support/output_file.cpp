/*
 * Chains the three steps so that a failure skips the rest and AtomicOutput's destructor cleans up.
 */
#include "sheetkit/support/output_file.h"

bool WriteFileAtomically(const std::string &path, const std::string &contents, Fault *fault)
{
    AtomicOutput output;
    return output.Open(path, fault) && output.Write(contents.data(), contents.size(), fault) &&
           output.Commit(fault);
}
