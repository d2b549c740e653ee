// The Visualization menu's wave, coastal, maxima, thermal and 3D concentration commands
// and the tool bar's direction and bank-history toggles on the real frame: their files
// found by the case's extensions, their messages and their enable and tick rules.
#include <gtest/gtest.h>

#include "datastore/case_data.h"
#include "datastore/field_set.h"
#include "playback/ui/history_player_dialog.h"
#include "platform/paths.h"
#include "render/gl_text.h"
#include "render/renderer.h"
#include "tests/ui/example_view.h"

namespace r = orva::test::results;

namespace {

class WaveCoastCommandsTest : public ExampleViewTest {
protected:
    static void WriteText(const std::string& path, const std::string& text)
    {
        std::ofstream out(path, std::ios::binary);
        out << text;
        ASSERT_TRUE(out.good()) << path;
    }
    std::vector<std::wstring> Messages()
    {
        std::vector<std::wstring> texts;
        for (const auto& call : seams.messageBox.Calls()) {
            EXPECT_EQ(call.caption, L"ORVA_GUI-File Error");
            texts.push_back(call.text);
        }
        seams.messageBox.Clear();
        return texts;
    }
    r::ComponentResults Results()
    {
        r::ComponentResults c;
        c.nodes = MeshNodeTypes();
        c.values = [](int f, int i, int j) {
            r::ComponentValues v;
            v.x = float(f + i);
            v.y = float(j);
            v.third = 1.0f;
            return v;
        };
        return c;
    }
    CGLStructuredMeshPlane* Plane() { return view->m_renderer->GetFirstPlaneSet()->GetFirstPlane(); }
};

const std::wstring kIntermediateMissing = L"The intermediate file doesn't exist!";
const std::wstring kHistoryMissing = L"The history file doesn't exist!";

}

TEST_F(WaveCoastCommandsTest, MissingFilesGiveTheCommandsMessages)
{
    const struct {
        int id;
        std::vector<std::wstring> messages;
        // The history editors are offered only with their history loaded; reached all the
        // same, they say what is missing.
        bool offered = true;
    } cases[] = {
        {33127, {kIntermediateMissing}},
        {33164, {kIntermediateMissing, kIntermediateMissing}},  // the wave file is looked for first
        {33172, {L"The file doesn't exist!"}},
        {33128, {kHistoryMissing}},
        {33129, {kHistoryMissing}, false},
        {33166, {kHistoryMissing}},  // the waves are read only for a history taken
        {33169, {kHistoryMissing}, false},
        {33153, {kIntermediateMissing}},
        {33157, {kHistoryMissing}},
        {33159, {kHistoryMissing}, false},
        {33118, {L"The 3D Concentration History Results File cannot be found!"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UserCanChoose(c.id), c.offered) << c.id;
        if (c.offered)
            Command(c.id);
        else
            CommandEvenIfDisabled(c.id);
        EXPECT_EQ(Messages(), c.messages) << c.id;
    }
}

TEST_F(WaveCoastCommandsTest, TheIntermediateChainLoadsWavesCoastalSedimentAndMaxima)
{
    CGlobalData& g = view->Global();
    const r::ComponentResults results = Results();
    WriteText(CaseFile(".wave_mdw"), results.ResultText());
    WriteText(CaseFile(".sed_mdw"), results.ResultText());
    const r::NodeTypes nodes = MeshNodeTypes();
    WriteText(CaseFile("_MAXVars.dat"), r::CoastMaximaText(nodes.ni, nodes.nj, 1, 1, 5.0, [](int b, int, int) {
              return b == 8 ? 0.0 : double(b);
          }));
    EXPECT_FALSE(Enabled(33130));
    EXPECT_FALSE(Enabled(33170));
    EXPECT_FALSE(Enabled(33173));
    // The labels of the contour drawn before go with it.
    CGLTextSet* labels = Plane()->ContourLabels();
    ASSERT_NE(labels, nullptr);
    for (int id = 0; id < 5; ++id)
        labels->AddText(view->GlyphDevice(), L"label", id);
    Command(33127);
    EXPECT_EQ(Plane()->ContourLabels()->Count(), 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(g.m_waveResultState, 1);
    EXPECT_EQ(g.m_coastSedimentResultState, 1);
    EXPECT_EQ(g.m_coastMaximaResultState, 1);
    EXPECT_EQ(g.m_coastMaxHasWaves, 1);
    for (int id : {33130, 33170, 33173})
        EXPECT_TRUE(Enabled(id)) << id;

    // The direction toggles: pressed twice on, then off; another kind switches the pair.
    CGLStructuredMeshPlane* plane = Plane();
    Command(33130);
    EXPECT_EQ(plane->m_showVectors, 1);
    EXPECT_EQ(view->m_vectorOverlay, 2);
    EXPECT_TRUE(Checked(33130));
    Command(33130);
    EXPECT_EQ(plane->m_showVectors, 0);
    EXPECT_FALSE(Checked(33130));
    Command(33170);
    EXPECT_EQ(view->m_vectorOverlay, 3);
    EXPECT_TRUE(Checked(33170));
    Command(33130);
    EXPECT_EQ(plane->m_showVectors, 1);
    EXPECT_EQ(view->m_vectorOverlay, 2);
    EXPECT_FALSE(Checked(33170));
    Command(33173);
    EXPECT_EQ(view->m_vectorOverlay, 4);
    EXPECT_TRUE(Checked(33173));

    // "Max Variables" and "Coast Sediment Intermediate File" load their own file again.
    g.m_coastMaximaResultState = 0;
    Command(33172);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(g.m_coastMaximaResultState, 1);
    g.m_coastSedimentResultState = 0;
    Command(33164);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(g.m_coastSedimentResultState, 1);
}

TEST_F(WaveCoastCommandsTest, HistoriesOpenThePlayerAndTheEditorsFollowTheirState)
{
    CGlobalData& g = view->Global();
    const r::ComponentResults results = Results();
    WriteText(CaseFile(".wave_mdw"), results.ResultText());
    r::WriteFrames(CaseFile(".wave_his"), 3, [&](int f) { return results.Frame(f); });
    r::WriteFrames(CaseFile(".sed_his"), 2, [&](int f) { return results.Frame(f); });
    EXPECT_FALSE(Enabled(33129));
    EXPECT_FALSE(Enabled(33169));
    Command(33128);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(g.m_waveResultState, 3);
    ASSERT_NE(view->HistoryPlayer(), nullptr);
    EXPECT_EQ(view->HistoryPlayer()->Model().m_historyKind, kWaveHistory);
    EXPECT_EQ(view->HistoryPlayer()->Model().m_frameCount, 3);
    EXPECT_TRUE(Enabled(33129));

    // The coastal history loads the wave intermediate file first when no waves are loaded.
    g.m_waveResultState = 0;
    Command(33166);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(g.m_waveResultState, 1);
    EXPECT_EQ(g.m_coastSedimentResultState, 3);
    EXPECT_EQ(view->HistoryPlayer()->Model().m_historyKind, kCoastSedimentHistory);
    EXPECT_EQ(view->HistoryPlayer()->Model().m_frameCount, 2);
    EXPECT_TRUE(Enabled(33169));
    view->OnCloseHistoryPlayer();
    // The waves are now the intermediate file's: the wave history's editor is not offered,
    // and reached all the same it opens the wave history's player.
    CommandEvenIfDisabled(33129);
    ASSERT_NE(view->HistoryPlayer(), nullptr);
    EXPECT_EQ(view->HistoryPlayer()->Model().m_historyKind, kWaveHistory);

    // The sediment history editor follows the 2D, 3D and fraction sediment states.
    for (int CGlobalData::*state : {&CGlobalData::m_sedimentResultState, &CGlobalData::m_sediment3dResultState,
                                    &CGlobalData::m_fractionResultState}) {
        g.m_sedimentResultState = g.m_sediment3dResultState = g.m_fractionResultState = 0;
        EXPECT_FALSE(Enabled(32782));
        g.*state = 3;
        EXPECT_TRUE(Enabled(32782));
    }
    // The thermal commands need a view that holds data; its editor a thermal history.
    EXPECT_TRUE(Enabled(33153));
    EXPECT_TRUE(Enabled(33157));
    EXPECT_FALSE(Enabled(33159));
    g.m_thermalResultState = 3;
    EXPECT_TRUE(Enabled(33159));
}

TEST_F(WaveCoastCommandsTest, TheBankHistoryToggleSwitchesTheNegativePlanes)
{
    EXPECT_TRUE(Enabled(33014));
    const int before = view->m_renderer->m_showNegativePlanes;
    Command(33014);
    EXPECT_EQ(view->m_renderer->m_showNegativePlanes, before ? 0 : 1);
    EXPECT_EQ(Checked(33014), before == 0);
    Command(33014);
    EXPECT_EQ(view->m_renderer->m_showNegativePlanes, before);
}
