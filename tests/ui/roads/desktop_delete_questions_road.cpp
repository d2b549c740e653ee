// The road of a user who presses Enter at the program's questions (this road runs on a display
// of its own with openbox, the program's own boxes answered with a real Enter). Every Yes/No
// question of the program's sources is a row of one table, found by a scan of the sources and
// classed: a question whose Yes deletes or replaces what the user made has No as its default
// button, one whose Yes only saves or goes on keeps Yes. Each deleting row is raised through
// the window as the user raises it, and Enter leaves every file of the project as it was, and
// what the window shows with it. Last, the only case deleted from the File View: the tree
// shows the Case-1 that the program makes again from the project's own files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "boundary/boundary_list_model.h"
#include "boundary/point_discharge_dialog_model.h"
#include "datastore/spread_sheet_model.h"
#include "parameters/parameter_sheet_request.h"
#include "project/case_info_model.h"
#include "render/gl_text.h"
#include "render/mesh_plane.h"
#include "render/renderer.h"
#include "render/view/vertical_distribution_model.h"
#include "shell/dlg_xy_plot_test.h"
#include "shell/view_mouse.h"
#include "tests/support/build_paths.h"
#include "tests/support/folder_hashes.h"
#include "tests/ui/cell_edit.h"
#include "tests/ui/mesh_edit_steps.h"
#include "tests/ui/roads/box_user.h"
#include "tests/ui/roads/road_run.h"
#include "tests/ui/structure_steps.h"

namespace fs = std::filesystem;
using orva::test::BoxAnswer;
using orva::test::FileHashes;
using orva::test::SeenBox;

namespace {

// What a Yes/No question's Yes does; a wrapper is a helper of one file that asks its callers'
// questions with a set of its own (its calls are rows of their own).
enum class Yes { Deletes, GoesOn, Wraps };

// RowsOf matches a call to a row by comparing file for equality and searching for phrase in the
// function name, a colon and the statement. Blanks in the statement are collapsed and comments are
// gone, so a phrase needs single blanks. It must also lie within one literal, because a message
// split over two lines keeps the quotes between its pieces.
struct Row {
    const char* file;    // under the source folder
    const char* phrase;  // in the call's statement or the name of the function it is in
    Yes yes;
    const char* way = nullptr;  // a deleting row: the user's way to the question, below
};

// The table test wants a match in both directions: each call found by the scan falls in exactly
// one row, and each row is met by at least one call. A new question therefore needs a row here,
// and a removed one takes its row with it. A row of kind Deletes also needs a way that WayTo
// knows, letter for letter.
const Row kRows[] = {
    {"project/ui/case_commands.cpp", "DeletePickedCase", Yes::Deletes, "the case's Delete in the File View"},
    {"project/ui/case_commands.cpp", "DeletePickedRun", Yes::Deletes, "a run's Delete in the File View"},
    {"boundary/node_string_editing.cpp", "delete the selected node string?", Yes::Deletes, "Delete Node String"},
    {"boundary/structure_editing.cpp", "delete the selected hydraulic structure?", Yes::Deletes, "Delete Structure"},
    {"boundary/point_discharge_editing.cpp", "delete the selected point discharge?", Yes::Deletes,
     "Delete Point Discharge"},
    {"render/plane_polygons.cpp", "delete this polygon?", Yes::Deletes, "Delete a Polygon"},
    {"render/view/annotation_steps.cpp", "delete the selected text?", Yes::Deletes, "the Delete key on a text"},
    {"tools/ui/local_mesh_commands.cpp", "delete this embeded 3D mesh?", Yes::Deletes, "Delete Local Mesh"},
    {"tools/ui/mesh_generation_commands.cpp", "create a new mesh?", Yes::Deletes, "Generate Rectangular Mesh"},
    {"render/view/vertical_distribution_command.cpp", "The 3D Results will be deleted!", Yes::Deletes,
     "Create New Vertical Profile over 3D results"},
    {"project/case_info_model.cpp", "Replace the boundary conditions of ", Yes::Deletes,
     "a run's boundary conditions taken into the case"},
    {"project/project_writer.cpp", "could not be read; replace it?", Yes::Deletes,
     "Save over a project file that could not be read"},
    {"playback/frame_export.cpp", "AskToReplaceEarlierExport", Yes::Deletes, "the player's pictures exported again"},
    {"parameters/wq_parameter_files.cpp", "re-create a new .wq_bed file?", Yes::Deletes,
     "Set Water Quality Parameters over a bed file of other options"},
    {"datastore/sheet_editor_model.cpp", "kCreateQuestion", Yes::Deletes, "Create in a filled Spread Sheet"},
    {"datastore/case_scan.cpp", "already exists. Do you want to replace it?", Yes::Deletes,
     "a flat project opened over a file in its case folder"},

    {"datastore/sheet_editor_model.cpp", "kSaveQuestion", Yes::GoesOn},
    {"project/ui/case_commands.cpp", "AskYesNo", Yes::Wraps},
    {"project/ui/case_commands.cpp", "create a new Case (", Yes::GoesOn},
    {"project/ui/case_commands.cpp", "Are you sure you want to clone ", Yes::GoesOn},
    {"project/ui/case_commands.cpp", "clone this History File?", Yes::GoesOn},
    {"boundary/boundary_conditions.cpp", "No boundray condition is found!", Yes::GoesOn},
    {"boundary/boundary_conditions.cpp", "Do you want to search for it?", Yes::GoesOn},
    {"results_sediment/bed_file.cpp", "ignore the sediment information in this bed file?", Yes::GoesOn},
    {"parameters/ui/model_kind_commands.cpp", "Do you want to create it?", Yes::GoesOn},
    {"parameters/simulation_page.cpp", "Keep the simulation time and the time step?", Yes::GoesOn},
    {"parameters/wq_option_page.cpp", "kWarningText", Yes::GoesOn},
    {"shell/orva_gui_doc.cpp", "switch to the parent directory?", Yes::GoesOn},
    {"playback/ui/open_requests.cpp", "CaseChangeQuestion", Yes::GoesOn},
    {"playback/ui/case_load.cpp", "Do you want to search it?", Yes::GoesOn},
    {"project/project_reader.cpp", "Do you want to search it?", Yes::GoesOn},
    {"project/ui/project_commands.cpp", "create a new project ?", Yes::GoesOn},
    {"project/run_simulation_model.cpp", "AskStartFromZero", Yes::GoesOn},
    {"project/model_launch.cpp", "run flood simulation on GPU ?", Yes::GoesOn},
    {"tools/ui/edit_commands.cpp", "OnSaveChangesToCurrentRun", Yes::GoesOn},
    {"tools/ui/edit_commands.cpp", "SettleEditsBeforeLeaving", Yes::GoesOn},
};

// The pointers go into kRows itself and keep its order. The parameterised test relies on this: it
// carries only an index, and the suite's range, the test's name and the test's body each call this
// again and must reach the same row.
std::vector<const Row*> DeletingRows()
{
    std::vector<const Row*> rows;
    for (const Row& row : kRows)
        if (row.yes == Yes::Deletes)
            rows.push_back(&row);
    return rows;
}

// ---- the scan of the sources ----------------------------------------------------------

// A call of the Yes/No box: with a plain set (Yes the default), through the helper whose
// default is No, or through a wrapper of its file.
enum class Asked { PlainSet, NoDefault, Wrapper };

// What the table test needs to class a call and to tell the reader where it stands. The line
// counts from 1, and function is empty when no definition was found before the call.
struct Call {
    std::string file;
    int line = 0;
    std::string function;   // the function the call is in
    std::string statement;  // its statement, blanks collapsed
    Asked asked;
};

// The file's text twice, character for character: without comments, and without comments and
// the contents of string and character literals (whose braces and semicolons are no code).
struct Source {
    // Both strings have the same length and the same line breaks, so an offset found in code can
    // be used in text. Places and statement ends are looked for in code, while the words of a
    // message are read from text.
    std::string text, code;
};

// What is taken out is overwritten with blanks and not erased, since erasing would shift the
// offsets that CallAt carries from one string to the other.
Source ReadSource(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    Source s;
    s.text.assign(std::istreambuf_iterator<char>(in), {});
    s.code = s.text;
    std::string& t = s.text;
    std::string& c = s.code;
    // With inText set, a comment's character goes from both strings; without it, a literal's
    // character goes from code alone. Line breaks stay in either case, because CallAt counts them
    // to get the line.
    const auto blank = [&](std::size_t k, bool inText) {
        if (t[k] != '\n') {
            c[k] = ' ';
            if (inText)
                t[k] = ' ';
        }
    };
    // The loop has no step of its own: each branch moves k past what it has read. Literals are
    // consumed whole, so two slashes inside a string are not taken for a comment, and a quote
    // inside a comment does not open a string.
    for (std::size_t k = 0; k < t.size();) {
        if (t.compare(k, 2, "//") == 0) {
            for (; k < t.size() && t[k] != '\n'; ++k)
                blank(k, true);
        } else if (t.compare(k, 2, "/*") == 0) {
            const std::size_t end = std::min(t.size(), t.find("*/", k + 2) + 2);
            for (; k < end; ++k)
                blank(k, true);
        } else if (t.compare(k, 2, "R\"") == 0 && (k == 0 || !std::isalnum(static_cast<unsigned char>(t[k - 1])) ||
                                                   t[k - 1] == 'L' || t[k - 1] == '8')) {
            // A raw string ends only at its own delimiter, and a backslash or a quote inside it
            // means nothing. For R"x(a;b)x" the part between the quote and the parenthesis is x,
            // so the closing looked for is )x".
            const std::size_t open = t.find('(', k);
            const std::string close = ")" + t.substr(k + 2, open - k - 2) + "\"";
            const std::size_t end = std::min(t.size(), t.find(close, open) + close.size());
            // Blanking begins at the opening parenthesis and stops before the last quote, so code
            // keeps the two quotes with blanks between them. text is left whole, because a phrase
            // may be in there.
            for (k = open; k + 1 < end; ++k)
                blank(k, false);
            k = end;
        } else if (t[k] == '"' || (t[k] == '\'' && (k == 0 || !std::isxdigit(static_cast<unsigned char>(t[k - 1]))))) {
            // An apostrophe right after a hexadecimal digit does not come here: it is taken for a
            // digit separator, as in 1'000, and would otherwise open a literal running on to the
            // next apostrophe.
            const char quote = t[k++];
            for (; k < t.size() && t[k] != quote; ++k) {
                // The backslash is blanked and passed here and the character after it by the next
                // line, so an escaped quote does not end the literal. The test reads t, which
                // still holds the literal's characters.
                if (t[k] == '\\' && k + 1 < t.size())
                    blank(k++, false);
                blank(k, false);
            }
            ++k;
        } else {
            ++k;
        }
    }
    return s;
}

// The word before `at` in the code, or what ends it when that is no word ("==", "(").
std::string WordBefore(const std::string& code, std::size_t at)
{
    // Blanks and line breaks before the place are skipped first, so a type on the line above its
    // function's name is found as well.
    std::size_t end = at;
    while (end > 0 && std::isspace(static_cast<unsigned char>(code[end - 1])))
        --end;
    std::size_t begin = end;
    while (begin > 0 && (std::isalnum(static_cast<unsigned char>(code[begin - 1])) || code[begin - 1] == '_'))
        --begin;
    // No letter, digit or underscore stands there, so the last two characters are given instead.
    // Two are enough for AskedAt to know a comparison: before the place in "buttons == X" this
    // gives "==".
    if (begin == end)
        begin = end >= 2 ? end - 2 : 0;
    return code.substr(begin, end - begin);
}

// The name of the function being defined where `at` stands: the last line before it that
// begins a definition at the left margin, as this program's functions do.
std::string FunctionAt(const std::string& code, std::size_t at)
{
    // The line must begin with a letter or underscore in its first column, so indented calls do
    // not count, and no semicolon or equals sign may come before the name. The shortest match
    // gives the first name followed by a parenthesis: "Way DeleteQuestionsRoad::WayTo(" gives
    // WayTo, without its class.
    static const std::regex head(R"(^[A-Za-z_][^;=\n]*?([A-Za-z_]\w*)\s*\()");
    std::size_t lineEnd = at;
    // The lines are read backwards from the call. The first piece ends at the call itself; after
    // that lineEnd stands on the line break just found, and the search from one character before
    // it reaches the next line up.
    while (lineEnd > 0) {
        const std::size_t lineBegin = code.rfind('\n', lineEnd - 1);
        const std::size_t from = lineBegin == std::string::npos ? 0 : lineBegin + 1;
        const std::string line = code.substr(from, lineEnd - from);
        std::smatch m;
        // A line that opens a namespace is passed over even if it holds a parenthesis, so its
        // words are not taken for a function's name.
        if (line.rfind("namespace", 0) != 0 && std::regex_search(line, m, head))
            return m[1];
        if (lineBegin == std::string::npos)
            break;
        lineEnd = lineBegin;
    }
    // With no definition above the call the name is empty, and RowsOf then has only the statement
    // to find a phrase in.
    return {};
}

// The statement's ends are looked for in code, where a semicolon or brace inside a message is
// blanked, and its words are then cut from text at the same offsets.
Call CallAt(const std::string& file, const Source& s, std::size_t at, Asked asked)
{
    const std::size_t begin = s.code.find_last_of(";{}", at);
    // Only a semicolon ends the statement. A question asked in the condition of an if therefore
    // carries on through the opening brace to the first semicolon of the body, and a phrase found
    // there counts too.
    const std::size_t end = s.code.find(';', at);
    const std::size_t from = begin == std::string::npos ? 0 : begin + 1;
    std::string statement;
    for (char ch : s.text.substr(from, (end == std::string::npos ? s.text.size() : end + 1) - from)) {
        // A run of blanks and line breaks becomes one blank, and blanks at the very beginning are
        // dropped. This holds inside the messages as well, so a row's phrase can be written on one
        // line however the source is laid out.
        const bool space = std::isspace(static_cast<unsigned char>(ch));
        if (!space || (!statement.empty() && statement.back() != ' '))
            statement += space ? ' ' : ch;
    }
    return {file, 1 + static_cast<int>(std::count(s.code.begin(), s.code.begin() + static_cast<long>(at), '\n')),
            FunctionAt(s.code, at), statement, asked};
}

// The places of `pattern` in the code where a question is asked, not where a helper is
// declared (after its type) or where the box's own code tells the sets apart.
std::vector<std::size_t> AskedAt(const std::string& code, const std::regex& pattern)
{
    // The word before the place decides. After case, == or != the set is only compared; after
    // bool, int, void or auto a helper is being declared. A call after return, a comma or an
    // opening parenthesis stays in.
    std::vector<std::size_t> places;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), pattern); it != std::sregex_iterator(); ++it) {
        const std::size_t at = it->position();
        const std::string before = WordBefore(code, at);
        if (before != "case" && before != "==" && before != "!=" && before != "bool" && before != "int" &&
            before != "void" && before != "auto")
            places.push_back(at);
    }
    return places;
}

// Every call of the Yes/No box in the program's sources (everything but the tests and the
// builds in the source folder).
std::vector<Call> YesNoCalls(const std::string& root)
{
    // The word boundary at the end keeps YesNo from matching the first half of YesNoCancel; the
    // second alternative then takes the whole name, so one place gives one call.
    static const std::regex plain(R"(MessageButtons::(YesNo|YesNoCancel)\b)");
    static const std::regex helper(R"(\bAskBeforeDeleting\s*\()");
    std::vector<Call> calls;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        // The test is on the folder's own name and holds at any depth, so a tests folder inside a
        // module is left out like the one at the top. Without it, the questions quoted in the
        // tests could be counted as the program's.
        if (it->is_directory() && (name == "tests" || name.rfind("build", 0) == 0 || name[0] == '.')) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        // The path is made relative to the root and written with forward slashes, since it is
        // compared with Row::file as plain text.
        const std::string file = fs::relative(it->path(), root).generic_string();
        const Source s = ReadSource(it->path());
        for (std::size_t at : AskedAt(s.code, plain))
            calls.push_back(CallAt(file, s, at, Asked::PlainSet));
        for (std::size_t at : AskedAt(s.code, helper))
            calls.push_back(CallAt(file, s, at, Asked::NoDefault));
        // A wrapper is looked for only in the file its row names, and its phrase goes into a
        // regular expression as a function's name, so it has to be a plain identifier. The box
        // call inside the wrapper was already added above as a plain set.
        for (const Row& row : kRows)
            if (row.yes == Yes::Wraps && file == row.file)
                for (std::size_t at : AskedAt(s.code, std::regex("\\b" + std::string(row.phrase) + "\\s*\\(")))
                    calls.push_back(CallAt(file, s, at, Asked::Wrapper));
    }
    return calls;
}

// The rows a call falls in: a wrapper's own call of the box by the wrapper's name, every
// other by a phrase of its statement or function.
std::vector<const Row*> RowsOf(const Call& call)
{
    // The caller expects exactly one row. None means a question that nobody has classed, and
    // several mean phrases too short to tell two questions of one file apart.
    std::vector<const Row*> rows;
    for (const Row& row : kRows) {
        if (call.file != row.file)
            continue;
        // A wrapper's row takes only the plain box call inside the function of that name. A call
        // made through the wrapper has Asked::Wrapper, so it does not fall in here and needs a row
        // of its own with a phrase from its question.
        if (row.yes == Yes::Wraps ? call.asked == Asked::PlainSet && call.function == row.phrase
                                  : (call.function + ": " + call.statement).find(row.phrase) != std::string::npos)
            rows.push_back(&row);
    }
    // A box call inside a wrapper can also hold the phrase of another row. The phrase says more
    // than the wrapper's name, so the wrapper's row gives way.
    if (rows.size() > 1)
        std::erase_if(rows, [&](const Row* row) { return row->yes == Yes::Wraps; });
    return rows;
}

// ---- the road -------------------------------------------------------------------------

// The user's way to a question: what is set up first, the step that raises it, and what
// the window shows of what the question is about.
struct Way {
    // The test compares asks with the beginning of the message only, so whatever follows, such as
    // a list of files, is free. state runs once before raise and once after it, so it must give
    // the same text twice when nothing has changed.
    std::wstring asks;  // how the question begins
    std::function<void()> prepare, raise;
    std::function<std::string()> state;
    bool makesFiles = false;  // the step makes files of its own whatever the answer
};

// Each Way's steps are lambdas that work on this fixture through its own helpers, so a Way can be
// used only while the test that asked for it is running.
class DeleteQuestionsRoad : public StructureSteps<MeshEditSteps<RoadRunTest>> {
protected:
    // The way for a text puts its own function in the mouse hooks, which lie outside the fixture.
    // It is taken out before the window goes, so that a later test does not get the answer
    // "Bridge" to its own text.
    void TearDown() override
    {
        MouseHooks().editText = nullptr;
        StructureSteps<MeshEditSteps<RoadRunTest>>::TearDown();
    }
    // Every file the user's project and the other projects of the road hold.
    FileHashes Files() const
    {
        // The names are stored with their folder in front, so that files of the same name in
        // river_reach and flat do not overwrite each other's hash.
        FileHashes all;
        for (const char* under : {"river_reach", "flat"})
            for (const auto& [name, hash] : orva::test::HashFilesUnder(folder / under))
                all[std::string(under) + "/" + name] = hash;
        return all;
    }
    // The boxes `step` raised, each answered with `answer`: a real key or click.
    static std::vector<SeenBox> Answering(BoxAnswer answer, const std::function<void()>& step)
    {
        // The user has to be at hand before the step begins, because the step waits inside a
        // question until it is answered. The user goes again when this function returns, so a box
        // raised later is not answered here.
        orva::test::BoxUser user([answer](const SeenBox&) { return answer; });
        step();
        return user.seen;
    }
    // A click at the middle of nodes (i, j) and (i + 1, j + 1).
    void ClickInside(int i, int j)
    {
        // The two nodes are opposite corners of one cell, and their average is the cell's middle.
        // For (3, 10) these are nodes (3, 10) and (4, 11). Both nodes are dereferenced unasked, so
        // i + 1 and j + 1 must lie in the mesh.
        const CWHMeshNode& a = *Mesh().GetNode(i, j);
        const CWHMeshNode& b = *Mesh().GetNode(i + 1, j + 1);
        ClickAt(PixelOf((a.m_x + b.m_x) / 2, (a.m_y + b.m_y) / 2));
    }
    // Depth first: a child is tried before its own children, and the first grid met is returned.
    // The result is null when the window holds none, and the caller checks for that.
    static CSheetGrid* FindGrid(wxWindow& window)
    {
        for (wxWindow* child : window.GetChildren()) {
            if (auto* grid = dynamic_cast<CSheetGrid*>(child))
                return grid;
            if (CSheetGrid* grid = FindGrid(*child))
                return grid;
        }
        return nullptr;
    }
    CMyTree& FileView() { return frame->FileViewBar()->Tree(); }
    // The item `text` of the Case-1 item's group `group` in the File View, after Refresh.
    orva::TreeItem RunItem(const wchar_t* group, const std::wstring& text)
    {
        // The case is picked and refreshed before any item is looked up, so the item belongs to
        // the tree as the refresh leaves it. The group is searched for under Case-1 only, since
        // another branch could carry the same name.
        PickCase(1);
        Command(kCaseRefresh);
        orva::ITreeControl& tree = FileView().Control();
        return ItemStartingWith(tree, orva::test::FindTreeItem(tree, group, orva::test::FindTreeItem(tree, L"Case-1")),
                                text);
    }
    static std::string Count(const char* what, long long n) { return std::string(what) + " " + std::to_string(n); }
    CGLStructuredMeshPlane& Plane() { return *view->m_renderer->CurrentPlane(); }
    int TextsShown()
    {
        // A text whose m_visible is 0 adds nothing, so a delete that merely hides the text would
        // still change the count. With no text set yet the result is 0.
        int shown = 0;
        if (CGLTextSet* texts = view->m_renderer->FindTextSet(L"Text"))
            for (CGLText* text : texts->TextsByIndex())
                shown += text->m_visible;
        return shown;
    }
    // Every text of the File View, depth first, as its items show them.
    std::vector<std::wstring> FileViewTexts()
    {
        // A parent comes before its children, and the root itself is not listed. Two equal lists
        // mean the same texts in the same order; how deep an item lies is not recorded.
        std::vector<std::wstring> texts;
        std::function<void(orva::TreeItem)> walk = [&](orva::TreeItem under) {
            orva::ITreeControl& tree = FileView().Control();
            for (orva::TreeItem item = tree.GetFirstChild(under); item != orva::kTreeNone;
                 item = tree.GetNextSibling(item)) {
                texts.push_back(tree.GetItemText(item));
                walk(item);
            }
        };
        walk(orva::kTreeRoot);
        return texts;
    }

    Way WayTo(const std::string& name);

    // Command takes these ids as bare numbers, so they must be kept equal to the program's own.
    // One id, kCaseDelete, serves both the case and a run: what is picked in the File View decides
    // which of them is asked about.
    static constexpr int kCaseDelete = 32972, kDeleteNodeString = 32907, kDeleteStructure = 33008,
                         kDeletePointDischarge = 33044,
                         kSelectPointDischarge = 33045, kDeletePolygon = 32950, kAddText = 32842, kSelect = 32850,
                         kAddLocalMesh = 33139, kDeleteLocalMesh = 33140, kGenerateRectangularMesh = 33074,
                         kVerticalDistribution = 33085, kRunProperties = 32967, kOpenProject = 33011,
                         kSetWaterQualityParameters = 33017, kCaseRefresh = 33015, kSaveProject = 57603,
                         kFloodKind = 33070;
};

// Only the lambdas are made here; nothing is done to the window until the test runs prepare and
// then raise. A way is found by comparing the row's text exactly, and an unknown one falls through
// to an empty Way.
Way DeleteQuestionsRoad::WayTo(const std::string& name)
{
    if (name == "the case's Delete in the File View")
        return {L"Are you sure you want to delete Case-1?", [] {},
                [&] {
                    PickCase(1);
                    Command(kCaseDelete);
                },
                [&] { return Count("cases", view->m_caseCount); }};
    if (name == "a run's Delete in the File View")
        return {L"Are you sure you want to delete the selected flow results of Case-1_Run-1 ?", [] {},
                [&] {
                    const orva::TreeItem run = RunItem(L"Flow Final Results", L"Run-1");
                    ASSERT_NE(run, orva::kTreeNone);
                    // The right click picks the run, and the events are let through before the
                    // command is sent. Without the pick the same command would not be about this
                    // run.
                    FileView().RightClickLabel(orva::WxTreeControl::Id(run));
                    orva::test::PumpEvents(1);
                    Command(kCaseDelete);
                },
                [&] {
                    return "Run-1 listed " +
                           std::to_string(RunItem(L"Flow Final Results", L"Run-1") != orva::kTreeNone);
                }};
    if (name == "Delete Node String")
        return {L"Are you sure you want to delete the selected node string?", [&] { AddInletAcross(0); },
                [&] {
                    // The inlet was laid with j = 0, so node (10, 0) lies on it. Pan is chosen
                    // after the click so that the delete tool is not left in hand when the state
                    // is read.
                    Command(kDeleteNodeString);
                    Click(10, 0);
                    Command(kPan);
                },
                [&] { return Count("strings", Manager().m_boundaryStrings->GetStringCount()); }};
    if (name == "Delete Structure")
        return {L"Are you sure you want to delete the selected hydraulic structure?",
                [&] {
                    // The bridge reaches from node (5, 20) to (8, 24), so the later click on (6,
                    // 22) falls inside it. The count is checked here because without a bridge the
                    // question would not come, and the failure would seem to lie in the question.
                    PlaceBridge(5, 20, 8, 24);
                    ASSERT_EQ(Manager().m_structureStrings->GetStringCount(), 1);
                },
                [&] {
                    Command(kDeleteStructure);
                    Click(6, 22);
                    Command(kPan);
                },
                [&] { return Count("structures", Manager().m_structureStrings->GetStringCount()); },
                true};  // the tool writes every kind's file after its question: a bridge's case its first ".ldk"
    if (name == "Delete Point Discharge")
        return {L"Are you sure you want to delete the selected point discharge?",
                [&] {
                    PlacePointDischarge(3, 10, 4, 11);
                    ASSERT_EQ(Manager().m_dischargeStrings->GetStringCount(), 1);
                },
                [&] {
                    Command(kDeletePointDischarge);
                    ClickInside(3, 10);
                    Command(kPan);
                },
                [&] { return Count("discharges", Manager().m_dischargeStrings->GetStringCount()); }};
    if (name == "Delete a Polygon")
        return {L"Do you want to delete this polygon?", [&] { KeepAPolygon(2, 10, 12, 30); },
                [&] {
                    Command(kDeletePolygon);
                    Click(8, 15);
                    Command(kPan);
                },
                [&] { return Count("polygons", Plane().m_polygonCount); }};
    if (name == "the Delete key on a text")
        return {L"Are you sure you want to delete the selected text?",
                [&] {
                    // This stands in for the user typing the text: it fills in "Bridge" and
                    // accepts. It must be set before the click that adds the text.
                    MouseHooks().editText = [](CORVA_GUIView&, CGLText& text) {
                        text.SetText(L"Bridge");
                        return true;
                    };
                    const int x = view->Global().m_viewportWidth / 3, y = view->Global().m_viewportHeight / 3;
                    Command(kAddText);
                    ClickAt({x, y});
                    ASSERT_EQ(TextsShown(), 1);
                    // The scene is drawn once before the text's box is read, because the click
                    // that selects the text is worked out from that box.
                    view->RenderScene();
                    const CGLText& text = *view->m_renderer->FindTextSet(L"Text")->FindText(0);
                    Command(kSelect);
                    // Corners 0 and 2 are taken as opposite ones, so their average is the middle
                    // of the box.
                    const int cx = static_cast<int>((text.m_boxX[0] + text.m_boxX[2]) / 2);
                    const int cy = static_cast<int>((text.m_boxY[0] + text.m_boxY[2]) / 2);
                    // The box counts y from the bottom of the view and the click from the top. In
                    // a view 600 high, a middle at y 400 is clicked at 600 - 400 = 200.
                    ClickAt({cx, view->Global().m_viewportHeight - cy});
                    ASSERT_EQ(text.m_selected, 1);
                },
                [&] { orva::test::PressKey(view, WXK_DELETE); }, [&] { return Count("texts", TextsShown()); }};
    if (name == "Delete Local Mesh")
        return {L"Do you want to delete this embeded 3D mesh?",
                [&] {
                    Command(kAddLocalMesh);
                    Click(3, 10);
                    Click(8, 20);
                    Command(kPan);
                    ASSERT_EQ(Manager().m_subdomainStrings->GetStringCount(), 1);
                },
                [&] {
                    Command(kDeleteLocalMesh);
                    Click(5, 15);
                    Command(kPan);
                },
                [&] { return Count("windows", Manager().m_subdomainStrings->GetStringCount()); }};
    if (name == "Generate Rectangular Mesh")
        return {L"Do you want to create a new mesh?",
                [&] {
                    Command(kFloodKind);
                    ASSERT_EQ(view->Global().m_modelKind, 3);
                },
                [&] {
                    // A Yes would go on to the generation's options: cancelled there.
                    orva::ScriptedDialog<CGenOptModel> options([](CGenOptModel&) { return orva::kDialogCancel; });
                    Command(kGenerateRectangularMesh);
                },
                [&] {
                    // The size alone could not tell a No from a Yes that was cancelled at the
                    // options, as both can leave the mesh as it was. The interaction mode is
                    // therefore part of what is compared.
                    return "mesh " + std::to_string(Mesh().GetI()) + " x " + std::to_string(Mesh().GetJ()) +
                           ", mode " + std::to_string(view->m_interactionMode);
                }};
    if (name == "Create New Vertical Profile over 3D results")
        return {L"Warning: The 3D Results will be deleted!", [&] { LoadThreeDFlowResult(); },
                [&] {
                    // Both dialogs must be scripted before the command, since one is opened on the
                    // way through the other. The first passes on the model's own answer to the
                    // request for a new profile, and the second gives four layers.
                    orva::ScriptedDialog<CVerticalDistributionModel> distribution([](CVerticalDistributionModel& m) {
                        orva::ScriptedControls c;
                        orva::LoadControls(m, c);
                        return m.OnCreateNewProfile(c) ? orva::kDialogOk : orva::kDialogCancel;
                    });
                    orva::ScriptedDialog<CInputValueModel> layers([](CInputValueModel& m) {
                        m.m_value = 4;
                        return orva::kDialogOk;
                    });
                    Command(kVerticalDistribution);
                    EXPECT_EQ(layers.Runs(), 1);
                },
                [&] {
                    return "levels " + std::to_string(view->Global().m_levelCount) + ", 3D flow result " +
                           std::to_string(view->Global().m_flow3dResultState);
                }};
    if (name == "a run's boundary conditions taken into the case")
        return {L"Replace the boundary conditions of Case-1 with those of Run-1?",
                [&] {
                    // The order makes the two sets differ: the run's file is copied after the
                    // first inlet, and the second is added to the case only. A Yes would take the
                    // run's smaller set, and the count of strings would drop by one.
                    AddInletAcross(0);
                    fs::copy_file(CaseFile(".nsg"), CaseFile("_Run-1(0).nsg"));
                    AddInletAcross(Mesh().GetJ() - 1);
                },
                [&] {
                    orva::ScriptedDialog<CCaseInfoModel> properties([](CCaseInfoModel& m) {
                        m.OnInitDialog();
                        m.OnSelchangeRun(L"Run-1");
                        m.OnViewEditBC();
                        return orva::kDialogCancel;
                    });
                    // The list is opened from the properties dialog, by OnViewEditBC, and leaving
                    // it with OK leads to the question about the case's conditions. The properties
                    // are then cancelled, so that they bring no change of their own.
                    orva::ScriptedDialog<CBoundaryListModel> list([](CBoundaryListModel& m) {
                        m.FillList();
                        return orva::kDialogOk;
                    });
                    Command(kRunProperties);
                    EXPECT_EQ(list.Runs(), 1);
                },
                [&] { return Count("strings", Manager().m_boundaryStrings->GetStringCount()); }};
    if (name == "Save over a project file that could not be read")
        return {L"The project file " + orva::Widen(folder / "river_reach/river_reach.orva") +
                    L" could not be read; replace it?",
                [&] {
                    const std::string project = folder / "river_reach/river_reach.orva";
                    // The project file is cut off in the middle of a tag, so it cannot be read.
                    // This is done in the set-up, before the files are hashed, and so the broken
                    // text is what Enter has to leave in place.
                    folder.WriteFile("river_reach/river_reach.orva", "<ORVA_GUI_Project><Project_river_reach><FI");
                    seams.fileChooser.QueueResult({orva::Widen(project)});
                    // This question belongs to the set-up and is answered from the queue, not by a
                    // key. The program then remembers the file as unread, and the next Save asks
                    // before it writes over it.
                    seams.messageBox.QueueAnswer(orva::kAnswerNo);  // the file another program wrote is kept
                    Command(kOpenProject);
                    ASSERT_EQ(view->Global().m_unreadProjectFile, orva::Widen(project));
                },
                [&] { Command(kSaveProject); }, [] { return std::string(); }};
    if (name == "the player's pictures exported again")
        return {L"3 files of an earlier export will be replaced:",
                [&] {
                    OpenRunResultFromTheTree();
                    OpenHistoryFromTheTree();
                    // From 1 to 3 with none skipped makes three pictures, which is the 3 in the
                    // question. The check for picture 00003 shows that the first export came to
                    // its end.
                    Type(kFromBox, "1");
                    Type(kToBox, "3");
                    Type(kSkipBox, "0");
                    Tool(kExportImage);
                    ASSERT_TRUE(fs::exists(folder / "river_reach/river_reach-00003.BMP"));
                    // A second export of the same frames could write the same bytes, and the
                    // hashes would not show it. The changed text in picture 00002 makes any
                    // rewrite visible.
                    folder.WriteFile("river_reach/river_reach-00002.BMP", "the picture the user retouched");
                },
                [&] { Tool(kExportImage); }, [] { return std::string(); }};
    if (name == "Set Water Quality Parameters over a bed file of other options")
        return {L"The existing .wq_bed file is not conistsent",
                [&] { Write(CaseFile(".wq_bed"), "1\t7\t7\n5\t1\t2\t3\t4\t5\t6\t7\t\n"); },
                [&] {
                    orva::ScriptedDialog<ParameterSheetRequest> sheet([](ParameterSheetRequest&) {
                        return orva::kDialogCancel;
                    });
                    Command(kSetWaterQualityParameters);
                },
                [] { return std::string(); }};
    if (name == "Create in a filled Spread Sheet")
        return {L"Creating new sheet will wash out the old sheet data.",
                [&] {
                    PlacePointDischarge(3, 10, 4, 11);
                    ASSERT_EQ(Manager().m_dischargeStrings->GetStringCount(), 1);
                },
                [&] {
                    // The discharge's hydrograph in the real "Spread Sheet" window: three values
                    // typed, then Create for five rows.
                    orva::ScriptedDialog<CSpreadSheetModel> spread([&](CSpreadSheetModel& model) {
                        auto* window = new CDLGXYPLOTTEST(nullptr, model);
                        window->Show();
                        orva::test::PumpEvents();
                        // The checks run in a lambda of their own because a failed ASSERT returns
                        // from the function it stands in. This way it leaves only the lambda, and
                        // the window is still destroyed and the dialog still answered.
                        [&](CDLGXYPLOTTEST& d) {
                            CSheetGrid* grid = FindGrid(d);
                            ASSERT_NE(grid, nullptr);
                            // Rows 0, 1 and 2 get 10, 20 and 30 in the second column.
                            for (int r = 0; r < 3; ++r)
                                ASSERT_TRUE(orva::test::EnterInCell(*grid, r, 1, std::to_string(10 * (r + 1))));
                            const auto cells = [grid] {
                                std::string texts;
                                for (int r = 0; r < 5; ++r)
                                    texts += "|" + grid->GetCellValue(r, 0).ToStdString() + " " +
                                             grid->GetCellValue(r, 1).ToStdString();
                                return texts;
                            };
                            const std::string typed = cells();
                            // Each row is written as a bar, its first cell, a blank and its second
                            // cell, so the second row's 20 is followed by the third row's bar.
                            // Finding " 20|" shows that the typing reached the grid before Create
                            // is pressed.
                            EXPECT_NE(typed.find(" 20|"), std::string::npos) << typed;
                            orva::test::Type(&d, CSpreadSheetModel::kOrdinates, "5");
                            Press(d, CSpreadSheetModel::kCreate);
                            EXPECT_EQ(cells(), typed) << "the rows typed";
                        }(*window);
                        window->Destroy();
                        orva::test::PumpEvents(1);
                        return orva::kDialogCancel;
                    });
                    orva::ScriptedDialog<CPointDischargeModel> discharge([](CPointDischargeModel& m) {
                        m.OnInitDialog();
                        // The number is set after OnInitDialog, which could otherwise overwrite
                        // it, and before LoadControls, so that the controls handed to
                        // OnDischargeProfile already hold it.
                        m.m_ordinates = 3;
                        orva::ScriptedControls c;
                        orva::LoadControls(m, c);
                        m.OnDischargeProfile(c);
                        return orva::kDialogCancel;
                    });
                    Command(kSelectPointDischarge);
                    ClickInside(3, 10);
                    Command(kPan);
                    EXPECT_EQ(spread.Runs(), 1);
                },
                [&] { return Count("discharges", Manager().m_dischargeStrings->GetStringCount()); }};
    if (name == "a flat project opened over a file in its case folder")
        return {L"The file\n" + orva::Widen(folder / "flat/flat_Case-1/flat.mon") + L"\nalready exists.",
                [&] {
                    // The pipe a gauge's logger feeds the monitor points through: no file of the
                    // case folder, so the project is flat, and its conversion meets the pipe.
                    fs::create_directories(folder / "flat/flat_Case-1");
                    ASSERT_EQ(mkfifo((folder / "flat/flat_Case-1/flat.mon").c_str(), 0600), 0);
                    fs::copy_file(folder / "river_reach/river_reach.geo", folder / "flat/flat.geo");
                    folder.WriteFile("flat/flat.mon", "1\n3\t10\n");
                },
                [&] { ASSERT_TRUE(OpenThroughTheDocument(orva::Widen(folder / "flat/flat.geo"))); },
                [&] {
                    // The pipe is asked for by its kind, because a file put in its place under the
                    // same name would still exist.
                    return "the logger's pipe " + std::to_string(fs::is_fifo(folder / "flat/flat_Case-1/flat.mon"));
                },
                true};  // the conversion makes the case's files beside the pipe
    // raise is empty here, and the test stops on that with the name of the way. A deleting row
    // added without its way is thus reported and not passed over.
    return {};
}

// The files of `before` that are changed or gone in `after`, and with `madeAllowed` unset
// the files made.
std::vector<std::string> Touched(const FileHashes& before, const FileHashes& after, bool madeAllowed)
{
    // ChangedFiles marks a deleted file by adding " (removed)" to its name, so such a name is not
    // found in before and needs a test of its own. With madeAllowed set, a new ".ldk" is dropped
    // from the list, while a changed or removed ".geo" stays in.
    std::vector<std::string> touched;
    for (const std::string& path : orva::test::ChangedFiles(before, after))
        if (!madeAllowed || before.count(path) || path.ends_with(" (removed)"))
            touched.push_back(path);
    return touched;
}

// The test framework takes only letters, digits and underscores in a parameter's name, and no name
// twice. "the case's Delete" becomes "TheCaseSDelete": each other character is dropped and the
// next letter is made a capital. Two ways that differ only in punctuation or capitals at a word's
// start would clash.
std::string TestName(const char* way)
{
    std::string name;
    bool upper = true;
    for (const char* c = way; *c; ++c) {
        if (!std::isalnum(static_cast<unsigned char>(*c))) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return name;
}

class EnterAtAQuestionThatDeletes : public DeleteQuestionsRoad, public testing::WithParamInterface<std::size_t> {};

}

TEST(DeleteQuestionsTable, EveryYesNoQuestionOfTheProgramIsARowAndADeletingOneHasNoAsItsDefault)
{
    const std::vector<Call> calls = YesNoCalls(orva::test::SourceDir());
    // The key is the row's address in kRows, so two rows with equal words would still be counted
    // apart.
    std::map<const Row*, int> found;
    for (const Call& call : calls) {
        const std::string where = call.file + ":" + std::to_string(call.line) + " in " + call.function + ": " +
                                  call.statement.substr(0, 160);
        const std::vector<const Row*> rows = RowsOf(call);
        // The failure is added and the loop goes on, so that one run names all the questions that
        // need a row and not just the first.
        if (rows.size() != 1) {
            ADD_FAILURE() << where << (rows.empty() ? "\n  is in no row of the table" : "\n  is in several rows");
            continue;
        }
        ++found[rows[0]];
        // The call must go through the helper itself. A deleting question asked through a wrapper
        // fails here too, because a wrapper's default button cannot be told from its call.
        if (rows[0]->yes == Yes::Deletes) {
            EXPECT_EQ(call.asked, Asked::NoDefault) << where << "\n  deletes, and Enter would answer Yes";
        } else {
            EXPECT_NE(call.asked, Asked::NoDefault) << where << "\n  only goes on, and Enter would answer No";
        }
    }
    // A row that no call was counted for gets 0 from the map and fails, so the table does not keep
    // questions that have gone from the sources.
    for (const Row& row : kRows)
        EXPECT_GT(found[&row], 0) << row.file << ", \"" << row.phrase << "\": no such question in the sources";
}

TEST_P(EnterAtAQuestionThatDeletes, ChangesNoFileAndNothingShown)
{
    const Row& row = *DeletingRows()[GetParam()];
    const Way way = WayTo(row.way);
    ASSERT_TRUE(way.raise) << row.way << ": the road knows no way to the question";
    Step(std::string(row.way) + ": set up", way.prepare);
    Step("the question raised and answered with Enter", [&] {
        // What was told during the set-up is forgotten here, so that the calls looked at in the
        // end come from raising the question alone. The files are hashed after the set-up for the
        // same reason.
        seams.messageBox.Clear();
        const FileHashes before = Files();
        const std::string shown = way.state();
        const std::vector<SeenBox> seen = Answering(BoxAnswer::Enter, way.raise);
        std::string boxes;
        for (const SeenBox& box : seen)
            boxes += "\n" + orva::Narrow(box.message);
        // Exactly one box: none means that the way no longer reaches the question, and a second
        // means that Enter led on to something else. The messages seen are printed with the
        // failure.
        ASSERT_EQ(seen.size(), 1u) << "boxes:" << boxes;
        EXPECT_EQ(seen[0].message.rfind(way.asks, 0), 0u) << orva::Narrow(seen[0].message);
        EXPECT_EQ(Touched(before, Files(), way.makesFiles), std::vector<std::string>{});
        EXPECT_EQ(way.state(), shown);
        for (const auto& call : seams.messageBox.Calls())
            ADD_FAILURE() << "told besides: " << orva::Narrow(call.text);
    });
}

// The parameter is an index from 0 up to the number of deleting rows, so a new deleting row gets
// its test without any change here. The name comes from the row's way.
INSTANTIATE_TEST_SUITE_P(EveryDeletingRow, EnterAtAQuestionThatDeletes,
                         testing::Range<std::size_t>(0, DeletingRows().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return TestName(DeletingRows()[info.param]->way);
                         });

// The counterpart of the Enter tests: here the question is answered with Yes and the deletion does
// happen. The second step works on the window as the first leaves it, so their order matters.
TEST_F(DeleteQuestionsRoad, TheOnlyCaseDeletedFromTheFileViewIsShownAsTheProgramMakesItAgain)
{
    Step("Case-1's Delete in the File View, answered with a click on Yes", [&] {
        const std::vector<SeenBox> seen = Answering(BoxAnswer::Yes, [&] {
            PickCase(1);
            Command(kCaseDelete);
        });
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].message, L"Are you sure you want to delete Case-1?");
        // Both checks are needed: the run's result is gone, which shows that the folder was really
        // emptied, and yet the case's geometry is there, which shows that it was made again.
        EXPECT_FALSE(fs::exists(RunResult())) << "the case's run went with it";
        EXPECT_TRUE(fs::is_regular_file(CaseFile(".geo"))) << "made again from the project's geometry";
    });
    Step("the File View shows the Case-1 on disk, as it does when the project is opened again", [&] {
        orva::ITreeControl& tree = FileView().Control();
        const orva::TreeItem simulation = orva::test::FindTreeItem(tree, L"Simulation");
        ASSERT_NE(simulation, orva::kTreeNone);
        EXPECT_EQ(orva::test::TreeChildren(tree, simulation), std::vector<std::wstring>{L"Case-1"});
        const orva::TreeItem mesh = orva::test::FindTreeItem(tree, L"Mesh", orva::test::FindTreeItem(tree, L"Case-1"));
        ASSERT_NE(mesh, orva::kTreeNone);
        ClickTreeLabel(FileView(), mesh);  // the user's click on it loads the case's mesh
        EXPECT_EQ(view->Global().m_geometryLoaded, 1);
        EXPECT_EQ(view->Global().m_caseName, L"Case-1");
        // The texts are taken before the project is opened again, because opening fills the tree
        // anew. Equal lists mean that the tree after the deletion already showed what is on disk.
        const std::vector<std::wstring> shown = FileViewTexts();
        ASSERT_TRUE(OpenThroughTheDocument(ExampleKey() + L".geo"));
        EXPECT_EQ(shown, FileViewTexts());
    });
}
