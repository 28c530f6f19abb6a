/*
 * Keeps the current run in g_run: each CommandRunOutputs puts itself there and restores the outer
 * one when destroyed, so nested runs must end in reverse order.
 */
#include "sheetkit/support/run_output.h"

#include <cstring>

namespace {

CommandRunOutputs *g_run = nullptr;

const OutputSink kNowhere = {[](void *, const char *, size_t) {}, nullptr};

}  // namespace

CommandRunOutputs::CommandRunOutputs(const RunSinks &sinks) : sinks(sinks), outer_(g_run)
{
    g_run = this;
}

CommandRunOutputs::~CommandRunOutputs()
{
    g_run = outer_;
}

const OutputSink &RunText()
{
    return g_run ? g_run->sinks.text : kNowhere;
}

const OutputSink &RunMessages()
{
    return g_run ? g_run->sinks.messages : kNowhere;
}

bool RunTextWritten(Fault *fault)
{
    // No run, or no textFailure, counts as success.
    const int reason = g_run && g_run->sinks.textFailure ? g_run->sinks.textFailure() : 0;
    return reason == 0 || SetFault(fault, "can't write: %s", strerror(reason));
}
