/*
 * Opens project files through the document and checks what becomes of the path, the file on disk,
 * the messages and the shared global state. The fixture writes its files into a temporary folder,
 * replaces the geometry check by one that records the stem it is given and returns a chosen
 * result, and scripts the message boxes. A test therefore sets checkResult and queues its answers
 * before it opens a file, and reads the recorded calls afterwards. The last tests work without the
 * fixture, on the recent file list with its settings store and on the About box.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/stattext.h>

#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "platform/settings.h"
#include "shell/about_dlg.h"
#include "shell/orva_gui_doc.h"
#include "shell/recent_file_list.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/shown_text.h"
#include "tests/ui/ui_test_support.h"

namespace {

// The smallest geometry file that reads whole: one node.
const std::string kOneNodeGeo = "1\t1\r\n0 0 5 1 0 0.03\r\n";

// Members are built in this order and destroyed in reverse, so the folder, the scripted message
// boxes and the shared state are there before the document and outlive it.
class DocumentTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The check is set on the class, not on one document, and captures this; TearDown has to
        // take it away before the fixture is gone.
        CORVA_GUIDoc::SetGeometryCheck([this](const std::wstring& stem) {
            checked.push_back(stem);
            return checkResult;
        });
    }
    void TearDown() override { CORVA_GUIDoc::SetGeometryCheck(nullptr); }

    // Only names a file in the folder, without creating it; Make writes one and returns its path
    // in the same form, so the two can be compared.
    std::wstring Path(const std::string& name) { return orva::Widen(folder / name); }
    std::wstring Make(const std::string& name, const std::string& content = kOneNodeGeo)
    {
        return orva::Widen(folder.WriteFile(name, content));
    }
    bool Exists(const std::string& name) { return orva::PathExists(folder / name); }
    // Needs at least one recorded message, as back() of an empty list is undefined; assert the
    // count first where a message might be missing.
    const orva::ScriptedMessageBox::Call& LastMessage() { return seams.messageBox.Calls().back(); }

    orva::test::TempFolder folder;
    orva::ScopedScriptedSeams seams;
    CGlobalDataOwner global;
    CORVA_GUIDoc document;
    std::vector<std::wstring> checked;
    int checkResult = 1;
};

}

TEST(DocumentNamesTest, BlanksBecomeOneUnderscore)
{
    // A run of blanks, tabs included, becomes one underscore and blanks at either end are dropped,
    // so a name of blanks alone comes out empty.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"my river", L"my_river"},
        {L"my  river ", L"my_river"},
        {L"  upper   reach  2", L"upper_reach_2"},
        {L"river", L"river"},
        {L"a\tb", L"a_b"},
        {L"   ", L""},
    };
    for (const auto& [name, joined] : cases)
        EXPECT_EQ(CORVA_GUIDoc::JoinBlanks(name), joined) << name;
}

TEST_F(DocumentTest, GeometryFileGivesTheProjectKeyAndIsChecked)
{
    // Set to 1 so that the reset made by a successful open can be seen as 0 below.
    global->m_geometryLoaded = 1;
    const std::wstring path = Make("river.geo");
    EXPECT_TRUE(document.OnOpenDocument(path));
    EXPECT_EQ(global->m_projectKey, Path("river"));
    EXPECT_EQ(global->m_geometryLoaded, 0);  // the shared state was reset
    ASSERT_EQ(checked.size(), 1u);
    // The check gets the full path without its extension, the same string as the project key.
    EXPECT_EQ(checked[0], Path("river"));
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    checkResult = 0;  // the checker refuses (after its own message)
    EXPECT_FALSE(document.OnOpenDocument(path));
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

TEST_F(DocumentTest, BlanksAreJoinedAndTheFileMoved)
{
    // Two blanks inside the name and one before the dot: the stem "my  river " becomes "my_river",
    // and the extension is put back after it.
    const std::wstring path = Make("my  river .geo");
    EXPECT_TRUE(document.OnOpenDocument(path));
    EXPECT_EQ(global->m_projectKey, Path("my_river"));
    EXPECT_FALSE(Exists("my  river .geo"));
    EXPECT_EQ(folder.ReadFile("my_river.geo"), kOneNodeGeo);
    EXPECT_EQ(checked, std::vector<std::wstring>{Path("my_river")});
    EXPECT_EQ(document.GetPathName(), Path("my_river.geo"));

    // A ".lof" keeps its extension and is taken without a check.
    checked.clear();
    // An empty file is enough here, which a geometry file would not be. The new name keeps the
    // mixed case of the extension.
    EXPECT_TRUE(document.OnOpenDocument(Make("upper reach.Lof", "")));
    EXPECT_EQ(global->m_projectKey, Path("upper_reach"));
    EXPECT_TRUE(Exists("upper_reach.Lof"));
    EXPECT_FALSE(Exists("upper reach.Lof"));
    EXPECT_TRUE(checked.empty());
}

TEST_F(DocumentTest, ExistingTargetOfTheRenameIsNeverOverwritten)
{
    // The two files differ in content, so that the reads below show neither was replaced or moved.
    const std::wstring path = Make("my river.geo", "new");
    Make("my_river.geo", "existing project");
    EXPECT_FALSE(document.OnOpenDocument(path));
    EXPECT_EQ(folder.ReadFile("my_river.geo"), "existing project");
    EXPECT_EQ(folder.ReadFile("my river.geo"), "new");
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(LastMessage().caption, L"ORVA_GUI-New Case Open Error");
    EXPECT_NE(LastMessage().text.find(Path("my_river.geo")), std::wstring::npos);
    EXPECT_TRUE(checked.empty());
}

TEST_F(DocumentTest, OtherExtensionsAreRefusedAndLeftAlone)
{
    // The last name has no dot, so "geo" is a file name and not an extension.
    for (const char* name : {"my notes.txt", "grid.asc", "geo"}) {
        seams.messageBox.Clear();
        const std::wstring path = Make(name, "text");
        EXPECT_FALSE(document.OnOpenDocument(path)) << name;
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u) << name;
        EXPECT_EQ(LastMessage().text, L"Can only open file with .geo or .lof extension!");
        EXPECT_EQ(LastMessage().caption, L"ORVA_GUI-New Case Open Error");
        EXPECT_EQ(LastMessage().icon, orva::MessageIcon::Warning);
        // Read under its old name: the extension is refused before blanks are joined, so "my
        // notes.txt" is not renamed.
        EXPECT_EQ(folder.ReadFile(name), "text");
    }
    EXPECT_TRUE(checked.empty());
    // Upper and mixed case extensions are accepted.
    EXPECT_TRUE(document.OnOpenDocument(Make("RIVER.GEO")));
    EXPECT_TRUE(document.OnOpenDocument(Make("reach.Lof")));
}

TEST_F(DocumentTest, CaseFolderAsksForTheParentProject)
{
    // The parent project of river_Case-2/river.geo is river.geo one folder up, which has to exist
    // for the switch to succeed.
    const std::wstring inCase = Make("river_Case-2/river.geo");
    Make("river.geo");

    // The answer is queued first, since the question is asked and answered inside OnOpenDocument.
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    EXPECT_TRUE(document.OnOpenDocument(inCase));
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(LastMessage().text,
              L"Cannot open Geo file in Case directory! \nDo you want to switch to the parent directory?");
    EXPECT_EQ(LastMessage().caption, L"ORVA-GUI-Question");
    EXPECT_EQ(LastMessage().icon, orva::MessageIcon::Question);
    EXPECT_EQ(LastMessage().buttons, orva::MessageButtons::YesNo);
    EXPECT_EQ(global->m_projectKey, Path("river"));
    EXPECT_EQ(checked, std::vector<std::wstring>{Path("river")});

    // No: an empty project, reported as success.
    checked.clear();
    global->m_projectKey = L"before";
    seams.messageBox.QueueAnswer(orva::kAnswerNo);
    // Success here does not mean that a project is open; a caller can tell only by the empty key.
    EXPECT_TRUE(document.OnOpenDocument(inCase));
    EXPECT_EQ(global->m_projectKey, L"");  // reset with the shared state
    EXPECT_TRUE(checked.empty());

    // Yes, but the parent geometry fails its check.
    checkResult = 0;
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    // The parent's file goes through the same check as one opened directly, so a refusal there
    // makes the whole open fail.
    EXPECT_FALSE(document.OnOpenDocument(inCase));
}

TEST_F(DocumentTest, AFailedOpenLeavesTheSharedStateAsItWas)
{
    const struct {
        const char* what;
        const char* name;
        std::string content;
        int check;
        CORVA_GUIDoc::OpenFailure failure;
        const wchar_t* message;  // start of the one message shown, if any
    } rows[] = {
        {"text where a number belongs", "bad.geo", "2 1\n0 0 5 1 0 0.03\n1 0 5 x 0 0.03\n", 1,
         CORVA_GUIDoc::OpenFailure::Unreadable, L"Invalid geometry file (.geo) !\n"},
        {"cut inside its node lines", "cut.geo", "3 1\n0 0 5 1 0 0.03\n", 1, CORVA_GUIDoc::OpenFailure::Unreadable,
         L"Invalid geometry file (.geo) !\n"},
        {"refused by the check", "checked.geo", kOneNodeGeo, 0, CORVA_GUIDoc::OpenFailure::Refused, nullptr},
        {"another extension", "notes.txt", kOneNodeGeo, 1, CORVA_GUIDoc::OpenFailure::Refused,
         L"Can only open file with .geo or .lof extension!"},
        {"missing", "gone.geo", "", 1, CORVA_GUIDoc::OpenFailure::Refused, L"Failed to open document."},
    };
    for (const auto& row : rows) {
        // Every field gets a value that a reset would change, and gets it anew for each row, so a
        // row cannot pass on what an earlier one left.
        global->m_projectKey = L"/data/open/river";
        global->m_geometryLoaded = 1;
        global->m_meshLayoutKind = 5;
        global->m_levelCount = 4;
        global->m_caseName = L"Case-3";
        // Empty content stands for a file that is not there: only its path is formed and nothing
        // is written.
        const std::wstring path = row.content.empty() ? Path(row.name) : Make(row.name, row.content);
        checkResult = row.check;
        seams.messageBox.Clear();
        EXPECT_FALSE(document.OnOpenDocument(path)) << row.what;
        EXPECT_EQ(document.LastFailure(), row.failure) << row.what;
        EXPECT_EQ(global->m_projectKey, L"/data/open/river") << row.what;
        EXPECT_EQ(global->m_geometryLoaded, 1) << row.what;
        EXPECT_EQ(global->m_meshLayoutKind, 5) << row.what;
        EXPECT_EQ(global->m_levelCount, 4) << row.what;
        EXPECT_EQ(global->m_caseName, L"Case-3") << row.what;
        // A null message skips this check; it belongs to the row refused by the geometry check,
        // which is left to show its own.
        if (row.message) {
            ASSERT_EQ(seams.messageBox.Calls().size(), 1u) << row.what;
            // rfind from position 0 can match only at the start, so this asks whether the text
            // begins with the row's message.
            EXPECT_EQ(LastMessage().text.rfind(row.message, 0), 0u) << row.what;
        }
    }
    // The read's message names the file the user chose.
    EXPECT_FALSE(document.OnOpenDocument(Make("bad.geo", "2 1\n0 0 5 1 0 0.03\n1 0 5 x 0 0.03\n")));
    EXPECT_EQ(LastMessage().text, L"Invalid geometry file (.geo) !\n" + Path("bad.geo") +
                                      L"\nLine 3: node 2 of 2: a value is not a number.");
    // The good file follows the failures on the same document, and checkResult is still 1 from the
    // last row. It must clear LastFailure and, unlike them, reset the loaded flag.
    EXPECT_TRUE(document.OnOpenDocument(Make("good.geo")));
    EXPECT_EQ(document.LastFailure(), CORVA_GUIDoc::OpenFailure::None);
    EXPECT_EQ(global->m_projectKey, Path("good"));
    EXPECT_EQ(global->m_geometryLoaded, 0);
}

TEST_F(DocumentTest, TheCommandLineFileEndsTheProgramOnlyWhenItIsRefused)
{
    // The files are written while this table is built, before the first row runs. A refused file
    // ends the program; one that cannot be read lets it go on without a file, as if none had been
    // named.
    const struct {
        const char* what;
        std::vector<std::wstring> arguments;
        int check;
        bool goesOn, withFile;
        std::wstring key;
    } rows[] = {
        {"no file", {}, 1, true, false, L"before"},
        {"a file that reads", {Make("river.geo")}, 1, true, true, Path("river")},
        {"refused by the check", {Make("river.geo")}, 0, false, false, L"before"},
        {"another extension", {Make("river.txt")}, 1, false, false, L"before"},
        {"unreadable", {Make("bad.geo", "2 1\n0 0 5 1 0 0.03\n")}, 1, true, false, L"before"},
    };
    // The shared state is only given a key by a file that opens; at start-up it has none.
    for (const auto& row : rows) {
        global->m_projectKey = L"before";
        checkResult = row.check;
        // Starts as the opposite of what is expected, so the row passes only if OpenAtStartup sets
        // it in every case.
        bool withFile = !row.withFile;
        EXPECT_EQ(document.OpenAtStartup(row.arguments, withFile), row.goesOn) << row.what;
        EXPECT_EQ(withFile, row.withFile) << row.what;
        EXPECT_EQ(global->m_projectKey, row.key) << row.what;
    }
}

TEST_F(DocumentTest, ARelativePathIsMadeAbsoluteAtOnce)
{
    // Started in the project's parent folder with "ORVA_GUI_64 p3d/tank.geo".
    Make("p3d/tank.geo");
    // The current folder belongs to the whole process. It is put back before the first ASSERT,
    // which would leave the test early and let later tests run in the temporary folder.
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    bool withFile = false;
    const bool opened = document.OpenAtStartup({L"p3d/tank.geo"}, withFile);
    // Copied now, because the second open below sets both again.
    const std::wstring key = global->m_projectKey, name = document.GetPathName();
    // A roundabout spelling of the same file, which must come down to the same absolute key,
    // without its dots.
    const bool reopened = document.OnOpenDocument(L"./p3d/../p3d/tank.geo");
    std::filesystem::current_path(started);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(withFile);
    EXPECT_EQ(key, Path("p3d/tank"));
    EXPECT_EQ(name, Path("p3d/tank.geo"));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(global->m_projectKey, Path("p3d/tank"));
    ASSERT_EQ(checked.size(), 2u);
    EXPECT_EQ(checked[1], Path("p3d/tank"));
}

TEST_F(DocumentTest, MissingFileIsNotOpened)
{
    EXPECT_FALSE(document.OnOpenDocument(Path("gone.geo")));
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_TRUE(checked.empty());
    // A failed open does not keep the document from starting a new one.
    EXPECT_TRUE(document.OnNewDocument());
}

TEST_F(DocumentTest, WithoutTheLoadHubAGeometryFilePassesWhenItExists)
{
    // Takes away the check that SetUp installed; with none set, a readable geometry file opens.
    CORVA_GUIDoc::SetGeometryCheck(nullptr);
    EXPECT_TRUE(document.OnOpenDocument(Make("plain.geo")));
}

TEST(RecentFileListTest, FourEntriesKeptInTheSettingsStore)
{
    orva::test::TempFolder folder;
    orva::SettingsStore store(folder / "settings.ini");
    // Only a pointer is handed over, so each store must stay alive while it is the current one;
    // the pointer is cleared at the end, before the stores go out of scope.
    orva::SetSettingsStore(&store);
    {
        // Six additions of five paths into four places: after e the list is e, d, c, b, with a
        // dropped. Adding c again moves it to the front instead of repeating it, which gives c, e,
        // d, b.
        CRecentFileList list;
        for (const wchar_t* path : {L"/p/a.geo", L"/p/b.geo", L"/p/c.geo", L"/p/d.geo", L"/p/e.geo", L"/p/c.geo"})
            list.Add(path);
        ASSERT_EQ(list.Count(), 4);
        EXPECT_EQ(list.Path(0), L"/p/c.geo");
        EXPECT_EQ(list.Path(1), L"/p/e.geo");
        EXPECT_EQ(list.Path(3), L"/p/b.geo");
    }
    // A second store reads the file from disk, which shows that the list was written without the
    // test saving it.
    orva::SettingsStore reread(store.FilePath());
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetString("Local AppWizard-Generated Applications/Recent File List/File1"), "/p/c.geo");
    orva::SetSettingsStore(&reread);
    {
        CRecentFileList list;
        list.Load();
        ASSERT_EQ(list.Count(), 4);
        EXPECT_EQ(list.Path(0), L"/p/c.geo");
        EXPECT_EQ(list.Path(3), L"/p/b.geo");
        EXPECT_EQ(list.History().GetBaseId(), CRecentFileList::kFirstCommand);
        list.Remove(0);
        // Three entries are left, e, d and b, so the key of the fourth must go from the store too
        // and not keep a stale path.
        EXPECT_FALSE(reread.Has(CRecentFileList::Key(3)));
        EXPECT_EQ(reread.GetString(CRecentFileList::Key(0)), "/p/e.geo");

        wxMenu menu;
        list.History().UseMenu(&menu);
        // UseMenu only attaches the menu; the entries loaded before are put into it here. The
        // third one has the id kFirstCommand + 2.
        list.History().AddFilesToMenu();
        EXPECT_NE(menu.FindItem(CRecentFileList::kFirstCommand), nullptr);
        EXPECT_NE(menu.FindItem(CRecentFileList::kFirstCommand + 2), nullptr);
        // The menu is declared after the list and so destroyed before it; detaching it keeps the
        // history from holding a pointer to a dead menu.
        list.History().RemoveMenu(&menu);
    }
    // A store that cannot be written is reported with its file and the system's reason.
    orva::ScopedScriptedSeams seams;
    // "plain" is an ordinary file used as if it were a folder, so the store's file cannot be
    // created beneath it and the system answers "Not a directory".
    orva::SettingsStore unwritable(folder.WriteFile("plain", "x") + "/settings.ini");
    orva::SetSettingsStore(&unwritable);
    {
        CRecentFileList list;
        list.Add(L"/p/a.geo");
    }
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"The list of recent files cannot be saved.\n" +
                                                    orva::Widen(unwritable.FilePath()) + L": Not a directory");
    orva::SetSettingsStore(nullptr);
}

TEST(AboutBoxTest, CaptionTextAndOk)
{
    CAboutDlg dialog(nullptr);
    EXPECT_EQ(dialog.GetTitle(), "About ORVA_GUI");
    EXPECT_NE(dialog.FindWindow(wxID_OK), nullptr);
    EXPECT_NE(dialog.FindWindow(411), nullptr);
    auto* text = dynamic_cast<wxStaticText*>(dialog.FindWindow(wxID_STATIC));
    ASSERT_NE(text, nullptr);
    // Only the start is compared, so the test holds for any version number that follows.
    EXPECT_TRUE(orva::test::ShowsText(text->GetLabelText(), L"ORVA_GUI (64-bit) Version", orva::test::TextMatch::Start));
    // ShowModal does not return until the dialog is ended, so the end is queued beforehand and
    // runs once the modal loop handles events.
    wxTheApp->CallAfter([&dialog] { dialog.EndModal(wxID_OK); });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
}
