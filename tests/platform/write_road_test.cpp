// The program writes files one way only: through the platform's writers, which ask the guard
// of the case's files before they replace anything (file_guard_test.cpp shows each asks). A
// file of the program outside platform/ that made, replaced, renamed or linked a file by the
// system's or a library's own calls would write past the guard: the scan below finds every
// such call in the program's sources and fails on it, naming the file and the line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"

namespace {

namespace fs = std::filesystem;

// A line without its comment and the contents of its string literals ("open (" in a text is
// no call). A block comment is dropped across lines.
std::string CodeOf(const std::string& line, bool& inBlockComment)
{
    std::string code;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (inBlockComment) {
            if (line.compare(i, 2, "*/") == 0) {
                inBlockComment = false;
                ++i;
            }
            continue;
        }
        if (line.compare(i, 2, "//") == 0)
            break;
        if (line.compare(i, 2, "/*") == 0) {
            inBlockComment = true;
            ++i;
            continue;
        }
        if (line[i] == '"' || line[i] == '\'') {
            const char quote = line[i];
            code += quote;
            for (++i; i < line.size() && line[i] != quote; ++i)
                if (line[i] == '\\')
                    ++i;
            code += quote;
            continue;
        }
        code += line[i];
    }
    return code;
}

// The calls that make, replace, rename or link a file by name, and the writers of the
// libraries that open their files themselves (libtiff, shapelib, wxWidgets' streams and
// pictures). The platform's in-place open (orva::RegularFile with write flags) and its
// writers are the road itself.
std::regex WritePastTheRoad()
{
    return std::regex(
        R"(\b(std::)?(o?fstream)\b|\b(fopen|freopen|fdopen|creat|mkstemp|mkdtemp|truncate|ftruncate)\s*\()"
        R"(|(^|[^\w.>])(::)?open\s*\(|(::|\bfs::|filesystem::|\bstd::)(rename|link|symlink)\s*\()"
        R"(|(\bfs::|filesystem::)(copy|copy_file|create_hard_link|create_symlink)\s*\()"
        R"(|\b(copy_file|create_hard_link|create_symlink)\s*\()"
        R"(|\b(TIFFOpen|TIFFOpenExt|SHPCreate|SHPOpen|DBFCreate|DBFOpen|XTIFFOpen)\s*\()"
        R"(|\b(wxFile|wxFFile|wxTextFile|wxFileOutputStream|wxFFileOutputStream|wxTempFile|wxCopyFile|wxRenameFile)\b)"
        R"(|\bSaveFile\s*\()");
}

// The words every form above holds one of: a line without any is not matched at all, which
// keeps the scan of the whole program quick.
bool MayWrite(const std::string& code)
{
    for (const char* word : {"fstream", "open", "rename", "link", "copy", "TIFF", "SHP", "DBF", "wxF", "wxT", "wxCopy",
                             "wxRename", "SaveFile", "mkstemp", "mkdtemp", "creat", "truncate"})
        if (code.find(word) != std::string::npos)
            return true;
    return false;
}

}

TEST(WriteRoad, NoFileOfTheProgramWritesPastThePlatformsWriters)
{
    const std::regex bypass = WritePastTheRoad();
    const std::vector<std::string> folders = {"datastore", "project", "parameters", "boundary", "results_flow",
                                              "results_sediment", "playback", "tools", "probe", "gis", "render",
                                              "shell", "platform/wx"};
    int filesRead = 0;
    std::vector<std::string> found;
    for (const std::string& folder : folders)
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(orva::test::SourceDir()) / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                continue;
            ++filesRead;
            std::ifstream in(entry.path());
            bool inBlockComment = false;
            int number = 0;
            for (std::string line; std::getline(in, line);) {
                ++number;
                const std::string code = CodeOf(line, inBlockComment);
                if (code.rfind("#include", 0) == 0 || !MayWrite(code))
                    continue;
                if (std::regex_search(code, bypass))
                    found.push_back(fs::relative(entry.path(), orva::test::SourceDir()).string() + ":" +
                                    std::to_string(number) + ": " + line);
            }
        }
    EXPECT_GT(filesRead, 500) << "the scan reads the program's sources";
    std::string list;
    for (const std::string& f : found)
        list += "\n  " + f;
    EXPECT_TRUE(found.empty()) << "written past the platform's writers (and so past the guard of the case's files):"
                               << list;
}

// The scan finds what it is for: each form of a write past the road, as a line of code.
TEST(WriteRoad, TheScanFindsEveryFormOfAWritePastTheRoad)
{
    const std::vector<std::string> writes = {
        "std::ofstream out(path);", "std::FILE* f = std::fopen(p.c_str(), \"wb\");", "::open(p.c_str(), O_WRONLY);",
        "std::rename(a.c_str(), b.c_str());", "fs::rename(a, b, error);", "fs::copy_file(a, b);",
        "std::filesystem::create_hard_link(a, b);", "TIFF* t = TIFFOpen(name, \"w\");",
        "image.SaveFile(name, wxBITMAP_TYPE_PNG);", "wxFileOutputStream out(name);", "mkstemp(pattern);",
    };
    const std::vector<std::string> others = {"file.Open(path);", "writer->open(x);", "orva::RenamePath(a, b);",
                                             "std::copy(a.begin(), a.end(), b.begin());",
                                             "// std::ofstream in a comment", "Show(\"keeps the dialog open (x)\");"};
    const std::regex bypass = WritePastTheRoad();
    for (const std::string& line : writes) {
        bool block = false;
        const std::string code = CodeOf(line, block);
        EXPECT_TRUE(MayWrite(code) && std::regex_search(code, bypass)) << line;
    }
    for (const std::string& line : others) {
        bool block = false;
        EXPECT_FALSE(std::regex_search(CodeOf(line, block), bypass)) << line;
    }
}
