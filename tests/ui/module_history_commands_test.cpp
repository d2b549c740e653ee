// The modules' history, editor and intermediate commands of the Visualization menu on the
// real frame and view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "datastore/case_data.h"
#include "datastore/field_set.h"
#include "datastore/scalar_field.h"
#include "playback/result_chooser_model.h"
#include "playback/ui/history_player_dialog.h"
#include "platform/dialog_seam.h"
#include "platform/paths.h"
#include "render/mesh_plane.h"
#include "shell/my_tree.h"
#include "shell/tree_view_bar.h"
#include "tests/support/tree_search.h"
#include "tests/ui/example_view.h"
#include "tests/ui/history_fixture.h"

namespace r = orva::test::results;

namespace {

class ModuleCommandsUiTest : public ExampleViewTest {
protected:
    // Makes an empty file, or empties one that is there. The file then exists, so a command gets
    // past its check for a missing file and its reader meets no data.
    void Touch(const std::string& extension)
    {
        std::FILE* out = std::fopen(CaseFile(extension).c_str(), "wb");
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_NE(out, nullptr);
        std::fclose(out);
    }
    void WriteFlowHistory(const std::string& extension)
    {
        WriteExampleFlowHistory(CaseFile(extension), MeshNodeTypes());
    }
    // The 3D histories of the case (three levels, the case's size classes): 3 frames of 3D flow,
    // 2 of suspended load and 2 of concentration.
    void Write3DHistories()
    {
        const r::NodeTypes nodes = MeshNodeTypes();
        r::Flow3DHistory flow;
        flow.nodes = nodes;
        flow.levels = 3;
        flow.level = [](int f, int i, int, int k) {
            return r::Level3D{float(k), 0.1f * float(f), 0.01f * float(i), 0, 0.1f, 0};
        };
        // The first trailer value grows by 1 with each frame, so no two frames of the flow are
        // alike.
        flow.trailer = [](int f, int, int) { return r::Trailer3D{10.0f + float(f), 0, 0.1f, 0.2f, 0}; };
        r::WriteFrames(CaseFile(".flw3d_his"), 3, [&](int f) { return flow.Frame(f); });
        r::LayerHistory suspended;
        suspended.layout = r::LayerLayout::SuspendedLoad;
        suspended.nodes = nodes;
        suspended.levels = 3;
        suspended.classes = std::max(view->Global().m_sizeClassCount, 1);  // as the reader takes them
        // Frame, class and level all enter the value: frame 1, class 0, level 2 gives 3.
        suspended.value = [](int f, int c, int, int, int k) { return float(f + c + k); };
        r::WriteFrames(CaseFile(".sdm3d_his"), 2, [&](int f) { return suspended.Frame(f); });
        // Copied from the suspended load for its nodes, levels and value function; only the layout
        // and the number of classes differ, and the first file is already written by now.
        r::LayerHistory concentration = suspended;
        concentration.layout = r::LayerLayout::Concentration;
        concentration.classes = 1;
        r::WriteFrames(CaseFile(".con3d_his"), 2, [&](int f) { return concentration.Frame(f); });
        // The sediment readers read the case's bed file.
        std::FILE* bed = std::fopen(CaseFile(".bed").c_str(), "wb");
        ASSERT_NE(bed, nullptr);
        // The fractions 0.5 and 0.5 are one for each of the 2 size classes and add up to 1.
        const std::string text = r::BedFileText(nodes, 2, 3, {0.5, 0.5});
        std::fwrite(text.data(), 1, text.size(), bed);
        // Closing writes out the buffered text, which has to be in the file before a command reads
        // it.
        std::fclose(bed);
    }
    void WriteBedLoadHistory()
    {
        r::Sediment s;
        s.nodes = MeshNodeTypes();
        s.window = r::Window::Whole(s.nodes);
        s.mode = 3;
        s.classes = 2;
        s.values = [](int f, int, int) {
            r::SedimentValues v;
            // One fraction for each of the two classes set above; a change of the class count
            // needs a list of the same length here.
            v.composition = {0.5, 0.5};
            v.bedChange = 0.01 * f;
            return v;
        };
        // Four frames, where the suspended load has two, so the player's frame count alone tells
        // which sediment history it is showing.
        r::WriteFrames(CaseFile(".sed"), 4, [&](int f) { return s.Frame(f); });
    }
    // Returns -1 when no player is open, which keeps that apart from an open player with 0 frames.
    // The 3D test relies on the difference.
    int PlayerFrames() { return view->HistoryPlayer() ? view->HistoryPlayer()->Model().m_frameCount : -1; }
};

}

// Works in three stages on the same view: no files, then an empty water-quality file, then a whole
// one. Each stage starts from the state the one before left, so their order matters.
TEST_F(ModuleCommandsUiTest, MissingFilesAreToldAndTheirHistoriesOpenThePlayer)
{
    const struct {
        int id;
        const wchar_t* message;
    } missing[] = {
        {33012, L"The history file doesn't exist!"},      {33013, L"The history file doesn't exist!"},
        {33020, L"The history file doesn't exist!"},      {33031, L"The history file doesn't exist!"},
        {33019, L"The intermediate file doesn't exist!"}, {33029, L"The intermediate file doesn't exist!"},
    };
    for (const auto& c : missing) {
        SCOPED_TRACE(c.id);
        seams.messageBox.Clear();
        // Set anew for each row, so that a command that changed the kind before failing would be
        // noticed in its own row.
        view->m_currentHistoryKind = kFlowHistory;
        Command(c.id);
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(seams.messageBox.Calls()[0].text, c.message);
        EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Error");
        EXPECT_EQ(view->HistoryPlayer(), nullptr);
        // No history takes the player's kind before its file is loaded.
        EXPECT_EQ(view->m_currentHistoryKind, kFlowHistory);
    }

    // An empty water-quality history is refused and changes nothing: no player opens.
    CGlobalData& g = view->Global();
    // The editor command is checked before and after the refused file, to show that a failed load
    // does not enable it.
    EXPECT_FALSE(Enabled(33021));
    Touch(".wq_his");
    seams.messageBox.Clear();
    Command(33020);
    // The reader tells why it refuses the empty file; the command has no message of its own.
    EXPECT_FALSE(seams.messageBox.Calls().empty());
    for (const auto& call : seams.messageBox.Calls())
        EXPECT_NE(call.text, L"The history file doesn't exist!");
    EXPECT_EQ(g.m_wqResultState, 0);
    EXPECT_EQ(view->m_currentHistoryKind, kFlowHistory);
    EXPECT_EQ(view->HistoryPlayer(), nullptr);
    EXPECT_FALSE(Enabled(33021));

    // A water-quality history: its state, then its editor, enabled now, reopens the player.
    g.m_wqConstituentCount = 2;
    r::WaterQuality wq;
    wq.nodes = MeshNodeTypes();
    // Two constituent numbers, matching the count of 2 given to the case just before.
    wq.numbers = {1, 2};
    // Constituent and frame both enter the value: frame 1 with constituent index 1 gives 1.5.
    wq.values = [](int f, int, int, int c) { return 0.5 * c + f; };
    r::WriteFrames(CaseFile(".wq_his"), 2, [&](int f) { return wq.Frame(f); });
    seams.messageBox.Clear();
    Command(33020);
    // The text after the check is evaluated only when the check fails, so the first call is not
    // read from an empty list.
    EXPECT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
    EXPECT_EQ(g.m_wqResultState, 3);
    EXPECT_EQ(view->m_currentHistoryKind, kWaterQualityHistory);
    ASSERT_NE(view->HistoryPlayer(), nullptr);
    EXPECT_TRUE(Enabled(33021));
    EXPECT_TRUE(Enabled(33040));
    // The player is closed first; otherwise the check below would find the old one and prove
    // nothing about the editor command.
    view->OnCloseHistoryPlayer();
    Command(33021);
    ASSERT_NE(view->HistoryPlayer(), nullptr);
    EXPECT_EQ(view->HistoryPlayer()->Model().m_historyKind, kWaterQualityHistory);
}

// Shows the intermediate results first and then loads the history over them, so the variable on
// view must be carried over to the new values and arrays.
TEST_F(ModuleCommandsUiTest, ChemicalHistoryFileOpensTheFlowHistoryBesideIt)
{
    CGlobalData& g = view->Global();
    r::Chemical ch;
    ch.nodes = MeshNodeTypes();
    // The concentration is twice the frame number: 2.0 for number 1 and 4.0 for number 2. The
    // intermediate results use 9.0, which no whole frame number gives, so a value left over from
    // them is recognised.
    ch.values = [](int f, int i, int) {
        r::ChemicalNode n;
        n.number = i;
        n.concentration = 2.0 * f;
        n.layers = {{1, 0.5, 0.5, 3, 0}};
        return n;
    };
    r::WriteFrames(CaseFile(".ch_his"), 2, [&](int f) { return ch.Frame(f); });
    WriteFlowHistory(".his");
    // The chemical intermediate results are shown first, of other values.
    r::Chemical intermediate = ch;
    intermediate.values = [](int, int i, int) {
        r::ChemicalNode n;
        n.number = i;
        n.concentration = 9.0;
        n.layers = {{1, 0.5, 0.5, 3, 0}};
        return n;
    };
    {
        // The inner block closes the stream, so the whole text is in the file before the command
        // reads it.
        std::ofstream out(CaseFile(".ch_mdw"), std::ios::binary);
        out << intermediate.ResultText();
    }
    Command(33029);
    ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
    const std::wstring shown = L"Concentration in mg/l (water)";
    CMyTree& variables = frame->VariableViewBar()->Tree();
    const orva::TreeItem item = orva::test::FindTreeItem(variables.Control(), shown);
    ASSERT_NE(item, orva::kTreeNone);
    // The variable is chosen by a click in the tree, as a user does it, and the events are pumped
    // so that the view has taken the choice before it is checked.
    variables.ClickLabel(orva::WxTreeControl::Id(item));
    orva::test::PumpEvents(2);
    ASSERT_NE(view->m_displayedField, nullptr);
    ASSERT_EQ(g.m_scalarVariable, shown);
    EXPECT_EQ(view->m_displayedField->GetName(), shown);
    // The intermediate results alone do not enable these two commands; the same two are checked
    // again once the history is loaded.
    EXPECT_FALSE(Enabled(33030));
    EXPECT_FALSE(Enabled(33041));
    seams.messageBox.Clear();
    Command(33031);
    ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
    EXPECT_EQ(g.m_chemicalResultState, 3);
    EXPECT_EQ(view->m_currentHistoryKind, kChemicalHistory);
    // The flow history has 3 frames and the chemical one 2, so the two counts show that both were
    // read and that the player runs on the chemical one.
    EXPECT_EQ(view->CaseManager()->History(kFlowHistory).m_frameCount, 3);
    EXPECT_EQ(PlayerFrames(), 2);
    EXPECT_EQ(view->HistoryPlayer()->Model().m_historyKind, kChemicalHistory);
    // The view shows the first frame's values, on the arrays the case holds now that the
    // flow history beside has been read.
    CGLStructuredMeshPlane* plane = view->m_renderer->CurrentPlane();
    ASSERT_NE(plane, nullptr);
    ASSERT_NE(view->m_displayedField, nullptr);
    EXPECT_EQ(g.m_scalarVariable, shown);
    EXPECT_EQ(view->m_displayedField->GetName(), shown);
    // Compares addresses, not numbers: the plane has to point at the array the displayed field
    // holds now, or it would draw from one used before the load.
    EXPECT_EQ(plane->m_values, view->m_displayedField->GetValues());
    const r::NodeTypes nodes = MeshNodeTypes();
    // Looks at one node in 97 to keep the check short, and passes over inactive nodes, for which
    // no value is expected.
    for (int k = 0; k < nodes.ni * nodes.nj; k += 97) {
        if (nodes.types[static_cast<std::size_t>(k)] != r::kInactive) {
            EXPECT_DOUBLE_EQ(plane->m_values[k], 2.0) << k;
        }
    }
    EXPECT_TRUE(Enabled(33030));
    EXPECT_TRUE(Enabled(33041));

    // The editor opens the player again on the chemical history, loading nothing.
    view->OnCloseHistoryPlayer();
    // Put back to the flow kind, so that the chemical kind found below can only have been set by
    // the editor command.
    view->m_currentHistoryKind = kFlowHistory;
    Command(33030);
    EXPECT_EQ(view->m_currentHistoryKind, kChemicalHistory);
    EXPECT_EQ(PlayerFrames(), 2);
}

// Runs the same command twice: with the case's own history alone it loads at once, and with
// sub-domain histories beside it the dialog comes first.
TEST_F(ModuleCommandsUiTest, FlowHistoryFileOffersTheSubdomainHistoriesWhenThereAreAny)
{
    CGlobalData& g = view->Global();
    WriteFlowHistory(".his");
    Command(32777);
    EXPECT_EQ(g.m_flowResultState, 4);
    ASSERT_NE(view->HistoryPlayer(), nullptr);
    EXPECT_EQ(view->HistoryPlayer()->Model().m_frameCount, 3);
    EXPECT_TRUE(Enabled(33037));

    // With sub-domain histories beside it the chooser decides; Cancel loads nothing.
    WriteFlowHistory(".subdomain_1.his");
    WriteFlowHistory(".subdomain_2.his");
    std::vector<std::wstring> listed;
    orva::ScriptedDialog<CResultChooserModel> chooser([&](CResultChooserModel& model) {
        // The scripted answer fills the list itself by this call and copies it before it cancels.
        // Three names are expected: the case's history and the two sub-domain ones.
        model.OnInitDialog();
        listed = model.m_fileNames;
        return orva::kDialogCancel;
    });
    // The first load left 4 here. Cleared to 0, the state shows whether the cancelled command
    // loaded anything.
    g.m_flowResultState = 0;
    Command(32777);
    EXPECT_EQ(chooser.Runs(), 1);
    EXPECT_EQ(listed.size(), 3u);
    EXPECT_EQ(g.m_flowResultState, 0);
    // The player opens whatever was loaded.
    EXPECT_NE(view->HistoryPlayer(), nullptr);
}

TEST_F(ModuleCommandsUiTest, ExtractSelectedPointsAsksForTheFile)
{
    CGlobalData& g = view->Global();
    EXPECT_FALSE(Enabled(33141));
    // Setting this state is enough to enable the command; no sediment file is read in this test.
    g.m_sedimentResultState = 3;
    EXPECT_TRUE(Enabled(33141));
    std::wstring written;
    // Stands in for the export and only records the path, so the test sees whether the command got
    // that far and with which file. The path is never written to.
    ViewServices().extractSedimentHistoryPoints = [&](CORVA_GUIView&, const std::wstring& path) {
        written = path;
        return true;
    };
    // With the file dialog cancelled the export must not be called, so the recorded path stays
    // empty; the second run gets a path and passes it on unchanged.
    seams.fileChooser.QueueCancel();
    Command(33141);
    EXPECT_TRUE(written.empty());
    seams.fileChooser.QueueResult({L"/tmp/points.txt"});
    Command(33141);
    EXPECT_EQ(written, L"/tmp/points.txt");
    ASSERT_EQ(seams.fileChooser.Requests().size(), 2u);
    EXPECT_EQ(seams.fileChooser.Requests()[0].caption, L"Export as Text File");
}

// Goes from no files through the flow, concentration and suspended-load histories to the choice
// between both sediment histories. Later steps use the states and frame counts left by earlier
// ones, so a step cannot be moved alone.
TEST_F(ModuleCommandsUiTest, The3dHistoriesOfACaseOpenInThePlayer)
{
    MakeThreeDimensional();
    CGlobalData& g = view->Global();
    ASSERT_EQ(g.m_modelKind, 6);
    CFFOrva2d_eem* manager = view->CaseManager();
    ASSERT_NE(manager, nullptr);

    // Nothing there yet: each command's message; the sediment history command still opens
    // the player, on no frames.
    const struct {
        int id;
        const wchar_t* message;
        int frames;  // -1: no player
    } missing[] = {
        {32777, L"The 3D Flow History Results File cannot be found!", -1},
        {33118, L"The 3D Concentration History Results File cannot be found!", -1},
        {32781, L"The 3D Sediment history results file is not available or not compatiable with the current mesh.", 0},
    };
    for (const auto& c : missing) {
        SCOPED_TRACE(c.id);
        seams.messageBox.Clear();
        Command(c.id);
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(seams.messageBox.Calls()[0].text, c.message);
        EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Error");
        EXPECT_EQ(PlayerFrames(), c.frames);
        // Closes the player the sediment command opens on 0 frames, so that each row's count comes
        // from its own command.
        view->OnCloseHistoryPlayer();
    }
    EXPECT_FALSE(Enabled(32778));
    EXPECT_FALSE(Enabled(32782));

    // "Flow History File": the suspended-load history beside it first, then the flow.
    Write3DHistories();
    seams.messageBox.Clear();
    Command(32777);
    ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
    EXPECT_EQ(manager->History(kSuspendedLoad3DHistory).m_frameCount, 2);
    EXPECT_EQ(g.m_flow3dResultState, 3);
    EXPECT_EQ(view->m_currentHistoryKind, kFlow3DHistory);
    ASSERT_NE(view->HistoryPlayer(), nullptr);
    EXPECT_EQ(view->HistoryPlayer()->Model().m_historyKind, kFlow3DHistory);
    EXPECT_EQ(PlayerFrames(), 3);
    EXPECT_TRUE(Enabled(32778));
    // A field with a level number in its name shows that the 3D flow was spread into fields by
    // level, not only counted.
    EXPECT_NE(manager->m_fieldSet->GetScalarField(L"Velocity Magnitude_KI_1"), nullptr);

    // "3D Concentration History File": state 4 of the 3D flow, its own kind.
    Command(33118);
    EXPECT_EQ(g.m_flow3dResultState, 4);
    EXPECT_EQ(view->m_currentHistoryKind, kConcentration3DHistory);
    EXPECT_EQ(view->HistoryPlayer()->Model().m_historyKind, kConcentration3DHistory);
    EXPECT_EQ(PlayerFrames(), 2);
    // The messages were last cleared before the flow history's command, so this covers both loads.
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    // "Sediment History File" with only the suspended load: unsaved edits keep it out.
    view->OnCloseHistoryPlayer();
    g.m_sediment3dResultState = 0;  // the flow history's command loaded it beside the flow
    // One pending edit is enough to hold the load back: the state stays 0 and the player opens on
    // no frames, without a message. Back at 0 edits, the same command loads the 2 frames.
    view->m_editRecordCount = 1;
    Command(32781);
    EXPECT_EQ(g.m_sediment3dResultState, 0);
    EXPECT_EQ(PlayerFrames(), 0);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    view->m_editRecordCount = 0;
    Command(32781);
    EXPECT_EQ(g.m_sediment3dResultState, 3);
    EXPECT_EQ(view->m_currentHistoryKind, kSuspendedLoad3DHistory);
    EXPECT_EQ(PlayerFrames(), 2);
    EXPECT_TRUE(Enabled(32782));

    // Both histories: the choice decides; 1 is the bed load.
    WriteBedLoadHistory();
    int asked = 0;
    orva::ScriptedDialog<CSelect3DSedHisModel> choice([&](CSelect3DSedHisModel& model) {
        // Counts the runs of the dialog, to show that the choice is asked for exactly once now
        // that both files exist.
        ++asked;
        model.m_historyChoice = 1;
        return orva::kDialogOk;
    });
    Command(32781);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(g.m_fractionResultState, 3);
    // This was 3 after the suspended load; choosing the bed load puts it back to 0, while the bed
    // load's own state becomes 3.
    EXPECT_EQ(g.m_sediment3dResultState, 0);
    EXPECT_EQ(view->m_currentHistoryKind, kSedimentHistory);
    EXPECT_EQ(PlayerFrames(), 4);

    // The editor takes the sediment count for the bed load, the suspended-load count else.
    view->OnCloseHistoryPlayer();
    Command(32782);
    EXPECT_EQ(PlayerFrames(), 4);
    // Only the kind changes and nothing is loaded between the two editor commands, so the count
    // goes from 4 to 2 because the suspended load's frame count is still held.
    view->m_currentHistoryKind = kSuspendedLoad3DHistory;
    Command(32782);
    EXPECT_EQ(PlayerFrames(), 2);
}
