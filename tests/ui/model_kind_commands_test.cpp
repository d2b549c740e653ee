// The Model menu on a copy of the example case: the kind, its check mark and ".model",
// the reload when the 3D kind is left, and the 3D command's answers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "platform/settings.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_doc.h"
#include "shell/orva_gui_view.h"
#include "shell/ui_resources.h"
#include "shell/view_services.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/example_view.h"
#include "tests/ui/ui_test_support.h"

namespace {

class ModelKindCommandsTest : public ExampleViewTest {
protected:
    void SetUp() override
    {
        ExampleViewTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(view->Global().m_geometryLoaded, 1);
    }

};

}

TEST_F(ModelKindCommandsTest, EachKindIsCheckedAndWrittenToTheCase)
{
    struct Case {
        int id, kind;
        bool checked;
    };
    const Case cases[] = {{33068, 0, true}, {33069, 1, true}, {33102, 2, true}, {33070, 3, true},
                          {33071, 4, true}, {33123, 8, true}, {33121, 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.checked) {
            Command(c.id);
        } else {
            // The hybrid kind is shown disabled; its handler, reached all the same, sets it.
            CommandEvenIfDisabled(c.id);
        }
        EXPECT_EQ(view->Global().m_modelKind, c.kind);
        EXPECT_EQ(Read(".model"), std::to_string(c.kind) + "\n");
        for (const Case& other : cases) {
            const wxUpdateUIEvent u = Update(other.id);
            if (other.checked) {
                EXPECT_TRUE(u.GetEnabled());
                EXPECT_EQ(u.GetChecked(), other.id == c.id) << other.id;
            } else {
                EXPECT_FALSE(u.GetSetChecked()) << "the hybrid item has no check mark";
            }
        }
        EXPECT_FALSE(Update(33087).GetChecked());
    }
}

TEST_F(ModelKindCommandsTest, LeavingThe3dKindReloadsTheCurrentCaseWithoutLevels)
{
    CGlobalData& g = view->Global();
    g.m_modelKind = 6;
    g.m_useVerticalLevels = 1;
    g.m_pickedCaseName = L"Other";
    frame->ShowBar(CMainFrame::kPlotControl3DBar, true);
    g.m_geometryLoaded = 0;
    Command(33068);
    EXPECT_EQ(g.m_modelKind, 0);
    EXPECT_EQ(g.m_useVerticalLevels, 0);
    EXPECT_FALSE(frame->IsBarVisible(CMainFrame::kPlotControl3DBar));
    EXPECT_EQ(Read(".model"), "0\n");
    EXPECT_EQ(g.m_pickedCaseName, L"Case-1");
    EXPECT_EQ(g.m_geometryLoaded, 1);  // the case was loaded again
}

TEST_F(ModelKindCommandsTest, The3dKindWantsTheVerticalDistribution)
{
    CGlobalData& g = view->Global();
    Command(33068);
    const std::string model = Read(".model");
    ASSERT_FALSE(std::filesystem::exists(CaseFile(".fuz")));

    // No: nothing changes.
    seams.messageBox.QueueAnswer(orva::kAnswerNo);
    Command(33087);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA-GUI-Question");
    EXPECT_NE(seams.messageBox.Calls()[0].text.find(orva::Widen(CaseFile(".fuz"))), std::wstring::npos);
    EXPECT_EQ(g.m_modelKind, 0);

    // Yes without the value dialog: as Cancel.
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Command(33087);
    EXPECT_EQ(g.m_modelKind, 0);

    // No layer, and more layers than the mesh file can hold (so could never be read back),
    // are refused as the value dialog refuses a number out of its range.
    double entered = 0;
    ViewServices().inputVerticalLayerCount = [&](CORVA_GUIView&, double& value) {
        value = entered;
        return true;
    };
    const std::string geometry = Read(".geo");
    for (double refused : {0.5, -2.0, 10001.0, 1e6, 1e300, std::nan("")}) {
        entered = refused;
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Command(33087);
        EXPECT_EQ(g.m_modelKind, 0) << refused;
        ASSERT_EQ(seams.messageBox.Calls().size(), 2u) << refused;
        EXPECT_EQ(seams.messageBox.Calls()[1].icon, orva::MessageIcon::Warning);
        EXPECT_EQ(seams.messageBox.Calls()[1].caption, L"ORVA_GUI");
        EXPECT_EQ(seams.messageBox.Calls()[1].text, L"Please enter an integer between 1 and 10000.") << refused;
        EXPECT_FALSE(std::filesystem::exists(CaseFile(".fuz")));
        EXPECT_EQ(Read(".model"), model) << "a refused count leaves the case's kind";
        EXPECT_EQ(Read(".geo"), geometry) << refused;
    }

    // 12.9 layers: 12 layers on 13 levels, the geometry (its header's third number the
    // layers) and its ".fuz" written, and the case is 3D at once: the user need not
    // choose the kind a second time.
    entered = 12.9;
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Command(33087);
    EXPECT_EQ(g.m_levelCount, 13);
    const std::string geo = Read(".geo");
    int ni = 0, nj = 0, nk = 0;
    ASSERT_EQ(std::sscanf(geo.c_str(), "%d %d %d", &ni, &nj, &nk), 3);
    EXPECT_EQ(nk, 12);
    EXPECT_TRUE(std::filesystem::exists(CaseFile(".fuz")));
    EXPECT_EQ(g.m_modelKind, 6);
    EXPECT_EQ(g.m_useVerticalLevels, 1);
    EXPECT_EQ(Read(".model"), "6\n");
    EXPECT_TRUE(frame->IsBarVisible(CMainFrame::kPlotControl3DBar));
    EXPECT_TRUE(Update(33087).GetChecked());
    seams.messageBox.Clear();

    // Already 3D: nothing happens.
    Command(33087);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(g.m_modelKind, 6);
}
