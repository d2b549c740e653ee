// The road of a desktop user who answers the program's questions and reads its messages
// with the keyboard and the mouse (this road runs on a display of its own with openbox),
// through the real frame and the program's own boxes: Escape and the title bar's close box
// never answer Yes; each question that deletes, replaces or closes leaves the same files
// whether it is answered No, with Escape or with the close box; a long message stays on
// the screen's work area, its text whole, scrolled inside the box when it is taller than
// the screen; Escape in the Probe window hides it as its close box does; and Escape and
// the close box close every dialog without a Cancel button without OK, and the print preview;
// Escape closes the vertical distribution editor as Cancel does after a surface was picked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <wx/combobox.h>
#include <wx/prntbase.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "datastore/node_string.h"
#include "playback/ui/result_choosers.h"
#include "probe/ui/probe_dialog.h"
#include "render/view/vertical_distribution_model.h"
#include "shell/dialog_base.h"
#include "shell/dlg_3d_vertical.h"
#include "shell/shell_dialogs.h"
#include "shell/tree_view_bar.h"
#include "tests/support/ascii_grid_files.h"
#include "tests/support/build_paths.h"
#include "tests/support/folder_hashes.h"
#include "tests/support/result_files.h"
#include "tests/ui/mesh_edit_steps.h"
#include "tests/ui/modal_user.h"
#include "tests/ui/resource_templates.h"
#include "tests/ui/roads/box_user.h"
#include "tests/ui/roads/dialog_user.h"
#include "tests/ui/roads/road_frame_sizes.h"
#include "tests/ui/roads/road_run.h"
#include "tests/ui/roads/run_road.h"
#include "tests/ui/shown_text.h"
#include "tools/calc_bed_change_model.h"

namespace fs = std::filesystem;
using orva::test::BoxAnswer;
using orva::test::SeenBox;

namespace {

constexpr int kDeleteNodeString = 32907, kCaseDelete = 32972, kNewProject = 57600, kSaveProject = 57603,
              kFloodKind = 33070, kImportDem = 33063, kAddILine = 32888, kProbe = 32966, kPanTool = 32772,
              kGenerateRectangularMesh = 33074, kTabularData = 32845, kSedimentHistoryFile = 32781;

// A question of the program that deletes, replaces, overwrites or closes.
struct Question {
    const char* name;
    std::wstring asks;  // how the question begins
    // What is set up before each answer, and the user's step that raises the question.
    std::function<void()> prepare, raise;
    // What the program shows of its state after the answer.
    std::function<std::string()> state;
};

// The road's steps that answer the program's real boxes.
template <class Base>
class BoxAnswerSteps : public Base {
protected:
    // The boxes `step` raised, each answered `answer`.
    static std::vector<SeenBox> Answering(BoxAnswer answer, const std::function<void()>& step)
    {
        orva::test::BoxUser user([answer](const SeenBox&) { return answer; });
        step();
        return user.seen;
    }
    // Every file the program may write in the road: the project's and the terrain's folders.
    orva::test::FileHashes Files() const
    {
        orva::test::FileHashes all;
        for (const char* under : {"river_reach", "terrain"})
            for (const auto& [name, hash] : orva::test::HashFilesUnder(this->folder / under))
                all[std::string(under) + "/" + name] = hash;
        return all;
    }
    // The question raised three times, answered with its No button, with Escape and with
    // its close box: the three leave the same files with the same contents, and the same state.
    void AskEachWay(const Question& q)
    {
        this->Step(std::string(q.name) + ": No, Escape and the close box leave the same files", [&] {
            // A No may write as well (a node-string release writes the strings left): the
            // other answers must leave what it left.
            orva::test::FileHashes afterNo;
            std::string stateAfterNo;
            for (BoxAnswer way : {BoxAnswer::No, BoxAnswer::Escape, BoxAnswer::CloseBox}) {
                q.prepare();
                const std::vector<SeenBox> seen = Answering(way, q.raise);
                ASSERT_EQ(seen.size(), 1u) << AnswerName(way);
                EXPECT_EQ(seen[0].message.rfind(q.asks, 0), 0u) << orva::Narrow(seen[0].message);
                const orva::test::FileHashes after = Files();
                const std::string state = q.state();
                if (way == BoxAnswer::No) {
                    afterNo = after;
                    stateAfterNo = state;
                    continue;
                }
                EXPECT_EQ(orva::test::ChangedFiles(afterNo, after), std::vector<std::string>{})
                    << AnswerName(way) << ": files unlike those after No";
                EXPECT_EQ(state, stateAfterNo) << AnswerName(way);
            }
        });
    }
};

class DesktopBoxesRoad : public BoxAnswerSteps<MeshEditSteps<RoadRunTest>> {
protected:
    void Maximise()
    {
        frame->Maximize(true);
        ASSERT_TRUE(orva::test::WaitForFrameSize(*view, [&] { return frame->IsMaximized(); }));
    }
    // Nothing open, in the flood model kind, as before a DEM import that makes a project.
    void CloseTheProjectForTheFloodKind()
    {
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // "Do you want to create a new project ?"
        // A project file changed meanwhile is kept, the case's edits are not saved.
        seams.messageBox.QueueAnswer(orva::kAnswerNo);
        seams.messageBox.QueueAnswer(orva::kAnswerNo);
        Command(kNewProject);
        std::string asked;
        for (const auto& call : seams.messageBox.Calls())
            asked += orva::Narrow(call.text) + "\n";
        ASSERT_EQ(view->Global().m_geometryLoaded, 0) << asked;
        Command(kFloodKind);
        ASSERT_EQ(view->Global().m_modelKind, 3);
        seams.messageBox.Clear();
    }
    std::string WriteGrid(const std::string& name)
    {
        const orva::test::AsciiGridHeader grid{12, 10, 0, 0, 10, -9999};
        return folder.WriteFile(name, orva::test::AsciiGridText(grid, [](int c, int r) { return 100.0 + c - 0.5 * r; }));
    }
    // The window, given the focus as a user gives it: clicked on its title bar when the
    // window manager did not focus it.
    static bool Activate(wxTopLevelWindow& window)
    {
        for (int k = 0; k < 300 && !window.IsActive(); ++k) {
            if (k % 100 == 20) {
                wxUIActionSimulator user;
                // On a label of the window, where a click does nothing but focus it.
                for (wxWindow* child : window.GetChildren())
                    if (dynamic_cast<wxStaticText*>(child) && child->IsShownOnScreen()) {
                        user.MouseMove(child->GetScreenRect().GetPosition() + wxPoint(2, 2));
                        user.MouseClick();
                        break;
                    }
            }
            orva::test::PumpEvents(1);
            wxMilliSleep(10);
        }
        return window.IsActive();
    }
    // A long message of the program on the work area of `area` (the screen: none), at the
    // frame maximised there: the history player's refusal after a grid-line edit, and the
    // parameter files a project of a long name could not write.
    void LongTextsStayOnTheWorkArea(const wxSize& area);
};

}

TEST_F(DesktopBoxesRoad, EscapeAndTheCloseBoxGiveEachKindOfBoxItsHarmlessAnswer)
{
    using B = orva::MessageButtons;
    struct Case {
        B buttons;
        BoxAnswer way;
        int answer;
    };
    const Case cases[] = {
        {B::Ok, BoxAnswer::Escape, orva::kAnswerOk},
        {B::Ok, BoxAnswer::CloseBox, orva::kAnswerOk},
        {B::Ok, BoxAnswer::Enter, orva::kAnswerOk},
        {B::OkCancel, BoxAnswer::Escape, orva::kAnswerCancel},
        {B::OkCancel, BoxAnswer::CloseBox, orva::kAnswerCancel},
        {B::OkCancel, BoxAnswer::Enter, orva::kAnswerOk},
        {B::OkCancel, BoxAnswer::Ok, orva::kAnswerOk},
        {B::YesNo, BoxAnswer::Escape, orva::kAnswerNo},
        {B::YesNo, BoxAnswer::CloseBox, orva::kAnswerNo},
        {B::YesNo, BoxAnswer::Enter, orva::kAnswerYes},
        {B::YesNo, BoxAnswer::Yes, orva::kAnswerYes},
        {B::YesNo, BoxAnswer::No, orva::kAnswerNo},
        {B::YesNoDefaultNo, BoxAnswer::Escape, orva::kAnswerNo},
        {B::YesNoDefaultNo, BoxAnswer::CloseBox, orva::kAnswerNo},
        {B::YesNoDefaultNo, BoxAnswer::Enter, orva::kAnswerNo},
        {B::YesNoDefaultNo, BoxAnswer::Yes, orva::kAnswerYes},
        {B::YesNoCancel, BoxAnswer::Escape, orva::kAnswerCancel},
        {B::YesNoCancel, BoxAnswer::CloseBox, orva::kAnswerCancel},
        {B::YesNoCancel, BoxAnswer::Enter, orva::kAnswerYes},
        {B::YesNoCancel, BoxAnswer::No, orva::kAnswerNo},
        {B::YesNoCancelDefaultNo, BoxAnswer::Escape, orva::kAnswerCancel},
        {B::YesNoCancelDefaultNo, BoxAnswer::CloseBox, orva::kAnswerCancel},
        {B::YesNoCancelDefaultNo, BoxAnswer::Enter, orva::kAnswerNo},
        {B::YesNoCancelDefaultNo, BoxAnswer::Yes, orva::kAnswerYes},
        {B::YesNoCancelDefaultCancel, BoxAnswer::Escape, orva::kAnswerCancel},
        {B::YesNoCancelDefaultCancel, BoxAnswer::CloseBox, orva::kAnswerCancel},
        {B::YesNoCancelDefaultCancel, BoxAnswer::Enter, orva::kAnswerCancel},
        {B::YesNoCancelDefaultCancel, BoxAnswer::No, orva::kAnswerNo},
        {B::RetryCancel, BoxAnswer::Escape, orva::kAnswerCancel},
        {B::RetryCancel, BoxAnswer::CloseBox, orva::kAnswerCancel},
        {B::RetryCancel, BoxAnswer::Enter, orva::kAnswerRetry},
        {B::RetryCancel, BoxAnswer::Ok, orva::kAnswerRetry},
    };
    Step("a box of each kind answered with each key, its close box and its buttons", [&] {
        for (const Case& c : cases) {
            int answer = 0;
            const std::vector<SeenBox> seen = Answering(c.way, [&] {
                answer = orva::ShowMessage(L"Do you want to go on?", L"ORVA-GUI-Question", orva::MessageIcon::Question,
                                           c.buttons);
            });
            EXPECT_EQ(seen.size(), 1u);
            EXPECT_EQ(answer, c.answer) << "buttons " << static_cast<int>(c.buttons) << ", answered with "
                                        << AnswerName(c.way);
        }
    });
}

TEST_F(DesktopBoxesRoad, EachQuestionThatDeletesReplacesOrClosesLeavesTheSameFilesAfterNoEscapeOrTheCloseBox)
{
    const std::string orva = orva::Narrow(ExampleKey()) + ".orva";
    const std::vector<Question> questions = {
        {"Delete Node String on the inlet", L"Are you sure you want to delete the selected node string?", [] {},
         [&] {
             Command(kDeleteNodeString);
             Click(10, 0);
             Command(kPan);
         },
         [&] { return "strings " + std::to_string(Manager().m_boundaryStrings->GetStringCount()); }},
        {"Delete of Case-1 from its menu", L"Are you sure you want to delete Case-1?", [] {},
         [&] {
             PickCase(1);
             Command(kCaseDelete);
         },
         [&] { return "case " + orva::Narrow(view->Global().m_caseName); }},
        {"Save Project File over a project file another instance saved", L"The project file ",
         [&] { std::ofstream(orva, std::ios::binary) << "<!-- saved by another instance -->\n"; },
         [&] { Command(kSaveProject); },
         [&] { return std::string(); }},
        {"File > New, which closes the project", L"Do you want to create a new project ?", [] {},
         [&] { Command(kNewProject); },
         [&] { return "geometry " + std::to_string(view->Global().m_geometryLoaded); }},
    };
    Step("an inlet across the reach's upstream end", [&] {
        MarkTheEndsAsBoundary();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // the boundary lines saved before the strings
        AddInletAcross(0);
        ASSERT_EQ(Manager().m_boundaryStrings->GetStringCount(), 1);
        seams.messageBox.Clear();
    });
    for (const Question& q : questions)
        AskEachWay(q);

    Step("nothing open in the flood model kind, a grid beside a geometry of its name", [&] {
        CloseTheProjectForTheFloodKind();
        WriteGrid("terrain/reach.asc");
        folder.WriteFile("terrain/reach.geo", "the user's own geometry\n");
    });
    const Question replace{"DEM import over a geometry of the grid's name",
                           L"The file\n" + orva::Widen(folder / "terrain/reach.geo") + L"\nalready exists.", [] {},
                           [&] {
                               seams.fileChooser.QueueResult({orva::Widen(folder / "terrain/reach.asc")});
                               Command(kImportDem);
                           },
                           [&] { return "geometry " + std::to_string(view->Global().m_geometryLoaded); }};
    AskEachWay(replace);
    EXPECT_EQ(folder.ReadFile("terrain/reach.geo"), "the user's own geometry\n");
}

class DesktopRunQuestionRoad : public BoxAnswerSteps<RunRoadTest> {};

TEST_F(DesktopRunQuestionRoad, ASecondRunWhileTheFirstRunsLeavesTheSameFilesAfterNoEscapeOrTheCloseBox)
{
    Step("an inlet and an outlet, the time, saved, and Run-1 started (the model waits)", [&] {
        const int I = Mesh().GetI(), J = Mesh().GetJ();
        MarkTheEndsAsBoundary();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // the boundary lines saved before the strings
        AddInletAcross(0);
        AddOutletWithLevel(I - 1, J - 1, 0, J - 1, "98.5");
        SetSimulationTime("600", "2");
        SaveIntoCase();
        ASSERT_NO_FATAL_FAILURE(StartTheModel(0, L"Run-1"));
        ASSERT_TRUE(LaunchStillRunning(CaseFolder()));
    });
    const std::string started = folder.ReadFile("river_reach/river_reach_Case-1/case");
    AskEachWay({"Run Simulation while Run-1 runs", L"The model run started last in this case is still running.", [] {},
                [&] { RunSimulation(0, L"Run-1"); },
                [&] { return std::to_string(LaunchStillRunning(CaseFolder())); }});
    EXPECT_EQ(folder.ReadFile("river_reach/river_reach_Case-1/case"), started) << "Run-1's control file";
}

TEST_F(DesktopBoxesRoad, EscapeAndTheCloseBoxCloseEveryDialogWithoutCancelWithoutOk)
{
    namespace r = orva::test::results;
    using orva::test::CloseWay;
    // A dialog of a template without Cancel, as the program opens it, and what the program
    // shows once the dialog was closed.
    struct Row {
        int templateId;
        std::string what;
        std::function<void()> prepare, open;
        std::function<std::string()> state;
        std::string expected;
    };
    int result = 0;
    const std::string cancelled = "result " + std::to_string(orva::kDialogCancel);
    bool threeD = false, dem = false;
    const std::vector<Row> rows = {
        {206, "Tabular Data, closed without its Exit (its OK)", [] {}, [&] { Command(kTabularData); },
         [] { return std::string(); }, ""},
        {203, "Bed Change in Volume, closed as by its OK", [] {},
         [&] {
             CCalcBedChangeModel volumes(12.5, -2.5, 500.0);
             result = orva::RunDialog(volumes);
         },
         [&] { return "result " + std::to_string(result); }, cancelled},
        {389, "the table launcher's template (the program shows no window of it)", [] {},
         [&] {
             CDialogBase launcher;
             ASSERT_TRUE(launcher.CreateFromResource(frame, 389));
             result = DialogResultFromWx(launcher.ShowModal());
         },
         [&] { return "result " + std::to_string(result); }, cancelled},
        {416, "Probe, hidden with the pan tool back", [] {}, [&] { Command(kProbe); },
         [&] {
             return "probe shown " + std::to_string(view->m_probeDialog && view->m_probeDialog->IsShown()) +
                    ", pan tool " + std::to_string(Checked(kPanTool));
         },
         "probe shown 0, pan tool 1"},
        {432, "Select Sediment History File of a 3D case with both histories, nothing loaded",
         [&] {
             if (threeD)
                 return;
             threeD = true;
             // The window the program's start installs for the choice (the road's frame is
             // made without the application).
             InstallPlaybackDialogs();
             MakeThreeDimensional();
             const r::NodeTypes nodes = MeshNodeTypes();
             r::LayerHistory suspended;
             suspended.layout = r::LayerLayout::SuspendedLoad;
             suspended.nodes = nodes;
             suspended.levels = 3;
             suspended.classes = std::max(view->Global().m_sizeClassCount, 1);
             suspended.value = [](int f, int c, int, int, int k) { return float(f + c + k); };
             r::WriteFrames(CaseFile(".sdm3d_his"), 2, [&](int f) { return suspended.Frame(f); });
             r::Sediment bedLoad;
             bedLoad.nodes = nodes;
             bedLoad.window = r::Window::Whole(nodes);
             bedLoad.mode = 3;
             bedLoad.classes = 2;
             r::WriteFrames(CaseFile(".sed"), 4, [&](int f) { return bedLoad.Frame(f); });
             Write(CaseFile(".bed"), r::BedFileText(nodes, 2, 3, {0.5, 0.5}));
         },
         [&] { Command(kSedimentHistoryFile); },
         [&] {
             const CGlobalData& g = view->Global();
             return "3D suspended load " + std::to_string(g.m_sediment3dResultState) + ", bed load " +
                    std::to_string(g.m_fractionResultState) + ", player " + std::to_string(view->HistoryPlayer() != nullptr);
         },
         "3D suspended load 0, bed load 0, player 0"},
        {399, "Mesh Generation on a DEM project, the area mode without a mesh",
         [&] {
             if (!dem) {
                 dem = true;
                 CloseTheProjectForTheFloodKind();
                 seams.fileChooser.QueueResult({orva::Widen(WriteGrid("terrain/reach.asc"))});
                 Command(kImportDem);
                 ASSERT_EQ(view->Global().m_geometryLoaded, 1);
             }
             Command(kPan);
         },
         [&] { Command(kGenerateRectangularMesh); },
         [&] {
             const CWHStructuredMesh& mesh = *view->CaseManager()->m_mesh;
             return "mode " + std::to_string(view->m_interactionMode) + ", mesh " + std::to_string(mesh.GetI()) +
                    " x " + std::to_string(mesh.GetJ());
         },
         "mode 50, mesh 2 x 2"},
    };
    Step("every dialog template without Cancel has its row", [&] {
        std::set<int> without, covered;
        for (const ResourceTemplate& t : ResourceTemplates(orva::test::SourceDir() + "/resources"))
            if (t.kind == "wxDialog" && !t.hasCancel)
                without.insert(wxAtoi(t.name));
        for (const Row& row : rows)
            covered.insert(row.templateId);
        EXPECT_EQ(covered, without);
    });
    for (const Row& row : rows)
        for (CloseWay way : {CloseWay::Escape, CloseWay::CloseBox})
            Step(std::to_string(row.templateId) + " " + row.what + ": " + orva::test::CloseWayName(way), [&] {
                row.prepare();
                ASSERT_FALSE(HasFatalFailure());
                const orva::test::FileHashes before = Files();
                orva::test::DialogUser user(row.templateId, way);
                row.open();
                EXPECT_TRUE(user.WaitUntilClosed()) << "dialog " << row.templateId << " shown: " << user.closed;
                EXPECT_NE(user.endedWith, wxID_OK) << "closed as by its OK";
                EXPECT_EQ(orva::test::ChangedFiles(before, Files()), std::vector<std::string>{});
                EXPECT_EQ(row.state(), row.expected);
            });
}

TEST_F(DesktopBoxesRoad, EscapeClosesThePrintPreviewAsItsCloseBoxDoes)
{
    using orva::test::CloseWay;
    constexpr int kPrintPreview = 57609;
    const auto preview = []() -> wxTopLevelWindow* {
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* shown = dynamic_cast<wxPreviewFrame*>(top); shown && shown->IsShownOnScreen())
                return shown;
        return nullptr;
    };
    // Each way twice over, so that each close is followed by an opening.
    for (CloseWay way : {CloseWay::Escape, CloseWay::CloseBox, CloseWay::Escape, CloseWay::CloseBox})
        Step(std::string("File > Print Preview, closed with ") + orva::test::CloseWayName(way), [&] {
            const orva::test::FileHashes before = Files();
            // The user's click that chooses the command (on the status bar, where a click
            // does nothing else): the window manager gives the focus to a window the program
            // opens after the user's last action.
            wxUIActionSimulator user;
            user.MouseMove(frame->GetStatusBar()->GetScreenRect().GetPosition() + wxPoint(20, 5));
            user.MouseClick();
            orva::test::PumpEvents(5);
            Command(kPrintPreview);
            // The frame takes no input while the preview is up: the preview has the keys,
            // without a click of the user's.
            bool active = false;
            for (int k = 0; k < 200 && !active; ++k) {
                orva::test::PumpEvents(1);
                wxMilliSleep(10);
                active = preview() && preview()->IsActive();
            }
            EXPECT_TRUE(active) << "the preview did not take the focus";
            {
                orva::test::DialogUser user(preview, "the print preview", way);
                EXPECT_TRUE(user.WaitUntilClosed()) << "shown: " << user.closed;
                EXPECT_EQ(user.closed, "Print Preview");
            }
            EXPECT_TRUE(frame->IsEnabled()) << "the frame takes the user's input again";
            EXPECT_EQ(orva::test::ChangedFiles(before, Files()), std::vector<std::string>{});
        });
}

TEST_F(DesktopBoxesRoad, EscapeClosesTheVerticalDistributionEditorAfterASurfaceIsPicked)
{
    using M = CVerticalDistributionModel;
    constexpr int kVerticalDistribution = 33085;
    Step("the example made 3D, the editor's window installed", [&] {
        MakeThreeDimensional();
        InstallShellDialogs();
    });
    const struct {
        const char* name;
        int tool;
    } tools[] = {{"Add Surface", M::kAddSurface}, {"Delete Surface", M::kDeleteSurface}};
    for (const auto& t : tools)
        Step(std::string("\"") + t.name + "\" clicked, a surface picked in the preview, then Escape", [&] {
            const orva::test::FileHashes before = Files();
            const int levels = view->Global().m_levelCount;
            int shown = 0, picked = -1;
            bool modalAfterEscape = true;
            orva::test::WorkNextModal<CDLG3DVertical>(
                [&](CDLG3DVertical& dialog) {
                    orva::test::WaitTillShownOnScreen(dialog);
                    ASSERT_TRUE(Activate(dialog)) << "the editor never took the focus";
                    wxUIActionSimulator user;
                    const auto clickAt = [&](const wxPoint& at) {
                        user.MouseMove(at);
                        user.MouseClick();
                        for (int k = 0; k < 10; ++k) {
                            orva::test::PumpEvents(1);
                            wxMilliSleep(10);
                        }
                    };
                    wxWindow* button = dialog.FindWindow(t.tool);
                    ASSERT_NE(button, nullptr);
                    clickAt(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
                    // Between the two lowest levels (Add Surface), on the lowest inner one
                    // (Delete Surface); the preview's places are the dialog's client pixels.
                    const std::vector<double> p = dialog.Model().PreviewLevels();
                    ASSERT_GE(p.size(), 3u);
                    const double y = t.tool == M::kAddSurface ? (p[0] + p[1]) / 2 : p[1];
                    const M::Box& box = dialog.Model().PreviewBox();
                    clickAt(dialog.ClientToScreen(wxPoint(box.x0 + box.width / 3, static_cast<int>(y))));
                    picked = dialog.Model().PickedIndex();
                    user.Char(WXK_ESCAPE);
                    orva::test::WaitTillModalEnds(dialog);
                    modalAfterEscape = dialog.IsModal();
                },
                shown);
            Command(kVerticalDistribution);
            EXPECT_EQ(shown, 1);
            EXPECT_GE(picked, 0) << "the click in the preview picked no surface";
            EXPECT_FALSE(modalAfterEscape) << "Escape left the editor open";
            EXPECT_EQ(view->Global().m_levelCount, levels) << "closed as by Cancel";
            EXPECT_EQ(orva::test::ChangedFiles(before, Files()), std::vector<std::string>{});
        });
    orva::DialogSeam<M>::Installed() = nullptr;
}

TEST_F(DesktopBoxesRoad, AnAmpersandInAMessageIsShownAsGiven)
{
    const std::wstring messages[] = {
        L"The file\n/home/user/R&D Flood/reach.geo\ncannot be read.",
        L"Do you want to delete the project Flood & Coast?",
        L"The case folder /data/a&&b_Case-1 is not a folder.",
    };
    Step("a refusal and a question of each text, read as the box draws them", [&] {
        for (const std::wstring& message : messages) {
            const std::vector<SeenBox> seen = Answering(BoxAnswer::Enter, [&] {
                orva::ShowMessage(message, L"ORVA_GUI-Error", orva::MessageIcon::Warning);
                orva::ShowMessage(message, L"ORVA-GUI-Question", orva::MessageIcon::Question, orva::MessageButtons::YesNo);
            });
            ASSERT_EQ(seen.size(), 2u) << orva::Narrow(message);
            for (const SeenBox& box : seen)
                EXPECT_TRUE(orva::test::ShowsText(box.shown, message));
        }
    });
}

TEST_F(DesktopBoxesRoad, AProjectInAFolderWithAnAmpersandIsNamedAsGiven)
{
    const std::string place = folder / "R&D Flood";
    const std::wstring project = orva::Widen(place + "/Flood&Coast");
    const std::wstring damaged = orva::Widen(place + "/notes&&more.geo");
    Step("the project \"Flood&Coast\" in the folder \"R&D Flood\", a damaged mesh beside it", [&] {
        fs::create_directories(place + "/Flood&Coast_Case-1");
        fs::copy_file(folder / "river_reach/river_reach.geo", place + "/Flood&Coast.geo");
        fs::copy_file(folder / "river_reach/river_reach_Case-1/river_reach.geo",
                      place + "/Flood&Coast_Case-1/Flood&Coast.geo");
        folder.WriteFile("R&D Flood/notes&&more.geo", "not a mesh\n");
        TellThroughTheStatusBar();
    });
    Step("the refusal of the damaged mesh names it as given", [&] {
        const std::vector<SeenBox> seen = Answering(BoxAnswer::Enter, [&] { OpenThroughTheDocument(damaged); });
        bool named = false;
        for (const SeenBox& box : seen) {
            orva::test::ExpectWholeOnTheWorkArea(box);
            named = named || box.message.find(damaged) != std::wstring::npos;
        }
        EXPECT_TRUE(named) << seen.size() << " boxes: " << (seen.empty() ? "" : orva::Narrow(seen[0].message));
    });
    Step("opened and saved: the title, the tree and the status bar name it as given", [&] {
        const std::vector<SeenBox> seen =
            Answering(BoxAnswer::Enter, [&] { ASSERT_TRUE(OpenThroughTheDocument(project + L".geo")); });
        for (const SeenBox& box : seen)
            ADD_FAILURE() << orva::Narrow(box.message);
        EXPECT_NE(frame->GetTitle().ToStdWstring().find(L"Flood&Coast"), std::wstring::npos)
            << frame->GetTitle().utf8_string();
        // The File View's and the Variable View's roots (a tree draws its item's text as it stands).
        for (CTreeViewBar* bar : {frame->FileViewBar(), frame->VariableViewBar()}) {
            orva::ITreeControl& tree = bar->Tree().Control();
            const std::wstring root = tree.GetItemText(tree.GetFirstChild(orva::kTreeRoot));
            EXPECT_NE(root.find(L"Flood&Coast"), std::wstring::npos) << orva::Narrow(root);
        }
        Command(kSaveProject);
        // The bar's whole text: the pane shortens a long folder.
        EXPECT_TRUE(orva::test::ShowsText(StatusText(), project + L".orva", orva::test::TextMatch::Part));
    });
}

void DesktopBoxesRoad::LongTextsStayOnTheWorkArea(const wxSize& area)
{
    std::unique_ptr<orva::test::ScreenEdgesTaken> edges;
    if (area != wxSize()) {
        edges = std::make_unique<orva::test::ScreenEdgesTaken>(area);
        ASSERT_TRUE(edges->Ok()) << "the window manager took no dock";
    }
    Step("the frame maximised", [&] {
        Maximise();
        if (area != wxSize()) {
            EXPECT_LE(frame->GetSize().x, area.x);
        }
    });
    Step("the history player's refusal after a grid-line edit: on the work area, its text whole", [&] {
        OpenRunResultFromTheTree();
        OpenHistoryFromTheTree();
        ASSERT_NE(view->HistoryPlayer(), nullptr);
        LineTool(kAddILine, Mesh().GetI() / 2, Mesh().GetJ() / 2);
        Command(kPan);
        const std::vector<SeenBox> seen = Answering(BoxAnswer::Enter, [&] { Tool(kNext); });
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_NE(seen[0].message.find(L"Undo the edits to play the history again."), std::wstring::npos);
        orva::test::ExpectWholeOnTheWorkArea(seen[0]);
        // Wrapped, not a line as wide as the screen.
        EXPECT_LT(seen[0].frame.width, seen[0].workArea.width * 3 / 4);
    });
    Step("the parameter files a project of a long name could not write: scrolled inside the box", [&] {
        CloseTheProjectForTheFloodKind();
        const std::string grid = WriteGrid("long/" + std::string(250, 'n') + ".asc");
        seams.fileChooser.QueueResult({orva::Widen(grid)});
        const std::vector<SeenBox> seen = Answering(BoxAnswer::Enter, [&] { Command(kImportDem); });
        bool listed = false;
        for (const SeenBox& s : seen) {
            orva::test::ExpectWholeOnTheWorkArea(s);
            if (s.message.rfind(L"The following parameter files could not be written:", 0) != 0)
                continue;
            listed = true;
            EXPECT_TRUE(s.scrolls) << "a list taller than the screen";
            // The buttons below the text, on the work area (ExpectWholeOnTheWorkArea).
            for (const wxRect& label : s.labels)
                for (const wxRect& button : s.buttons)
                    EXPECT_LE(label.GetBottom(), button.y);
        }
        EXPECT_TRUE(listed) << seen.size() << " boxes";
    });
}

TEST_F(DesktopBoxesRoad, LongMessagesStayOnTheWholeScreen) { LongTextsStayOnTheWorkArea(wxSize()); }

TEST_F(DesktopBoxesRoad, LongMessagesStayOnAWorkAreaOf1280By800) { LongTextsStayOnTheWorkArea(wxSize(1280, 800)); }

TEST_F(DesktopBoxesRoad, EscapeAnywhereInTheProbeWindowHidesItAsItsCloseBoxDoes)
{
    CDLGTest* probe = nullptr;
    const auto shown = [&] {
        std::string texts;
        for (int id : {1856, 1857, 1896, 1897})
            if (auto* box = dynamic_cast<wxTextCtrl*>(probe->FindWindow(id)))
                texts += box->GetValue().ToStdString() + " ";
        return texts;
    };
    Step("Data > Probe..., a node clicked", [&] {
        Command(kProbe);
        probe = dynamic_cast<CDLGTest*>(view->m_probeDialog);
        ASSERT_NE(probe, nullptr);
        ASSERT_TRUE(Activate(*probe));
        Click(6, 20);
        ASSERT_EQ(dynamic_cast<wxTextCtrl*>(probe->FindWindow(1856))->GetValue(), "7");
    });
    ASSERT_NE(probe, nullptr);
    const std::string before = shown();
    // The I box, the data sources, the spin button, the Probe button, and the window itself.
    for (int id : {1856, 1858, 1889, 1898, 0})
        Step("Escape with the focus on control " + std::to_string(id), [&] {
            if (!probe->IsShown())
                Command(kProbe);
            ASSERT_EQ(view->m_probeDialog, probe) << "the same window";
            ASSERT_TRUE(Activate(*probe));
            wxWindow* control = id ? probe->FindWindow(id) : probe;
            ASSERT_NE(control, nullptr);
            control->SetFocus();
            orva::test::PumpEvents(2);
            wxUIActionSimulator().Char(WXK_ESCAPE);
            for (int k = 0; k < 100 && probe->IsShown(); ++k) {
                orva::test::PumpEvents(1);
                wxMilliSleep(10);
            }
            EXPECT_FALSE(probe->IsShown());
            EXPECT_FALSE(Checked(kProbe));
            EXPECT_TRUE(Checked(kPanTool));
            Command(kProbe);
            EXPECT_EQ(view->m_probeDialog, probe);
            EXPECT_TRUE(probe->IsShown());
            EXPECT_EQ(shown(), before) << "the window keeps its node";
        });
}
