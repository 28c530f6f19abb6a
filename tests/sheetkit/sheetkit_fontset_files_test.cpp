// A font set written as sheets is several files, OUT, OUT-2, ... and
// OUT-fontset.inc, replaced together or not at all.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/required_tool.h"
#include "tests/support/run_tool.h"

namespace {

const std::string kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

ToolRun Sheetkit(const std::vector<std::string> &args)
{
    return RunTool(SHEETKIT_PATH, args);
}

// Every file of the folder by name, with its contents ("/" for a folder).
std::map<std::string, std::string> Contents(const ScratchDir &dir)
{
    std::map<std::string, std::string> contents;
    for (const std::string &name : dir.Names()) {
        struct stat status;
        const bool fFolder = stat(dir.Path(name).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
        contents[name] = fFolder ? "/" : ReadFile(dir.Path(name));
    }
    return contents;
}

// An earlier set of three pages stays as it was, whole, when one path of the
// new set can't be written: nothing is replaced before everything is written.
TEST(FontsetFiles, ARefusedPageLeavesTheEarlierSetAsItWas)
{
    REQUIRE_FONT(kSans);
    const struct {
        const char *what;
        std::vector<std::string> options;  // after FONT OUT --size 11
        std::string inTheWay;              // made before the run: a folder, or the chars file
        std::string message;
    } cases[] = {
        {"a folder in the way of the fourth page",
         {"--range", "U+00A0-U+017F"},
         "Set-4.txt",
         "Set-4.txt: can't write file: "},
        {"the chars file named as a page",
         {"--chars-file", "@Set-2.txt"},
         "Set-2.txt",
         "Set-2.txt: is the same file as the input "},
        {"the chars file named as a page of the earlier set",
         {"--chars-file", "@Set-3.txt"},
         "Set-3.txt",
         "Set-3.txt: is left from an earlier, larger output and would be removed, but it is the input "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const ToolRun earlier =
            Sheetkit({"import", kSans, dir.Path("Set.txt"), "--size", "8", "--range", "U+00A0-U+00FF"});
        ASSERT_EQ(earlier.status, 0) << earlier.err;
        if (c.options[1][0] == '@')
            dir.Write(c.inTheWay, "\u00E4\u00F6\u00FC\u00DF");
        else
            ASSERT_EQ(mkdir(dir.Path(c.inTheWay).c_str(), 0755), 0);
        const std::map<std::string, std::string> before = Contents(dir);

        std::vector<std::string> args = {"import", kSans, dir.Path("Set.txt"), "--size", "11"};
        for (const std::string &option : c.options)
            args.push_back(option[0] == '@' ? dir.Path(option.substr(1)) : option);
        const ToolRun run = Sheetkit(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(dir.Path(c.message)), std::string::npos) << run.err;
        EXPECT_TRUE(Contents(dir) == before) << "files now: " << ::testing::PrintToString(dir.Names());
    }
}

// A smaller set replaces a larger one whole: the earlier set's further pages
// go, and what is not one of its pages stays.
TEST(FontsetFiles, PagesOfAnEarlierLargerSetAreRemoved)
{
    REQUIRE_FONT(kSans);
    ScratchDir dir;
    const ToolRun larger =
        Sheetkit({"import", kSans, dir.Path("Set.png"), "--size", "11", "--range", "U+00A0-U+017F"});
    ASSERT_EQ(larger.status, 0) << larger.err;
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"Set-2.png", "Set-3.png", "Set-4.png", "Set-fontset.inc",
                                                     "Set.png"}));
    dir.Write("Set-4.txt", "not a page of this set");
    const ToolRun smaller =
        Sheetkit({"import", kSans, dir.Path("Set.png"), "--size", "11", "--chars", "\u00E4"});
    ASSERT_EQ(smaller.status, 0) << smaller.err;
    EXPECT_EQ(dir.Names(),
              (std::vector<std::string>{"Set-2.png", "Set-4.txt", "Set-fontset.inc", "Set.png"}));
    EXPECT_NE(ReadFile(dir.Path("Set-fontset.inc")).find("2 pages, 1 characters"), std::string::npos);
}

}  // namespace
