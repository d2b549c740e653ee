// The wave, coastal and bank-erosion families on the real view: the result texts and
// histories load through the hub with their default variables, the bank-erosion history
// command draws one "BANK_HIS" plane per frame and the player moves the project mesh with
// the frames, and the bank history export writes its text.
#include <gtest/gtest.h>

#include <wx/aui/auibar.h>

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "playback/ui/history_player_dialog.h"
#include "platform/paths.h"
#include "platform/text_reader.h"
#include "render/renderer.h"
#include "tests/ui/example_view.h"
#include "tests/ui/history_player_steps.h"

namespace r = orva::test::results;

namespace {

// Both tests work the same way: small result or history files are generated into the case folder,
// loaded through the view's load call or a menu command, and then checked through the global
// state, the titles and the values at one mesh node. The generated values depend on the frame or
// block number, so a value read back tells which frame is on show. Histories are stepped with the
// player's own tool button, and the fixture supplies the node index to read and a check that
// loading raised no message.
class WaveCoastFamiliesTest : public ExampleViewTest {
protected:
    // Nodes are counted with i running fastest, so with ni = 10 the index 23 stands for i = 3, j =
    // 2. The search has no upper bound and relies on the mesh having at least one record node.
    int FirstRecord(const r::NodeTypes& nodes)
    {
        int k = 0;
        while (!nodes.IsRecord(k % nodes.ni, k / nodes.ni))
            ++k;
        return k;
    }
    // The assertion leaves this helper, not the calling test, so the test's later checks still run
    // after a failure. The first message is read just when the list is not empty, because a
    // streamed failure text is evaluated on failure alone.
    void ExpectNoMessage()
    {
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
    }
};

r::ComponentValues Components(int frame, int i, int)
{
    // The x and y parts form a 3-4-5 triangle, so the magnitude is 5 times the frame: 5 for frame
    // 1, and 6 and 8 give 10 for frame 2.
    r::ComponentValues v;
    v.x = 3.0f * float(frame);
    v.y = 4.0f * float(frame);
    v.third = float(i);
    return v;
}

}

TEST_F(WaveCoastFamiliesTest, WaveAndCoastalResultsAndHistoriesLoadThroughTheHub)
{
    CGlobalData& g = view->Global();
    const r::NodeTypes nodes = MeshNodeTypes();
    const int first = FirstRecord(nodes);
    r::ComponentResults results;
    results.nodes = nodes;
    results.values = Components;
    Write(CaseFile(".wave_mdw"), results.ResultText());
    Write(CaseFile(".sed_mdw"), results.ResultText());
    // The arguments 1, 0 and 7.0 come back below as the waves flag, the sediment flag and the time
    // in the title. Each block is filled with its own number, so a value shows which block a
    // variable was read from.
    Write(CaseFile("_MAXVars.dat"),
          r::CoastMaximaText(nodes.ni, nodes.nj, 1, 0, 7.0, [](int block, int, int) { return double(block); }));

    const struct {
        int family;
        const char* extension;
        int CGlobalData::*state;
        const wchar_t* title;
    } files[] = {
        {10, ".wave_mdw", &CGlobalData::m_waveResultState, L"Significant Wave Height"},
        {18, ".sed_mdw", &CGlobalData::m_coastSedimentResultState, L"Bed Changes"},
        {19, "_MAXVars.dat", &CGlobalData::m_coastMaximaResultState, L"Max Water Surface"},
    };
    for (const auto& f : files) {
        // Cleared so that the name checked at the end of the pass was set by this load and not
        // left by the family before.
        g.m_scalarVariable.clear();
        view->LoadDataFile(f.family, orva::Widen(CaseFile(f.extension)), 1);
        ExpectNoMessage();
        EXPECT_EQ(g.*f.state, 1) << f.extension;
        EXPECT_EQ(Title(0), std::wstring(f.title) + L" (m)") << f.extension;
        EXPECT_EQ(g.m_scalarVariable, f.title) << f.extension;
    }
    // Read after all three loads, so the fields of one family must survive the loading of the
    // next. The 3.0 means that the maximum water surface came from block 3.
    EXPECT_DOUBLE_EQ(Value(L"Significant Wave Height", first), 5.0);
    EXPECT_DOUBLE_EQ(Value(L"Total Sediment Transport Rate", first), 5.0);
    EXPECT_DOUBLE_EQ(Value(L"Max Water Surface", first), 3.0);
    EXPECT_EQ(g.m_coastMaxHasWaves, 1);
    EXPECT_EQ(g.m_coastMaxHasSediment, 0);
    EXPECT_EQ(Title(1), TimeTitle(7.0));

    // The histories, each played to its second frame.
    const struct {
        int family;
        const char* extension;
        HistoryKind kind;
        int CGlobalData::*state;
        const wchar_t* field;
        int editor;  // the history's own "... History File Editor..."
    } histories[] = {
        {10, ".wave_his", kWaveHistory, &CGlobalData::m_waveResultState, L"Significant Wave Height", 33129},
        {18, ".sed_his", kCoastSedimentHistory, &CGlobalData::m_coastSedimentResultState,
         L"Total Sediment Transport Rate", 33169},
    };
    for (const auto& h : histories) {
        r::WriteFrames(CaseFile(h.extension), 3, [&](int f) { return results.Frame(f); });
        g.m_scalarVariable.clear();
        // The last argument is the state expected in the global data afterwards: 3 for these
        // histories, 1 for the single results above.
        view->LoadDataFile(h.family, orva::Widen(CaseFile(h.extension)), 3);
        ExpectNoMessage();
        EXPECT_EQ(g.*h.state, 3) << h.extension;
        EXPECT_EQ(view->m_currentHistoryKind, h.kind) << h.extension;
        Command(h.editor);
        CDLGHistoryEditor* player = view->HistoryPlayer();
        ASSERT_NE(player, nullptr) << h.extension;
        // One press reaches frame 2, so loading must have left the history on frame 1.
        orva::test::PressPlayerTool(*player, 32932);  // Next: frame 2
        EXPECT_EQ(view->CaseManager()->History(h.kind).m_currentFrame, 2) << h.extension;
        EXPECT_DOUBLE_EQ(Value(h.field, first), 10.0) << h.extension;
        // Closed before the next history is loaded, so that the null check of the next pass speaks
        // of its own player.
        view->OnCloseHistoryPlayer();
    }
}

TEST_F(WaveCoastFamiliesTest, TheBankErosionHistoryDrawsAPlanePerFrameAndMovesTheMeshWithThePlayer)
{
    CGlobalData& g = view->Global();
    const r::NodeTypes nodes = MeshNodeTypes();
    const int first = FirstRecord(nodes);
    r::BankHistory bank;
    bank.nodes = nodes;
    // The fourth value is the water surface, 101 plus the frame: 103 at frame 2 and 104 at frame
    // 3.
    bank.values = [](int f, int, int) { return r::FlowValues{0.1f, 0, 0, 101.0f + float(f), 100.0f, 0, 0, 0}; };
    // Nodes stay 10 apart while the whole mesh shifts by 1 in x per frame, so a node's x alone
    // tells which frame moved it.
    bank.moved = [](int f, int i, int j) { return std::pair<float, float>{10.0f * float(i) + float(f), 10.0f * float(j)}; };
    r::WriteFrames(CaseFile(".geo_his"), 3, [&](int f) { return bank.Frame(f); });
    // A variable is selected beforehand to show that loading the bank history replaces it with the
    // water surface.
    g.m_scalarVariable = L"Bed Elevation";

    Command(33012);  // "Bank Erosion History File"
    ExpectNoMessage();
    EXPECT_EQ(g.m_sedimentResultState, 4);
    EXPECT_EQ(view->m_currentHistoryKind, kBankHistory);
    EXPECT_EQ(g.m_scalarVariable, L"Water Surface");
    EXPECT_EQ(Title(0), L"Water Surface (m)");
    ASSERT_TRUE(view->m_renderer);
    // The project's plane stays the current one.
    EXPECT_EQ(view->m_renderer->GetFirstPlaneSet()->GetId(), 0);
    EXPECT_EQ(view->m_renderer->m_showNegativePlanes, 1);
    CGLPlaneSet* set = view->m_renderer->FindPlaneSetByIndex(3);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetName(), L"BANK_HIS");
    EXPECT_EQ(set->PlaneCount(), 3);
    // A COLORREF keeps red in its lowest byte, so 0xFF007F is red 127 with blue 255. Red falls
    // from 255 to 0 over the frames and the last frame is pure blue.
    const COLORREF colours[] = {0xFF00FF, 0xFF007F, 0xFF0000};  // (255, 0, 255), (127, 0, 255), (0, 0, 255)
    for (int i = 1; i <= 3; ++i) {
        CGLStructuredMeshPlane* plane = set->FindPlane(L"BankMesh_" + std::to_wstring(i));
        ASSERT_NE(plane, nullptr) << i;
        EXPECT_EQ(plane->m_index, -i);
        EXPECT_EQ(plane->m_boundaryColor, colours[i - 1]) << i;
        EXPECT_FLOAT_EQ(plane->m_boundaryLineWidth, 10.0f);
        EXPECT_EQ(plane->m_showShading, 0);
        EXPECT_EQ(plane->m_showMesh, 0);
        EXPECT_GT(plane->m_elementCount, 0);
    }

    CDLGHistoryEditor* player = view->HistoryPlayer();
    ASSERT_NE(player, nullptr);
    orva::test::PressPlayerTool(*player, 32932);  // Next: frame 2
    // The same pointer is read again after the following frame, so the player has to move this
    // mesh in place and not put another in its stead.
    CWHStructuredMesh* mesh = view->m_wareHouse->GetDataSet(0)->GetStructuredMesh(g.m_projectKey);
    ASSERT_NE(mesh, nullptr);
    // The remainder is the node's i: with ni = 10, node 12 has i = 2 and stands at x = 22 in frame
    // 2.
    EXPECT_DOUBLE_EQ(mesh->GetNode(first)->m_x, 10.0 * (first % nodes.ni) + 2.0);
    EXPECT_DOUBLE_EQ(Value(L"Water Surface", first), 103.0);
    // The mesh keeps its record nodes: the next frame still fits it.
    orva::test::PressPlayerTool(*player, 32932);
    EXPECT_EQ(view->CaseManager()->History(kBankHistory).m_currentFrame, 3);
    EXPECT_DOUBLE_EQ(Value(L"Water Surface", first), 104.0);
    EXPECT_DOUBLE_EQ(mesh->GetNode(first)->m_x, 10.0 * (first % nodes.ni) + 3.0);

    // Opened again with a single frame: one plane, blue.
    r::WriteFrames(CaseFile(".geo_his"), 1, [&](int f) { return bank.Frame(f); });
    view->LoadDataFile(3, orva::Widen(CaseFile(".geo_his")), 4);
    // Looked up again instead of reusing the earlier pointer, since the reload may have rebuilt
    // the set.
    set = view->m_renderer->FindPlaneSetByIndex(3);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->PlaneCount(), 1);
    ASSERT_NE(set->FindPlane(L"BankMesh_1"), nullptr);
    EXPECT_EQ(set->FindPlane(L"BankMesh_1")->m_boundaryColor, 0xFF0000u);
    EXPECT_EQ(view->CaseManager()->History(kBankHistory).m_frameCount, 1);

    // "Export Bank History..." writes the frames to the file chosen.
    const std::string exported = CaseFile("_bank_export.txt");
    // Queued before the command, which asks for the file while it runs.
    seams.fileChooser.QueueResult({orva::Widen(exported)});
    Command(33039);
    ExpectNoMessage();
    std::string text;
    ASSERT_TRUE(orva::ReadWholeFile(exported, text));
    // The first line agrees with the single frame loaded last, not with the three frames of the
    // first file.
    EXPECT_EQ(text.substr(0, 2), "1\n");
}
