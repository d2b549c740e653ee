// The 2D flow families of the load hub on the real view: a generated result file and
// history of the example case load through LoadDataFile and are shown with their titles
// and plane bindings.
#include <gtest/gtest.h>

#include <filesystem>

#include "datastore/case_data.h"
#include "datastore/field_set.h"
#include "datastore/structured_mesh.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "platform/settings.h"
#include "render/renderer.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_doc.h"
#include "shell/orva_gui_view.h"
#include "shell/ui_resources.h"
#include "shell/view_services.h"
#include "tests/support/build_paths.h"
#include "tests/support/result_files.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/example_view.h"
#include "tests/ui/ui_test_support.h"

namespace r = orva::test::results;

namespace {

class FlowFamilyTest : public ExampleViewTest {
protected:
    void SetUp() override
    {
        ExampleViewTest::SetUp();
        if (HasFatalFailure())
            return;
        manager = view->CaseManager();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(manager->m_mesh, nullptr);
        nodes = MeshNodeTypes();
    }
    static r::FlowValues FrameValues(int f, int i, int j)
    {
        return {0.5f * float(f) + 0.001f * float(i), 0.1f, 0.01f, 3.0f + 0.1f * float(f), 1.0f, 0.2f, 0.3f, 0};
    }
    CGLStructuredMeshPlane* Plane() { return view->m_renderer->GetFirstPlaneSet()->GetFirstPlane(); }
    const double* Values(const wchar_t* name) { return manager->m_fieldSet->GetScalarField(name)->GetValues(); }

    CFFOrva2d_eem* manager = nullptr;
    r::NodeTypes nodes;
};

}

TEST_F(FlowFamilyTest, AResultFileAndAHistoryLoadThroughTheHub)
{
    const std::string flw = CaseFile("_Run-1(0).flw");
    std::filesystem::create_directories(std::filesystem::path(flw).parent_path());
    {
        std::FILE* out = std::fopen(flw.c_str(), "wb");
        const std::string text = r::FlowResultText(nodes, {7200, 0.5, 3}, FrameValues);
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    view->Global().m_scalarVariable = L"Initial Bed Elevation";
    view->LoadDataFile(2, orva::Widen(flw), 3);
    ASSERT_TRUE(seams.messageBox.Calls().empty());
    CGlobalData& g = view->Global();
    EXPECT_EQ(g.m_flowResultState, 3);
    // An input of the case is no value of the results: the family's variable is shown.
    EXPECT_EQ(g.m_scalarVariable, L"Water Surface");
    EXPECT_EQ(view->m_flowFilePath, orva::Widen(flw));
    EXPECT_EQ(view->m_projectFolder, orva::Widen(folder / "river_reach/river_reach_Case-1"));
    EXPECT_EQ(Title(0), L"Water Surface (m)");

    // A variable the new data lacks gives way to the family's default.
    g.m_scalarVariable = L"Bed Changes";
    view->LoadDataFile(2, orva::Widen(flw), 3);
    EXPECT_EQ(g.m_scalarVariable, L"Water Surface");
    EXPECT_EQ(Title(0), L"Water Surface (m)");
    EXPECT_EQ(view->m_currentTime, 7200.0);
    EXPECT_EQ(Title(1), TimeTitle(7200.0));
    CGLStructuredMeshPlane* plane = Plane();
    EXPECT_EQ(plane->m_values, Values(L"Water Surface"));
    EXPECT_EQ(plane->m_zValues, Values(L"Water Surface"));
    EXPECT_EQ(plane->m_u, Values(L"U Velocity (x)"));
    EXPECT_EQ(plane->m_v, Values(L"V Velocity (y)"));
    EXPECT_EQ(plane->m_depths, Values(L"Water Depth"));
    EXPECT_FLOAT_EQ(static_cast<float>(Values(L"Water Depth")[0]), 2.1f);

    // The history: frame 1 shown, titled with the speed's time, the reference vector in
    // the middle of the history's speeds.
    r::FlowHistory history;
    history.nodes = nodes;
    history.window = r::Window::Whole(nodes);
    history.values = FrameValues;
    const std::string his = CaseFile(".his");
    r::WriteFrames(his, 3, [&](int f) { return history.Frame(f); });
    g.m_scalarVariable.clear();
    view->m_historyRangeMode = 1;
    view->LoadDataFile(2, orva::Widen(his), 4);
    ASSERT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(g.m_flowResultState, 4);
    EXPECT_EQ(view->m_currentHistoryKind, kFlowHistory);
    EXPECT_EQ(view->m_flowFilePath, orva::Widen(flw));  // a history keeps the results path
    EXPECT_EQ(manager->History(kFlowHistory).m_frameCount, 3);
    EXPECT_TRUE(manager->m_flowRangesScanned);
    EXPECT_EQ(Title(0), L"Water Surface (m)");
    EXPECT_EQ(view->m_currentTime, 100.0);
    EXPECT_EQ(Title(1), TimeTitle(100.0));
    const CWHScalarField* speed = manager->m_fieldSet->GetScalarField(L"Velocity Magnitude");
    EXPECT_DOUBLE_EQ(Plane()->m_vectorReference, (speed->m_cumulativeMin + speed->m_cumulativeMax) / 2);
    EXPECT_GT(speed->m_cumulativeMax, 1.5);  // frame 3 counted
    EXPECT_EQ(Plane()->m_zValues, Values(L"Water Surface"));

    // Frames read afterwards go to the same fields.
    manager->ReadFlowHistoryFrame(0, 3, L"", 1, 0.0, 0.0);
    EXPECT_FLOAT_EQ(static_cast<float>(Values(L"Water Surface")[0]), 3.3f);

    // The sub-domain family has no vector fallback and titles with the field shown.
    g.m_scalarVariable = L"Missing";
    view->LoadDataFile(15, orva::Widen(his), 4);
    EXPECT_EQ(g.m_scalarVariable, L"Water Surface");
    EXPECT_EQ(g.m_flowResultState, 4);
    EXPECT_EQ(view->m_currentTime, 100.0);
}

TEST_F(FlowFamilyTest, RunSimulationsTimeResetSeamRestartsAResultAtZero)
{
    const std::string flw = CaseFile("_Run-1(0).flw");
    std::filesystem::create_directories(std::filesystem::path(flw).parent_path());
    {
        std::FILE* out = std::fopen(flw.c_str(), "wb");
        const std::string text = r::FlowResultText(nodes, {7200, 0.5, 3}, FrameValues);
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    ASSERT_TRUE(ViewServices().resetFlowResultsTime);
    ViewServices().resetFlowResultsTime(*view, orva::Widen(flw));
    view->LoadDataFile(2, orva::Widen(flw), 3);
    ASSERT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(view->m_currentTime, 0.0);
    EXPECT_FLOAT_EQ(static_cast<float>(Values(L"Water Depth")[0]), 2.1f);  // values kept
}
