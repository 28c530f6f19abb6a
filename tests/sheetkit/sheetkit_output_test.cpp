// Where sheetkit's outputs go when OUT is not a plain new file: devices,
// FIFOs, descriptors, symbolic and hard links, files of another mode or
// owner, and the command's own input. Run as root and, through setpriv, as an
// unprivileged user; devices are made with mknod in a scratch folder.
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>

#include <gtest/gtest.h>

#include "tests/sheetkit/sheetkit_support.h"
#include "tests/support/photo_fixtures.h"
#include "tests/support/sample_sheets.h"
#include "tests/support/sheet_art.h"

namespace {

constexpr uid_t kNobody = 65534;

// sheetkit as user and group 65534, with no other groups.
ToolRun SheetkitAsNobody(const std::vector<std::string> &args)
{
    std::vector<std::string> line = {"--reuid=65534", "--regid=65534", "--clear-groups", SHEETKIT_PATH};
    line.insert(line.end(), args.begin(), args.end());
    return RunTool("/usr/bin/setpriv", line);
}

struct stat StatOf(const std::string &path)
{
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status;
}

// A 2 x 2 photo of one LCD colour, and the raw RGB that photo writes for it.
const std::string &SmallPng()
{
    static const std::string png = [] {
        PhotoPng image{2, 2, PNG_COLOR_TYPE_RGB, 8, false, FlatRgb(2, 2, 0xFF0000), {}, {}, {}};
        return EncodePhotoPng(image);
    }();
    return png;
}
const std::string kSmallRaw = std::string("\xFF\x00\x00\xFF\x00\x00\xFF\x00\x00\xFF\x00\x00", 12);

std::string WroteLine(const std::string &out)
{
    return "wrote " + out + ", 2 x 2: pixbake 2 2 " + out + " > " + out + ".inc\n";
}

// A scratch folder that others may enter and read but not write, as /dev is.
struct SharedScratch : ScratchDir {
    SharedScratch() { chmod(path.c_str(), 0755); }
};

// A device, a FIFO or a socket is written through: /dev/null takes the
// photo and stays a device, /dev/full's failure is the run's, a FIFO's reader
// gets the bytes. As a user, in a folder they cannot write, the same works:
// no temporary file is needed beside it.
TEST(SheetkitOutputTarget, DevicesAndFifosAreWrittenThroughNotReplaced)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mknod needs root";
    SharedScratch scratch;
    const std::string in = scratch.Write("in.png", SmallPng());
    const std::string null = scratch.Path("null"), full = scratch.Path("full"), fifo = scratch.Path("fifo");
    ASSERT_EQ(mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    ASSERT_EQ(mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    for (const std::string &path : {null, full, fifo})
        ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    const std::vector<std::string> names = {"fifo", "full", "in.png", "null"};
    for (bool asNobody : {false, true}) {
        SCOPED_TRACE(asNobody ? "as a user" : "as root");
        auto run = [asNobody](const std::vector<std::string> &args) {
            return asNobody ? SheetkitAsNobody(args) : Sheetkit(args);
        };
        ToolRun toNull = run({"photo", in, null, "--size", "2x2"});
        EXPECT_EQ(toNull.status, 0) << toNull.err;
        EXPECT_EQ(toNull.err, WroteLine(null));
        EXPECT_TRUE(S_ISCHR(StatOf(null).st_mode));

        ToolRun toFull = run({"photo", in, full, "--size", "2x2"});
        EXPECT_EQ(toFull.status, 2);
        EXPECT_EQ(toFull.err, "sheetkit: " + full + ": can't write file: No space left on device\n");
        EXPECT_TRUE(S_ISCHR(StatOf(full).st_mode));

        // The photo is far smaller than a pipe holds, so the reader opens
        // first and reads after the run.
        const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        ToolRun toFifo = run({"photo", in, fifo, "--size", "2x2"});
        std::string read;
        char chunk[256];
        for (ssize_t n; (n = ::read(reader, chunk, sizeof chunk)) > 0;)
            read.append(chunk, static_cast<size_t>(n));
        close(reader);
        EXPECT_EQ(toFifo.status, 0) << toFifo.err;
        EXPECT_TRUE(read == kSmallRaw);
        EXPECT_TRUE(S_ISFIFO(StatOf(fifo).st_mode));
        EXPECT_EQ(scratch.Names(), names);
    }
}

// /dev/stdout is the run's standard output itself, whether that is a file
// (which is not replaced under its reader) or a pipe. The links are made in
// the scratch folder as /dev has them, so that a fault replaces only those.
TEST(SheetkitOutputTarget, DevStdoutIsTheStandardOutput)
{
    ScratchDir scratch;
    const std::string in = scratch.Write("in.png", SmallPng());
    ASSERT_EQ(symlink("/proc/self/fd/1", scratch.Path("stdout").c_str()), 0);
    ASSERT_EQ(symlink("/proc/self/fd", scratch.Path("fd").c_str()), 0);
    for (const std::string &out :
         {scratch.Path("stdout"), scratch.Path("fd/1"), std::string("/proc/self/fd/1")}) {
        SCOPED_TRACE(out);
        ToolRun toFile = Sheetkit({"photo", in, out, "--size", "2x2"});
        EXPECT_EQ(toFile.status, 0) << toFile.err;
        EXPECT_TRUE(toFile.out == kSmallRaw);
        ToolRun toPipe =
            RunTool("/bin/sh", {"-c", "\"$0\" photo \"$1\" \"$2\" --size 2x2 | cat", SHEETKIT_PATH, in, out});
        EXPECT_EQ(toPipe.status, 0) << toPipe.err;
        EXPECT_TRUE(toPipe.out == kSmallRaw);
        struct stat link;
        ASSERT_EQ(lstat(scratch.Path("stdout").c_str(), &link), 0);
        EXPECT_TRUE(S_ISLNK(link.st_mode));
    }
}

// A symbolic link is followed and the file it names replaced (or made),
// the link kept; an existing file keeps its mode and owner; a file of several
// hard links is rewritten in place, so every name sees the new contents, and
// the run says so.
TEST(SheetkitOutputTarget, LinksModesAndOwnersAreKept)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "chown needs root";
    ScratchDir scratch;
    const std::string raw = scratch.Write("sheet.raw", SheetFromArt(kFourCodeArt));
    const std::string sheet = Lines(kFourCodeArt);
    ASSERT_EQ(mkdir(scratch.Path("sub").c_str(), 0755), 0);
    auto convert = [&raw](const std::string &out) {
        return Sheetkit({"convert", raw, out});
    };

    const std::string real = scratch.Write("sub/real.txt", "earlier\n"), link = scratch.Path("link.txt");
    ASSERT_EQ(symlink("sub/real.txt", link.c_str()), 0);
    ToolRun viaLink = convert(link);
    EXPECT_EQ(viaLink.status, 0) << viaLink.err;
    EXPECT_EQ(ReadFile(real), sheet);
    struct stat linkStatus;
    ASSERT_EQ(lstat(link.c_str(), &linkStatus), 0);
    EXPECT_TRUE(S_ISLNK(linkStatus.st_mode));

    const std::string dangling = scratch.Path("dangling.txt");
    ASSERT_EQ(symlink("sub/made.txt", dangling.c_str()), 0);
    EXPECT_EQ(convert(dangling).status, 0);
    EXPECT_EQ(ReadFile(scratch.Path("sub/made.txt")), sheet);
    ASSERT_EQ(lstat(dangling.c_str(), &linkStatus), 0);
    EXPECT_TRUE(S_ISLNK(linkStatus.st_mode));

    for (mode_t mode : {0600, 0640, 0664}) {
        SCOPED_TRACE(mode);
        const std::string out = scratch.Write("mode.txt", "earlier\n");
        ASSERT_EQ(chmod(out.c_str(), mode), 0);
        ASSERT_EQ(chown(out.c_str(), kNobody, kNobody), 0);
        ToolRun run = convert(out);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(ReadFile(out), sheet);
        EXPECT_EQ(StatOf(out).st_mode & 07777, mode);
        EXPECT_EQ(StatOf(out).st_uid, kNobody);
        EXPECT_EQ(StatOf(out).st_gid, kNobody);
    }

    const std::string first = scratch.Write("first.txt", "earlier\n"), second = scratch.Path("second.txt");
    ASSERT_EQ(::link(first.c_str(), second.c_str()), 0);
    const ino_t inode = StatOf(first).st_ino;
    ToolRun hard = convert(second);
    EXPECT_EQ(hard.status, 0) << hard.err;
    EXPECT_EQ(hard.err, "sheetkit: " + second +
                            ": rewritten in place to keep its hard links, not replaced atomically\n");
    EXPECT_EQ(ReadFile(first), sheet);
    EXPECT_EQ(StatOf(second).st_ino, inode);
    EXPECT_EQ(StatOf(first).st_nlink, 2u);
    EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"dangling.txt", "first.txt", "link.txt", "mode.txt",
                                                         "second.txt", "sheet.raw", "sub"}));
}

// As a user: a file they may not write is not replaced though its folder is
// theirs; one they may write but not own is rewritten in place, its owner
// kept.
TEST(SheetkitOutputTarget, AUserReplacesOnlyWhatTheyMayWrite)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "setpriv needs root";
    SharedScratch scratch;
    ASSERT_EQ(chown(scratch.path.c_str(), kNobody, kNobody), 0);
    const std::string raw = scratch.Write("sheet.raw", SheetFromArt(kFourCodeArt));
    const std::string readOnly = scratch.Write("read-only.txt", "earlier\n");
    ASSERT_EQ(chown(readOnly.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    ToolRun refused = SheetkitAsNobody({"convert", raw, readOnly});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "sheetkit: " + readOnly + ": can't write file: Permission denied\n");
    EXPECT_EQ(ReadFile(readOnly), "earlier\n");

    const std::string shared = scratch.Write("shared.txt", "earlier\n");
    ASSERT_EQ(chmod(shared.c_str(), 0666), 0);
    ToolRun inPlace = SheetkitAsNobody({"convert", raw, shared});
    EXPECT_EQ(inPlace.status, 0) << inPlace.err;
    EXPECT_EQ(inPlace.err,
              "sheetkit: " + shared + ": rewritten in place to keep its owner, not replaced atomically\n");
    EXPECT_EQ(ReadFile(shared), Lines(kFourCodeArt));
    EXPECT_EQ(StatOf(shared).st_uid, 0u);
    EXPECT_EQ(StatOf(shared).st_mode & 07777, 0666u);

    // Their own file in a folder they may not write, as a file under /etc
    // given to a user: rewritten in place from a temporary file elsewhere.
    ASSERT_EQ(mkdir(scratch.Path("locked").c_str(), 0755), 0);
    const std::string own = scratch.Write("locked/own.txt", "earlier\n");
    ASSERT_EQ(chown(own.c_str(), kNobody, kNobody), 0);
    const ino_t inode = StatOf(own).st_ino;
    ToolRun locked = SheetkitAsNobody({"convert", raw, own});
    EXPECT_EQ(locked.status, 0) << locked.err;
    EXPECT_EQ(locked.err, "sheetkit: " + own +
                              ": rewritten in place as its folder takes no new file, not replaced "
                              "atomically\n");
    EXPECT_EQ(ReadFile(own), Lines(kFourCodeArt));
    EXPECT_EQ(StatOf(own).st_ino, inode);
    EXPECT_EQ(scratch.Names(),
              (std::vector<std::string>{"locked", "read-only.txt", "shared.txt", "sheet.raw"}));
}

// No command writes over a file it reads, by the same name, a symbolic link
// or a hard link: status 2, the input as it was.
TEST(SheetkitOutputTarget, NoCommandWritesOverItsOwnInput)
{
    ScratchDir scratch;
    const std::string sheetTxt = Lines(kFourCodeArt);
    const std::string txt = scratch.Write("s.txt", sheetTxt);
    const std::string png = scratch.Path("s.png");
    ASSERT_EQ(Sheetkit({"convert", txt, png}).status, 0);
    const std::string pngBytes = ReadFile(png);
    const std::string photo = scratch.Write("in.png", SmallPng());
    ASSERT_EQ(link(photo.c_str(), scratch.Path("hard.raw").c_str()), 0);
    ASSERT_EQ(symlink("s.txt", scratch.Path("soft.txt").c_str()), 0);
    // A copy of the font, so that a failing check can only replace the copy.
    const std::string font =
        scratch.Write("font.ttf", ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"));
    ASSERT_EQ(Sheetkit({"template", scratch.Path("t.raw"), "--cell", "3x3", "--cells", "2", "--digit-width",
                        "2", "--ascent", "2"})
                  .status,
              0);
    const std::string fontText = scratch.Write("f.png", GlyphrakeOutput({scratch.Path("t.raw")}));
    struct Case {
        std::vector<std::string> args;  // the command's OUT last but for options
        std::string out;
        std::string in;
    };
    const std::vector<Case> cases = {
        {{"convert", txt, txt}, txt, txt},
        {{"convert", txt, scratch.Path("soft.txt")}, scratch.Path("soft.txt"), txt},
        {{"chart", png, png}, png, png},
        {{"photo", photo, scratch.Path("hard.raw"), "--size", "2x2"}, scratch.Path("hard.raw"), photo},
        {{"preview", fontText, fontText}, fontText, fontText},
        {{"import", font, scratch.Path("font.raw"), "--size", "11"}, scratch.Path("font.raw"), font},
    };
    ASSERT_EQ(symlink("font.ttf", scratch.Path("font.raw").c_str()), 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.out);
        const std::string before = ReadFile(c.in);
        ToolRun run = Sheetkit(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "sheetkit: " + c.out + ": is the same file as the input " + c.in +
                               ": write the output to another file\n");
        EXPECT_TRUE(ReadFile(c.in) == before);
    }
    EXPECT_EQ(ReadFile(txt), sheetTxt);
    EXPECT_TRUE(ReadFile(png) == pngBytes);
}

// photo writes raw RGB: an OUT named for a picture is a mistake that would
// put raw bytes under a picture's name (the input's own, often).
TEST(SheetkitOutputTarget, PhotoRefusesAnOutNamedForAPicture)
{
    ScratchDir scratch;
    const std::string in = scratch.Write("in.png", SmallPng());
    for (const auto &[name, format] : std::vector<std::pair<std::string, std::string>>{{"in.png", "PNG"},
                                                                                       {"out.PNG", "PNG"},
                                                                                       {"out.jpg", "JPEG"},
                                                                                       {"out.jpeg", "JPEG"},
                                                                                       {"out.gif", "GIF"}}) {
        SCOPED_TRACE(name);
        const std::string out = scratch.Path(name);
        ToolRun run = Sheetkit({"photo", in, out, "--size", "2x2"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "sheetkit photo: OUT \"" + out + "\" is named for a " + format +
                               " image, but photo writes raw RGB for pixbake: give it a name such as "
                               "photo.raw\nTry \"sheetkit photo --help\".\n");
        EXPECT_TRUE(ReadFile(in) == SmallPng());
        EXPECT_EQ(scratch.Names(), std::vector<std::string>{"in.png"});
    }
}

}  // namespace

// An output that cannot be written is named in the message, whatever import
// or photo writes there: the font or the picture read is not at fault.
TEST(SheetkitOutputTarget, AnOutputThatCannotBeWrittenIsTheOneNamed)
{
    ScratchDir scratch;
    const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const std::string photo = scratch.Write("in.png", SmallPng());
    const std::string nowhere = scratch.Path("no folder");
    struct Row {
        std::vector<std::string> args;
        std::string out;
    };
    const std::vector<Row> rows = {
        {{"import", font, "", "--size", "11"}, "Sans.inc"},
        {{"import", font, "", "--size", "11"}, "Sans.h"},
        {{"import", font, "", "--size", "11"}, "Sans.txt"},
        {{"import", font, "", "--size", "11", "--compact"}, "Sans.inc"},
        {{"import", font, "", "--size", "11", "--chars", "\xC3\xA9"}, "Set.inc"},
        {{"photo", photo, "", "--size", "2x2"}, "photo.inc"},
    };
    for (Row row : rows) {
        const std::string out = nowhere + "/" + row.out;
        row.args[2] = out;
        SCOPED_TRACE(row.args[0] + " to " + row.out + (row.args.size() > 5 ? " " + row.args[5] : ""));
        const ToolRun run = Sheetkit(row.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "sheetkit: " + out + ": can't write file: No such file or directory\n");
    }
}
