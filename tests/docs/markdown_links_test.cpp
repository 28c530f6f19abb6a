// Every relative link in the Markdown files (README.md, any other *.md at the
// top and docs/*.md) must lead somewhere: to a file or folder of the tree,
// and with a "#part" to a heading of that file, named as a Markdown viewer
// names headings. Links to the web are not followed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/run_tool.h"

namespace fs = std::filesystem;

namespace {

struct Link {
    int line;
    std::string target;
};

// A line without its code spans, which hold no links.
std::string WithoutCodeSpans(const std::string &line)
{
    std::string text;
    for (size_t i = 0; i < line.size();) {
        if (line[i] != '`') {
            text += line[i++];
            continue;
        }
        size_t ticks = line.find_first_not_of('`', i) - i;
        size_t end = line.find(std::string(ticks, '`'), i + ticks);
        if (end == std::string::npos) {
            text += line.substr(i);
            break;
        }
        i = end + ticks;
    }
    return text;
}

// The lines outside fenced code blocks, numbered from 1.
std::vector<std::pair<int, std::string>> ProseLines(const std::string &markdown)
{
    std::vector<std::pair<int, std::string>> lines;
    bool fenced = false;
    int number = 0;
    size_t start = 0;
    while (start < markdown.size()) {
        size_t end = markdown.find('\n', start);
        if (end == std::string::npos)
            end = markdown.size();
        std::string line = markdown.substr(start, end - start);
        start = end + 1;
        ++number;
        size_t indent = line.find_first_not_of(' ');
        if (indent != std::string::npos && line.compare(indent, 3, "```") == 0) {
            fenced = !fenced;
            continue;
        }
        if (!fenced)
            lines.emplace_back(number, line);
    }
    return lines;
}

// Inline links and pictures, "[text](target)" and "![alt](target)", and
// reference definitions, "[name]: target".
std::vector<Link> Links(const std::string &markdown)
{
    std::vector<Link> links;
    for (const auto &[number, raw] : ProseLines(markdown)) {
        const std::string line = WithoutCodeSpans(raw);
        for (size_t at = line.find("]("); at != std::string::npos; at = line.find("](", at + 2)) {
            size_t end = line.find(')', at + 2);
            if (end == std::string::npos)
                break;
            std::string target = line.substr(at + 2, end - at - 2);
            if (!target.empty() && target.front() == '<')
                target = target.substr(1, target.find('>') - 1);
            target = target.substr(0, target.find(' '));  // a title after the target
            links.push_back({number, target});
        }
        size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos && line[first] == '[') {
            size_t close = line.find("]:", first);
            if (close != std::string::npos && line.find('[', first + 1) > close) {
                size_t begin = line.find_first_not_of(' ', close + 2);
                if (begin != std::string::npos)
                    links.push_back({number, line.substr(begin, line.find(' ', begin) - begin)});
            }
        }
    }
    return links;
}

// A heading's anchor as GitHub and most viewers make it: lower case, spaces
// to "-", every other character but letters, digits, "-" and "_" left out
// (bytes of non-ASCII letters kept); a repeated anchor gets "-1", "-2", ...
std::set<std::string> Anchors(const std::string &markdown)
{
    std::set<std::string> anchors;
    std::map<std::string, int> seen;
    for (const auto &[number, line] : ProseLines(markdown)) {
        (void)number;
        size_t hashes = line.find_first_not_of('#');
        if (hashes == 0 || hashes > 6 || hashes == std::string::npos || line[hashes] != ' ')
            continue;
        std::string heading = line.substr(hashes + 1);
        heading.erase(heading.find_last_not_of(" #") + 1);  // trailing spaces and closing hashes
        std::string anchor;
        for (char c : heading) {
            unsigned char u = static_cast<unsigned char>(c);
            if (std::isalnum(u) || c == '-' || c == '_' || u >= 0x80)
                anchor += static_cast<char>(std::tolower(u));
            else if (c == ' ')
                anchor += '-';
        }
        int &count = seen[anchor];
        anchors.insert(count == 0 ? anchor : anchor + "-" + std::to_string(count));
        ++count;
    }
    return anchors;
}

bool IsWebLink(const std::string &target)
{
    return target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0;
}

std::string Decoded(const std::string &path)
{
    std::string text;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '%' && i + 2 < path.size() && std::isxdigit(static_cast<unsigned char>(path[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(path[i + 2]))) {
            text += static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            text += path[i];
        }
    }
    return text;
}

std::vector<fs::path> MarkdownFiles(const fs::path &root)
{
    std::vector<fs::path> files;
    for (const fs::path &folder : {root, root / "docs"}) {
        if (!fs::is_directory(folder))
            continue;
        for (const fs::directory_entry &entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == ".md")
                files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// What is wrong with one link of a file, or "" when it resolves.
std::string Broken(const fs::path &file, const std::string &target)
{
    const std::string path = Decoded(target.substr(0, target.find('#')));
    const std::string part = target.find('#') == std::string::npos ? "" : target.substr(target.find('#') + 1);
    const fs::path linked = path.empty() ? file : (file.parent_path() / path).lexically_normal();
    if (!fs::exists(linked))
        return "no such file";
    if (part.empty())
        return "";
    if (linked.extension() != ".md")
        return "";  // a part of a file of another kind is not checked
    return Anchors(ReadFile(linked.string())).count(part)
               ? ""
               : "no heading #" + part + " in " + linked.filename().string();
}

TEST(MarkdownLinks, HeadingsGiveTheAnchorsViewersMake)
{
    EXPECT_EQ(
        Anchors("# Install\n## From a font file to the firmware\n### CMake: `find_package(LcdConverters)`\n"
                "```\n# not a heading\n```\n## Install\n"),
        (std::set<std::string>{"install", "from-a-font-file-to-the-firmware",
                               "cmake-find_packagelcdconverters", "install-1"}));
}

TEST(MarkdownLinks, LinksAreFoundOutsideCode)
{
    std::vector<Link> links = Links(
        "See [the guide](docs/a.md#part) and ![a picture](examples/b.png \"title\").\n"
        "`[not](a-link)` and\n```\n[nor](this)\n```\n[ref]: <docs/c.md>\n");
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].target, "docs/a.md#part");
    EXPECT_EQ(links[1].target, "examples/b.png");
    EXPECT_EQ(links[2].target, "<docs/c.md>");
    EXPECT_EQ(links[2].line, 6);
}

// Each relative link of files that leads nowhere, a line for each; counts
// the links checked.
std::string BrokenLinks(const std::vector<fs::path> &files, const fs::path &root, int *checked)
{
    std::string broken;
    for (const fs::path &file : files) {
        for (Link link : Links(ReadFile(file.string()))) {
            if (link.target.size() > 1 && link.target.front() == '<' && link.target.back() == '>')
                link.target = link.target.substr(1, link.target.size() - 2);
            if (link.target.empty() || IsWebLink(link.target))
                continue;
            ++*checked;
            const std::string why = Broken(file, link.target);
            if (!why.empty())
                broken += "  " + fs::relative(file, root).string() + ":" + std::to_string(link.line) + ": " +
                          link.target + ": " + why + "\n";
        }
    }
    return broken;
}

TEST(MarkdownLinks, EveryRelativeLinkResolves)
{
    const fs::path root = SOURCE_DIR;
    const std::vector<fs::path> files = MarkdownFiles(root);
    ASSERT_FALSE(files.empty());
    int checked = 0;
    const std::string broken = BrokenLinks(files, root, &checked);
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(broken.empty()) << "broken links:\n" << broken;
}

// The guides as cmake --install puts them: every picture and guide they link
// is installed beside them, in the tree's layout.
TEST(MarkdownLinks, InstalledGuidesLinkWhatIsInstalled)
{
    ScratchDir prefix;
    const ToolRun install = RunTool(CMAKE_COMMAND, {"--install", BUILD_DIR, "--prefix", prefix.path});
    ASSERT_EQ(install.status, 0) << install.out << install.err;
    const fs::path root = prefix.Path("share/doc/lcd-converters");
    std::vector<fs::path> files;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".md")
            files.push_back(entry.path());
    ASSERT_FALSE(files.empty());
    int checked = 0;
    const std::string broken = BrokenLinks(files, root, &checked);
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(broken.empty()) << "broken links:\n" << broken;
}

}  // namespace
