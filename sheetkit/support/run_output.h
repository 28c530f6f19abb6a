// Where one command run's text and messages go: sheetkit's main sends them to
// standard output and standard error, a test or a build without a file system
// to strings or anything else. The reporter and every command write through
// RunText and RunMessages, never to a FILE of their own.
#pragma once

#include "common/fault.h"
#include "common/output_sink.h"

struct RunSinks {
    OutputSink text;      // listings, text art, help
    OutputSink messages;  // errors, warnings, summaries
    // The system's reason when some of the text did not go through (0: all
    // of it did), after flushing what is held back; nullptr when nothing can
    // fail, as for a string.
    int (*textFailure)();
};

// The sinks of the run under way, while it lasts: sheetkit's main holds one
// for each command it runs, as it holds its CommandRunInputs. Outside a run
// the text and messages go nowhere.
class CommandRunOutputs {
public:
    explicit CommandRunOutputs(const RunSinks &sinks);
    ~CommandRunOutputs();
    CommandRunOutputs(const CommandRunOutputs &) = delete;
    CommandRunOutputs &operator=(const CommandRunOutputs &) = delete;

    RunSinks sinks;

private:
    CommandRunOutputs *outer_;
};

const OutputSink &RunText();
const OutputSink &RunMessages();

// Tells whether every piece of the run's text went through (flushing it
// first), or sets the fault ("can't write: ...").
bool RunTextWritten(Fault *fault);
