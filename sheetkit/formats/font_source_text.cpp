/*
 * Produces the font source text by letting the converter's writer print to standard output while
 * that descriptor points at a temporary file. FontSourceText walks the sheet for its metrics, sets
 * the name, then starts the capture, runs the writer and reads the file back, in that order. The
 * redirection holds for the whole process, so other output printed before Finish would land in the
 * text.
 */
#include "formats/font_source_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#if defined(_WIN32)
#include <io.h>
#define dup _dup
#define dup2 _dup2
#define close _close
#define fileno _fileno
#else
#include <unistd.h>
#endif

#include "cell_walk.h"
#include "font_source_writer.h"

bool WalkSheet(const SheetImage &image, FontMetrics *fm, Fault *fault)
{
    *fm = FontMetrics{};
    return WalkCells(SheetView(image), fm, fault);
}

namespace {

// glyphrake's writer writes to standard output: for the time it runs,
// standard output is a temporary file, read back afterwards.
class CapturedOutput {
public:
    bool Start(Fault *fault)
    {
        // Text still buffered from before would otherwise be flushed into the temporary file and
        // end up in the font source.
        if (fflush(stdout) != 0)
            return SetFault(fault, "can't write standard output: %s", strerror(errno));
        file_ = tmpfile();
        if (!file_)
            return SetFault(fault, "can't make a temporary file: %s", strerror(errno));
        // With standard output closed, the file may have taken its place.
        if (fileno(file_) == fileno(stdout))
            return true;
        fdSaved_ = dup(fileno(stdout));
        // EBADF means there was no open descriptor to save, so Restore closes the borrowed one
        // instead of copying one back.
        fStdoutClosed_ = fdSaved_ < 0 && errno == EBADF;
        if ((fdSaved_ < 0 && !fStdoutClosed_) || dup2(fileno(file_), fileno(stdout)) < 0)
            return SetFault(fault, "can't capture standard output: %s", strerror(errno));
        fCaptured_ = true;
        return true;
    }

    bool Finish(std::string *text, Fault *fault)
    {
        // The writer's last output may still sit in stdio's buffer and has to reach the temporary
        // file before the descriptor is switched back.
        const bool fFlushed = fflush(stdout) == 0;
        Restore();
        if (!fFlushed)
            return SetFault(fault, "can't write a temporary file: %s", strerror(errno));
        rewind(file_);
        char buffer[65536];
        for (size_t cb; (cb = fread(buffer, 1, sizeof buffer, file_)) > 0;)
            text->append(buffer, cb);
        if (ferror(file_))
            return SetFault(fault, "can't read a temporary file back: %s", strerror(errno));
        return true;
    }

    ~CapturedOutput()
    {
        Restore();
        if (file_)
            fclose(file_);
    }

private:
    void Restore()
    {
        if (!fCaptured_)
            return;
        fflush(stdout);
        if (fStdoutClosed_) {
            close(fileno(stdout));
        } else {
            dup2(fdSaved_, fileno(stdout));
            close(fdSaved_);
        }
        fCaptured_ = false;
    }

    FILE *file_ = nullptr;
    int fdSaved_ = -1;
    bool fStdoutClosed_ = false;
    bool fCaptured_ = false;
};

}  // namespace

bool FontSourceText(const SheetImage &image, const std::string &fontName, std::string *text, Fault *fault)
{
    FontMetrics fm;
    if (!WalkSheet(image, &fm, fault))
        return false;
    // The name is set after the walk because WalkSheet resets all of fm first.
    fm.fontName = fontName;
    CapturedOutput captured;
    if (!captured.Start(fault))
        return false;
    WriteFontSource(fm, SheetView(image));
    return captured.Finish(text, fault);
}
