// Every command of the main frame's menus and tool bars and of the File View's case menu, run
// with an edit of the values in force (the whole domain's bed roughness doubled) on the
// example case, in 2D and made 3D: a command that writes the case's mesh, or reads the case
// in place of the edit, asks about the edit before any file of the case changes, and Cancel
// leaves the case's mesh files byte for byte and the edit in force and undoable. Where the
// mesh writer is reached only through a command's dialogs, the user goes on through them; the
// writer's own seam tells which commands reached it.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/timer.h>

#include "boundary/input_value_model.h"
#include "datastore/case_data.h"
#include "datastore/scalar_field.h"
#include "platform/data_exchange.h"
#include "platform/dialog_seam.h"
#include "platform/scripted_seams.h"
#include "render/view/vertical_distribution_model.h"
#include "shell/ui_resources.h"
#include "tests/support/folder_hashes.h"
#include "tests/ui/example_view.h"
#include "tests/ui/frame_commands.h"
#include "tools/edit_commit.h"

namespace {

constexpr int kUndo = 32897, kRestorePreviousUndo = 32925, kWholeDomain = 33036, kSaveAsGeometryFile = 33010,
              kVerticalDistribution = 33085, kModel2D = 33068, kModel3D = 33087, kCaseMenu = 229;
constexpr int kModelKinds[] = {33068, 33069, 33102, 33070, 33071, 33123};
const wchar_t kRoughness[] = L"Bed Roughness";

// What the walk leaves out, with why.
const std::map<int, const char*> kNotWalked = {
    {kUndo, "the edit's own Undo, which the walk runs after every command"},
    {kRestorePreviousUndo, "the edit's own Restore, which the walk runs after every command"},
    {57607, "Print: the system's print dialog; it writes no file"},
    {57608, "Print Direct: the system's printer; it writes no file"},
    {57609, "Print Preview: a window of its own; it writes no file"},
};

// The questions a user answers Yes to go on to a command's write (each one before the
// question about the edits, which comes where the case's mesh is written).
const wchar_t* const kGoOn[] = {L"The vertical distribution file "};

// The walk's user of the program's boxes: the question about the edits (a box of the edits'
// caption) is answered Cancel, or No where it has none, after `atEditQuestion` looked at the
// case's files; a question of kGoOn Yes; every other box its non-destructive answer.
class WalkUser : public orva::IMessageBox {
public:
    int Show(const std::wstring& text, const std::wstring& caption, orva::MessageIcon, orva::MessageButtons buttons) override
    {
        using B = orva::MessageButtons;
        const bool hasCancel = buttons == B::OkCancel || buttons == B::YesNoCancel || buttons == B::RetryCancel ||
                               buttons == B::YesNoCancelDefaultNo || buttons == B::YesNoCancelDefaultCancel;
        if (caption == edit_commit::kCaption) {
            editQuestions.push_back(text);
            if (atEditQuestion)
                atEditQuestion();
            return hasCancel ? orva::kAnswerCancel : orva::kAnswerNo;
        }
        for (const wchar_t* goOn : kGoOn)
            if (text.rfind(goOn, 0) == 0)
                return orva::kAnswerYes;
        if (buttons == B::Ok)
            return orva::kAnswerOk;
        return hasCancel ? orva::kAnswerCancel : orva::kAnswerNo;
    }

    std::vector<std::wstring> editQuestions;
    std::function<void()> atEditQuestion;
};

// A save chooser for a mesh file answers with the case's own mesh; every other is cancelled.
class WalkChooser : public orva::IFileChooser {
public:
    bool Choose(const orva::FileChooserRequest& request, std::vector<std::wstring>& paths) override
    {
        if (!request.save || request.filter.find(L"*.geo") == std::wstring::npos)
            return false;
        paths = {caseMesh};
        return true;
    }
    bool ChooseFolder(const std::wstring&, const std::wstring&, std::wstring&) override { return false; }

    std::wstring caseMesh;
};

// A window a command opens as its own modal run (not through the dialog seam the walk
// scripts) is closed with Cancel as soon as it shows; `closed` names each.
class ModalCloser : public wxTimer {
public:
    ModalCloser() { Start(50); }
    ~ModalCloser() override { Stop(); }
    void Notify() override
    {
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<wxDialog*>(top); dialog && dialog->IsModal()) {
                closed.push_back(dialog->GetTitle().utf8_string());
                dialog->EndModal(wxID_CANCEL);
            }
    }
    std::vector<std::string> closed;
};

// A way through a command's dialogs: `run` gives the command while the user's scripts stand.
using Way = std::function<void(const std::function<void()>& run)>;

class CaseMeshWritesTest : public ExampleViewTest {
protected:
    void SetUp() override
    {
        ExampleViewTest::SetUp();
        if (HasFatalFailure())
            return;
        ViewServices().inputVerticalLayerCount = [](CORVA_GUIView&, double& value) {
            value = 2;
            return true;
        };
        chooser.caseMesh = orva::Widen(CaseFile(".geo"));
        previousBox = orva::Seams().messageBox;
        previousChooser = orva::Seams().fileChooser;
        orva::Seams().fileChooser = &chooser;
    }
    void TearDown() override
    {
        orva::Seams().messageBox = previousBox;
        orva::Seams().fileChooser = previousChooser;
        ExampleViewTest::TearDown();
    }

    std::string CaseFolder() const { return folder / "river_reach/river_reach_Case-1"; }
    orva::test::FileHashes CaseFiles() const { return orva::test::HashFilesUnder(CaseFolder()); }
    // The case's mesh as its files hold it: the mesh file and a 3D case's level files.
    std::map<std::string, std::string> MeshFiles() const
    {
        std::map<std::string, std::string> files;
        for (const char* extension : {".geo", ".fuz", ".given.fuz"})
            files[extension] = Read(extension);
        return files;
    }
    int LastNode() { return view->CaseManager()->m_mesh->GetNodeCount() - 1; }

    // The whole domain's bed roughness doubled, as the user doubles it.
    void DoubleTheRoughness()
    {
        ShowVariable(kRoughness);
        saved = Value(kRoughness, LastNode());
        orva::ScriptedDialog<CInputValueModel> user([](CInputValueModel& m) {
            m.m_operator = 2;
            m.m_value = 2;
            return orva::kDialogOk;
        });
        Command(kWholeDomain);
        ASSERT_EQ(user.Runs(), 1);
        ASSERT_EQ(Value(kRoughness, LastNode()), 2 * saved);
    }
    // The seam of the case's mesh writer, recording each time it is reached.
    void WatchTheWriter()
    {
        CFFOrva2d_eem* manager = view->CaseManager();
        ASSERT_TRUE(manager->m_settleUnsavedEdits) << "the view installs the writer's question";
        manager->m_settleUnsavedEdits = [this, installed = manager->m_settleUnsavedEdits] {
            ++writerReached;
            return installed();
        };
    }

    // One command run with the edit in force, through `way` when it has one: its question
    // before any change of the case's files, Cancel leaving the mesh files and the edit.
    void Walk(int id, const std::string& label, const Way& way)
    {
        SCOPED_TRACE("command " + std::to_string(id) + " \"" + label + "\"");
        const int kind = view->Global().m_modelKind;
        ASSERT_EQ(Value(kRoughness, LastNode()), 2 * saved) << "the edit is in force";
        if (!UserCanChoose(id))
            return;
        const orva::test::FileHashes before = CaseFiles();
        const std::map<std::string, std::string> mesh = MeshFiles();
        WalkUser user;
        bool changedFirst = false;
        user.atEditQuestion = [&] {
            if (!changedFirst && CaseFiles() != before) {
                changedFirst = true;
                ADD_FAILURE() << "the case's files changed before the question: "
                              << testing::PrintToString(orva::test::ChangedFiles(before, CaseFiles()));
            }
        };
        orva::Seams().messageBox = &user;
        const int reachedBefore = writerReached;
        {
            ModalCloser closer;
            way([&] { Command(id); });
        }
        orva::test::PumpEvents(2);
        orva::Seams().messageBox = previousBox;

        const bool reached = writerReached > reachedBefore;
        if (reached) {
            writers.insert(id);
            EXPECT_FALSE(user.editQuestions.empty()) << "the writer was reached without the question";
        }
        if (!user.editQuestions.empty())
            asked.insert(id);
        for (const auto& [extension, bytes] : MeshFiles())
            EXPECT_TRUE(bytes == mesh.at(extension)) << "Cancel leaves the case's " << extension << " as it was";
        EXPECT_EQ(Value(kRoughness, LastNode()), 2 * saved) << "the edit is still shown";
        ASSERT_TRUE(UserCanChoose(kUndo)) << "the edit can be undone";
        Command(kUndo);
        EXPECT_EQ(Value(kRoughness, LastNode()), saved) << "Undo gives the saved roughness back";
        ASSERT_TRUE(UserCanChoose(kRestorePreviousUndo));
        Command(kRestorePreviousUndo);
        ASSERT_EQ(Value(kRoughness, LastNode()), 2 * saved);
        // A kind chosen in 2D changes only the case's ".model"; the walk goes on in its kind.
        if (view->Global().m_modelKind != kind && kind == 0)
            Command(kModel2D);
        ASSERT_EQ(view->Global().m_modelKind, kind);
    }

    // Every command of the frame and of the case menu, each through its way when it has one.
    void WalkEveryCommand(const std::multimap<int, Way>& ways)
    {
        std::map<int, std::string> commands = orva::test::FrameCommands(*frame);
        const std::unique_ptr<wxMenu> caseMenu(LoadMenuResource(kCaseMenu));
        ASSERT_NE(caseMenu, nullptr);
        orva::test::AddMenuCommands(*caseMenu, commands);
        ASSERT_GT(commands.size(), 200u);
        for (const auto& [id, label] : commands) {
            if (kNotWalked.count(id))
                continue;
            const auto [first, last] = ways.equal_range(id);
            if (first == last)
                Walk(id, label, [](const std::function<void()>& run) { run(); });
            for (auto way = first; way != last; ++way)
                Walk(id, label, way->second);
            if (HasFatalFailure())
                return;
        }
    }

    WalkChooser chooser;
    orva::IMessageBox* previousBox = nullptr;
    orva::IFileChooser* previousChooser = nullptr;
    double saved = 0;
    int writerReached = 0;
    std::set<int> asked, writers;
};

// "Create New Vertical Profile..." in the "Vertical Distribution" editor, with 3 layers.
void NewProfile(const std::function<void()>& run)
{
    orva::ScriptedDialog<CVerticalDistributionModel> editor([](CVerticalDistributionModel& m) {
        m.Initialise();
        orva::ScriptedControls controls;
        orva::LoadControls(m, controls);
        return m.OnCreateNewProfile(controls) ? orva::kDialogOk : orva::kDialogCancel;
    });
    orva::ScriptedDialog<CInputValueModel> layers([](CInputValueModel& m) {
        if (m.Caption() != CInputValueModel::kLayerCountCaption)
            return orva::kDialogCancel;
        m.m_value = 3;
        return orva::kDialogOk;
    });
    run();
    EXPECT_EQ(editor.Runs(), 1);
    EXPECT_EQ(layers.Runs(), 1);
}

// The levels stretched again ("Adjust Vertical Distribution", OK).
void Adjust(const std::function<void()>& run)
{
    orva::ScriptedDialog<CVerticalDistributionModel> editor([](CVerticalDistributionModel& m) {
        m.Initialise();
        orva::ScriptedControls controls;
        orva::LoadControls(m, controls);
        m.OnAdjust();
        return m.OnOK(controls) ? orva::kDialogOk : orva::kDialogCancel;
    });
    run();
    EXPECT_EQ(editor.Runs(), 1);
}

}

TEST_F(CaseMeshWritesTest, EveryCommandOfA3dCaseThatWritesOrReadsItsMeshAsksFirst)
{
    MakeThreeDimensional();
    DoubleTheRoughness();
    WatchTheWriter();
    WalkEveryCommand({{kVerticalDistribution, NewProfile}, {kVerticalDistribution, Adjust}});

    // The commands that write the case's mesh, found by the writer's seam.
    EXPECT_EQ(writers, (std::set<int>{kVerticalDistribution, kSaveAsGeometryFile}));
    // Every kind but the 3D one loads the case again without its levels.
    for (int kind : kModelKinds)
        EXPECT_TRUE(asked.count(kind)) << "leaving the 3D kind asks first: " << kind;
    EXPECT_TRUE(asked.count(32975)) << "the case menu's Load asks first";
}

TEST_F(CaseMeshWritesTest, EveryCommandOfA2dCaseThatWritesOrReadsItsMeshAsksFirst)
{
    DoubleTheRoughness();
    WatchTheWriter();
    WalkEveryCommand({});

    // The 3D kind writes the case's mesh with its new levels; Save as Geometry File, given the
    // case's own mesh file, writes it too.
    EXPECT_EQ(writers, (std::set<int>{kModel3D, kSaveAsGeometryFile}));
    EXPECT_TRUE(asked.count(32975)) << "the case menu's Load asks first";
}
