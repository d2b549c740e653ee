// The road of a user who edits the example's mesh or its values, leaves the edits unsaved and
// then starts a run or loads the case again (this road runs on a display of its own with
// openbox, the program's own boxes answered with real clicks and keys): for each kind of
// edit, "Run Simulation...", the case's "Load" and its "Mesh" item in the File View ask
// first, and each answer leaves the files its text promises, hashed over the project and its
// case folders; Enter changes nothing. The model is the test model program, which only logs
// its start. On the example made 3D, a new vertical profile made in the real "Vertical
// Distribution" editor and the 2D kind chosen ask about the doubled bed roughness too.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "datastore/geo_mesh_reader.h"
#include "tests/support/folder_hashes.h"
#include "tests/ui/mesh_edit_steps.h"
#include "tests/ui/vertical_distribution_steps.h"
#include "tests/ui/roads/box_user.h"
#include "tests/ui/roads/run_road.h"

namespace fs = std::filesystem;
using orva::test::BoxAnswer;
using orva::test::SeenBox;

namespace {

constexpr int kDefinePolygon = 32948, kWholeDomain = 33036, kModel2D = 33068, kUndo = 32897;
const wchar_t kBed[] = L"Initial Bed Elevation";
const wchar_t kRoughness[] = L"Bed Roughness";
const std::wstring kSizeQuestion = L"The mesh size (Imax * Jmax) was changed and the changes are not saved.";
const std::wstring kValueQuestion = L"The changes to Case-1 are not saved: its files hold the mesh";
const std::wstring kLoadQuestion = L"The changes to Case-1 are not saved. Loading Case-1 reads its files";
const std::wstring kNewCaseQuestion = L"Do you want to save the changes to a new case, Case-";
const std::wstring kRunsWithout = L"The edits were saved as Case-";

// One kind of edit: made by the user's tools, and seen in a mesh (the case's file read back,
// or the window's mesh and values).
struct EditKind {
    const char* name;
    bool resizes;
    std::function<void()> make;
    std::function<bool(const GeoMeshFile&)> inFile;
    std::function<bool()> inWindow;
};

// What an answer leaves: the edits in the current case's files, in a new case, in the
// window only, or nowhere.
enum class Left { CurrentCase, NewCase, WindowOnly, Nowhere };

// The user's ways to the case's files: "Run Simulation...", "Load" of the case's menu in the
// File View, and a click on the case's "Mesh" item there.
enum class Via { RunSimulation, Load, MeshItem };

// The answers to the boxes a command raises, in order, and what they leave.
struct Answers {
    const char* name;
    std::vector<BoxAnswer> boxes;
    Left left;
    bool runDialog;  // the Run dialog came (and was cancelled)
};

class DesktopPendingEditsRoad : public VerticalDistributionSteps<MeshEditSteps<RunRoadTest>> {
protected:
    std::string Project() const { return folder / "river_reach"; }
    orva::test::FileHashes Files() const { return orva::test::HashFilesUnder(Project()); }
    GeoMeshFile CaseMeshFile(const std::string& caseFolder) const
    {
        GeoMeshFile mesh;
        std::wstring error;
        EXPECT_TRUE(ReadGeoMeshFile(Project() + "/" + caseFolder + "/river_reach.geo", mesh, error))
            << caseFolder << ": " << orva::Narrow(error);
        return mesh;
    }
    int Node(int i, int j) { return i + Mesh().GetI() * j; }
    bool Pending() const { return view->m_editRecordCount > 0; }

    // The boxes `step` raised, answered in order; a box beyond them fails the road.
    std::vector<SeenBox> Answering(const std::vector<BoxAnswer>& answers, const std::function<void()>& step)
    {
        std::size_t next = 0;
        orva::test::BoxUser user([&](const SeenBox& s) {
            if (next < answers.size())
                return answers[next++];
            ADD_FAILURE() << "a box not expected: " << orva::Narrow(s.message);
            return BoxAnswer::Cancel;
        });
        step();
        EXPECT_EQ(next, answers.size()) << "boxes answered";
        return user.seen;
    }
    // "Run Simulation...", its questions answered; the Run dialog, when it comes, closed with
    // `button` in its real window. Returns how often the dialog came.
    int RunSimulationAnswering(const std::vector<BoxAnswer>& answers, int button, std::vector<SeenBox>& seen)
    {
        orva::ScriptedDialog<CRunSimulationModel> dialog([&](CRunSimulationModel& model) {
            return Shown<CDLGRunSimulation>(new CDLGRunSimulation(nullptr, model),
                                            [&](CDLGRunSimulation& d) { Press(d, button); });
        });
        seen = Answering(answers, [&] { Command(kRunSimulation); });
        return dialog.Runs();
    }
    // "Load" of Case-1's menu in the File View, its question answered.
    std::vector<SeenBox> LoadAnswering(const std::vector<BoxAnswer>& answers)
    {
        return Answering(answers, [&] {
            PickCase(1);
            Command(kCaseLoad);
        });
    }
    // A click on the "Mesh" item of Case-1 in the File View, which loads the case's mesh.
    void ClickMeshItem()
    {
        CMyTree& tree = frame->FileViewBar()->Tree();
        const orva::TreeItem caseItem = orva::test::FindTreeItem(tree.Control(), L"Case-1");
        ClickTreeLabel(tree, orva::test::FindTreeItem(tree.Control(), L"Mesh", caseItem));
    }
    // The edits left in the window dropped by loading the case again.
    void DropTheEdits()
    {
        if (Pending())
            LoadAnswering({BoxAnswer::No});
        ASSERT_FALSE(Pending());
    }
    // A value typed in the real "Input Value" window with the operator "Equal", "Set Value".
    static orva::ScriptedDialog<CInputValueModel> TypedValue(double value)
    {
        return orva::ScriptedDialog<CInputValueModel>([value](CInputValueModel& model) {
            return Shown<CDLGInputValue>(new CDLGInputValue(nullptr, model), [value](CDLGInputValue& d) {
                orva::test::SendControlEvent(d, wxEVT_CHOICE, CInputValueModel::kOperatorList, 0);
                orva::test::Type(&d, CInputValueModel::kInputBox, std::to_string(value).c_str());
                Press(d, wxID_OK);
            });
        });
    }
    void DoubleClickAt(const wxPoint& p)
    {
        ClickAt(p);
        Mouse(wxEVT_LEFT_DCLICK, p.x, p.y, true);
        Mouse(wxEVT_LEFT_UP, p.x, p.y, false);
        orva::test::PumpEvents(1);
    }

    // The whole domain's "Bed Roughness" multiplied by 2 in the real "Input Value" window.
    void DoubleTheRoughness()
    {
        ShowVariable(kRoughness);
        orva::ScriptedDialog<CInputValueModel> typed([](CInputValueModel& model) {
            return Shown<CDLGInputValue>(new CDLGInputValue(nullptr, model), [](CDLGInputValue& d) {
                orva::test::SendControlEvent(d, wxEVT_CHOICE, CInputValueModel::kOperatorList, 2);  // "Multiply"
                orva::test::Type(&d, CInputValueModel::kInputBox, "2");
                Press(d, wxID_OK);
            });
        });
        Command(kWholeDomain);
        EXPECT_EQ(typed.Runs(), 1);
    }
    double RoughnessShown() { return Value(kRoughness, Node(10, 80)); }
    // "Create New Vertical Profile..." in the real editor, 3 layers typed in the real "Set
    // Number of Vertical Layers " window, and the boxes that follow answered.
    std::vector<SeenBox> NewProfileAnswering(const std::vector<BoxAnswer>& answers)
    {
        orva::ScriptedDialog<CInputValueModel> layers([](CInputValueModel& model) {
            EXPECT_EQ(model.Caption(), CInputValueModel::kLayerCountCaption);
            return Shown<CDLGInputValue>(new CDLGInputValue(nullptr, model), [](CDLGInputValue& d) {
                orva::test::Type(&d, CInputValueModel::kInputBox, "3");
                Press(d, wxID_OK);
            });
        });
        std::vector<SeenBox> seen = Answering(answers, [&] {
            Editor([](CDLG3DVertical& d) { Press(d, M::kCreateNewProfile); });
        });
        EXPECT_EQ(layers.Runs(), 1);
        return seen;
    }

    // "Initial Bed Elevation" given a new value over the area that `pick` draws with the tool
    // `command`.
    void SetBedOver(int command, const std::function<void()>& pick)
    {
        m_value += 1;
        ShowVariable(kBed);
        auto typed = TypedValue(m_value);
        Command(command);
        pick();
        Command(kPan);
        EXPECT_EQ(typed.Runs(), 1);
    }
    bool BedInFile(const GeoMeshFile& f, int i, int j) const
    {
        return f.nodes.at(static_cast<std::size_t>(i + f.ni * j)).m_z == m_value;
    }
    bool BedShown(int i, int j) { return Value(kBed, Node(i, j)) == m_value; }

    // The value each edit sets, new for every edit so that no earlier save holds it already.
    double m_value = 900;
    double m_movedX = 0;
    int m_imax = 0;

    std::vector<EditKind> Kinds()
    {
        return {
            {"Initial Bed Elevation over a rectangle", false,
             [this] { SetBedOver(kDefineRectangle, [this] { PickRectangle(4, 49, 9, 54); }); },
             [this](const GeoMeshFile& f) { return BedInFile(f, 6, 51); }, [this] { return BedShown(6, 51); }},
            {"Initial Bed Elevation over a polygon", false,
             [this] {
                 SetBedOver(kDefinePolygon, [this] {
                     ClickAt(PixelIn(3, 99, 0.5, 0.5));
                     ClickAt(PixelIn(9, 99, 0.5, 0.5));
                     ClickAt(PixelIn(9, 105, 0.5, 0.5));
                     DoubleClickAt(PixelIn(3, 105, 0.5, 0.5));
                 });
             },
             [this](const GeoMeshFile& f) { return BedInFile(f, 6, 102); }, [this] { return BedShown(6, 102); }},
            {"a node moved", false,
             [this] {
                 const double before = Mesh().GetNode(10, 80)->m_x;
                 Command(kMoveNode);
                 // Into a cell beside it, a few pixels away from where it stands (and so from
                 // where its case's file has it), however small the cells are on the screen.
                 const wxPoint from = NodePixel(10, 80);
                 wxPoint to = PixelIn(10, 80, 0.5, 0.5);
                 if (std::abs(to.x - from.x) + std::abs(to.y - from.y) < 4)
                     to = PixelIn(9, 79, 0.5, 0.5);
                 Drag(from, to);
                 Command(kPan);
                 m_movedX = Mesh().GetNode(10, 80)->m_x;
                 EXPECT_NE(m_movedX, before) << "the node moved";
             },
             [this](const GeoMeshFile& f) {
                 return std::abs(f.nodes.at(static_cast<std::size_t>(10 + f.ni * 80)).m_x - m_movedX) < 1e-6;
             },
             // Read back from the file, at the file's precision.
             [this] { return std::abs(Mesh().GetNode(10, 80)->m_x - m_movedX) < 1e-6; }},
            {"an I line deleted", true,
             [this] {
                 m_imax = Mesh().GetI() - 1;
                 LineTool(kDeleteILine, 10, 80);
                 Command(kPan);
             },
             [this](const GeoMeshFile& f) { return f.ni == m_imax; }, [this] { return Mesh().GetI() == m_imax; }},
        };
    }

    // The edit made, the command raised and answered: the files and the window as the
    // answer's text says.
    void Ask(const EditKind& kind, const Answers& a, Via via)
    {
        const bool run = via == Via::RunSimulation;
        const char* command = run ? ", Run Simulation: " : via == Via::Load ? ", Load: " : ", the case's mesh item: ";
        Step(std::string(kind.name) + command + a.name, [&] {
            // A result of the current mesh, which a save of a new mesh size deletes (a case
            // loaded again would show its bed in place of the case's).
            const std::string result = CaseFile("_Run-7(0).flw");
            if (run || kind.resizes)
                Write(result, orva::test::results::FlowResultText(
                                  MeshNodeTypes(), {600, 0.5, 0}, [](int, int, int) { return orva::test::results::FlowValues{}; }));
            kind.make();
            ASSERT_TRUE(Pending());
            ASSERT_TRUE(kind.inWindow()) << "the edit is shown";
            const orva::test::FileHashes before = Files();
            const GeoMeshFile saved = CaseMeshFile("river_reach_Case-1");
            ASSERT_FALSE(kind.inFile(saved)) << "the case's file holds the edit already";

            std::vector<SeenBox> seen;
            if (run) {
                EXPECT_EQ(RunSimulationAnswering(a.boxes, wxID_CANCEL, seen), a.runDialog ? 1 : 0);
            } else if (via == Via::Load) {
                seen = LoadAnswering(a.boxes);
            } else {
                seen = Answering(a.boxes, [&] { ClickMeshItem(); });
            }
            ASSERT_FALSE(seen.empty());
            const std::wstring& first = run ? (kind.resizes ? kSizeQuestion : kValueQuestion) : kLoadQuestion;
            EXPECT_EQ(seen[0].message.rfind(first, 0), 0u) << orva::Narrow(seen[0].message);
            if (kind.resizes) {
                EXPECT_NE(seen[0].message.find(L"DELETES all the results of Case-1"), std::wstring::npos);
            }
            if (a.boxes.size() > 1 && run) {
                ASSERT_GE(seen.size(), 2u);
                EXPECT_EQ(seen[1].message.rfind(kNewCaseQuestion, 0), 0u) << orva::Narrow(seen[1].message);
            }

            const orva::test::FileHashes after = Files();
            std::vector<std::string> changed = orva::test::ChangedFiles(before, after);
            switch (a.left) {
            case Left::WindowOnly:
                EXPECT_EQ(changed, std::vector<std::string>{});
                EXPECT_TRUE(Pending());
                EXPECT_TRUE(kind.inWindow());
                break;
            case Left::Nowhere:
                EXPECT_EQ(changed, std::vector<std::string>{});
                EXPECT_FALSE(Pending());
                EXPECT_FALSE(kind.inWindow());
                break;
            case Left::CurrentCase: {
                EXPECT_FALSE(Pending());
                EXPECT_TRUE(kind.inWindow());
                EXPECT_TRUE(kind.inFile(CaseMeshFile("river_reach_Case-1")));
                EXPECT_EQ(fs::exists(result), run && !kind.resizes) << "the results go only with a new mesh size";
                for (const std::string& name : changed) {
                    EXPECT_EQ(name.rfind("river_reach_Case-1/", 0), 0u) << name;
                    if (name.find("(removed)") != std::string::npos) {
                        EXPECT_TRUE(kind.resizes && name.find(".flw") != std::string::npos) << name;
                    }
                }
                break;
            }
            case Left::NewCase: {
                EXPECT_FALSE(Pending());
                EXPECT_FALSE(kind.inWindow()) << "the current case is back at what it saved";
                std::string made;
                for (const std::string& name : changed) {
                    const std::string folderName = name.substr(0, name.find('/'));
                    EXPECT_NE(folderName, "river_reach_Case-1") << name;
                    EXPECT_EQ(before.count(name), 0u) << name << ": only new files";
                    made = folderName;
                }
                ASSERT_FALSE(made.empty()) << "a new case was written";
                EXPECT_TRUE(kind.inFile(CaseMeshFile(made)));
                break;
            }
            }
            fs::remove(result);
            DropTheEdits();
        });
    }
};

}

TEST_F(DesktopPendingEditsRoad, RunAndLoadAskAboutUnsavedEditsAndEachAnswerLeavesTheFilesItSays)
{
    Step("the model input: the ends boundary lines, saved when the inlet asks; an outlet, the time", [&] {
        const int I = Mesh().GetI(), J = Mesh().GetJ();
        MarkTheEndsAsBoundary();
        // The strings' file names the boundary nodes: they are saved into the case first (no
        // string yet, so no string files).
        const std::vector<SeenBox> seen = Answering({BoxAnswer::Yes, BoxAnswer::No}, [&] { AddInletAcross(0); });
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].message.rfind(kValueQuestion, 0), 0u) << orva::Narrow(seen[0].message);
        ASSERT_FALSE(Pending());
        AddOutletWithLevel(I - 1, J - 1, 0, J - 1, "98.5");
        SetSimulationTime("600", "2");
        SaveIntoCase();
        // The inputs compiled once, as every start compiles them.
        std::vector<SeenBox> none;
        EXPECT_EQ(RunSimulationAnswering({}, wxID_CANCEL, none), 1);
        seams.messageBox.Clear();
    });
    const Answers runAnswers[] = {
        {"Cancel", {BoxAnswer::Cancel}, Left::WindowOnly, false},
        {"Enter", {BoxAnswer::Enter}, Left::WindowOnly, false},
        {"No, then Enter at the new case", {BoxAnswer::No, BoxAnswer::Enter}, Left::WindowOnly, false},
        {"No, then Yes to the new case", {BoxAnswer::No, BoxAnswer::Yes, BoxAnswer::Ok}, Left::NewCase, true},
        {"Yes", {BoxAnswer::Yes}, Left::CurrentCase, true},
    };
    const Answers loadAnswers[] = {
        {"Cancel", {BoxAnswer::Cancel}, Left::WindowOnly, false},
        {"Enter", {BoxAnswer::Enter}, Left::WindowOnly, false},
        {"No", {BoxAnswer::No}, Left::Nowhere, false},
        {"Yes", {BoxAnswer::Yes}, Left::CurrentCase, false},
    };
    for (const EditKind& kind : Kinds()) {
        for (const Answers& a : runAnswers)
            Ask(kind, a, Via::RunSimulation);
        for (const Answers& a : loadAnswers) {
            Ask(kind, a, Via::Load);
            Ask(kind, a, Via::MeshItem);
        }
    }

    Step("Initial Bed Elevation over a rectangle, Run Simulation, Yes, Start: the model starts on the edit", [&] {
        const EditKind kind = Kinds()[0];
        kind.make();
        std::vector<SeenBox> seen;
        EXPECT_EQ(RunSimulationAnswering({BoxAnswer::Yes}, wxID_OK, seen), 1);
        ASSERT_TRUE(orva::test::WaitFor(CaseFolder() + "/test_model.log", 10)) << "the model was started";
        EXPECT_TRUE(kind.inFile(CaseMeshFile("river_reach_Case-1"))) << "the mesh the model reads";
        EXPECT_FALSE(Pending());
    });
}

TEST_F(DesktopPendingEditsRoad, ANewVerticalProfileAndThe2dKindAskAboutTheDoubledRoughness)
{
    double saved = 0;
    Step("the example made 3D on 2 layers, its bed roughness doubled over the whole domain", [&] {
        MakeThreeDimensional();
        saved = RoughnessShown();
        DoubleTheRoughness();
        ASSERT_EQ(RoughnessShown(), 2 * saved);
        ASSERT_TRUE(Pending());
    });
    for (BoxAnswer answer : {BoxAnswer::Cancel, BoxAnswer::Enter}) {
        Step(std::string("Create New Vertical Profile... with 3 layers, ") + orva::test::AnswerName(answer) +
                 ": nothing written, the edit stays",
             [&] {
                 const orva::test::FileHashes before = Files();
                 const std::vector<SeenBox> seen = NewProfileAnswering({answer});
                 ASSERT_EQ(seen.size(), 1u);
                 EXPECT_EQ(seen[0].message.rfind(kValueQuestion, 0), 0u) << orva::Narrow(seen[0].message);
                 EXPECT_NE(seen[0].message.find(L"No: save the changes to a new case (Case-2)."), std::wstring::npos)
                     << orva::Narrow(seen[0].message);
                 EXPECT_EQ(orva::test::ChangedFiles(before, Files()), std::vector<std::string>{});
                 EXPECT_EQ(view->Global().m_levelCount, 3) << "still 2 layers";
                 EXPECT_TRUE(Pending());
                 EXPECT_EQ(RoughnessShown(), 2 * saved);
                 ASSERT_TRUE(UserCanChoose(kUndo)) << "the edit can still be undone";
             });
    }
    Step("Create New Vertical Profile... with 3 layers, Yes: the edit saved, then the profile on it", [&] {
        // The case has no boundary strings yet: the save offers to write their files (No)
        // and says there are none.
        const std::vector<SeenBox> seen = NewProfileAnswering({BoxAnswer::Yes, BoxAnswer::No, BoxAnswer::Ok});
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_EQ(seen[0].message.rfind(kValueQuestion, 0), 0u) << orva::Narrow(seen[0].message);
        EXPECT_FALSE(Pending());
        EXPECT_EQ(view->Global().m_levelCount, 4);
        const GeoMeshFile mesh = CaseMeshFile("river_reach_Case-1");
        EXPECT_EQ(mesh.layers, 3);
        ASSERT_EQ(mesh.roughness.size(), static_cast<std::size_t>(Mesh().GetNodeCount()));
        EXPECT_DOUBLE_EQ(mesh.roughness[static_cast<std::size_t>(Node(10, 80))], 2 * saved);
        EXPECT_EQ(RoughnessShown(), 2 * saved) << "the case loaded again holds the saved edit";
    });
    Step("the roughness doubled again; ORVA2D Model, Cancel: the case stays 3D with the edit", [&] {
        DoubleTheRoughness();
        const orva::test::FileHashes before = Files();
        const std::vector<SeenBox> seen = Answering({BoxAnswer::Cancel}, [&] { Command(kModel2D); });
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].message.rfind(kLoadQuestion, 0), 0u) << orva::Narrow(seen[0].message);
        EXPECT_EQ(orva::test::ChangedFiles(before, Files()), std::vector<std::string>{});
        EXPECT_EQ(view->Global().m_modelKind, 6);
        EXPECT_TRUE(Pending());
        EXPECT_EQ(RoughnessShown(), 4 * saved);
    });
    Step("ORVA2D Model, No: the edit dropped, the case loaded again in 2D from its files", [&] {
        const orva::test::FileHashes before = Files();
        Answering({BoxAnswer::No}, [&] { Command(kModel2D); });
        EXPECT_EQ(orva::test::ChangedFiles(before, Files()),
                  std::vector<std::string>{"river_reach_Case-1/river_reach.model"});
        EXPECT_EQ(view->Global().m_modelKind, 0);
        EXPECT_FALSE(Pending());
        EXPECT_EQ(RoughnessShown(), 2 * saved) << "the roughness the case's file holds";
    });
}
