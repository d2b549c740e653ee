// The point-discharge tools in the real frame, clicked with the mouse and the dialog and
// message box answered by script: an add confirmed, an add cancelled, an overlapping add
// refused and one beside it added, with the case's ".pdis" matching the set in memory
// after every step.
#include <gtest/gtest.h>

#include "boundary/point_discharge_dialog_model.h"
#include "boundary/point_discharge_file.h"
#include "datastore/case_data.h"
#include "datastore/field_set.h"
#include "datastore/node_string.h"
#include "datastore/structured_mesh.h"
#include "platform/dialog_seam.h"
#include "render/mesh_plane.h"
#include "tests/ui/example_view.h"

namespace {

constexpr int kAddPointDischarge = 33043;

class PointDischargeToolsUiTest : public ExampleViewTest {
protected:
    void Pick(int i1, int j1, int i2, int j2)
    {
        ClickNode(i1, j1);
        ClickNode(i2, j2);
    }
    CWHBndNodeStringSet& Discharges() { return *view->CaseManager()->m_dischargeStrings; }
    // The file holds what the set in memory holds.
    void ExpectFileFollowsTheSet(const char* step)
    {
        EXPECT_EQ(Read(".pdis"), boundary::FormatPointDischargeFile(Discharges(), view->Global().m_modelKind == 6))
            << step;
    }
};

}

TEST_F(PointDischargeToolsUiTest, AddCancelOverlapAndBeside)
{
    std::vector<int> startRows;
    std::vector<int> answers;
    orva::ScriptedDialog<CPointDischargeModel> dialog([&](CPointDischargeModel& m) {
        m.OnInitDialog();
        startRows.push_back(m.m_ordinates);
        const int answer = answers.empty() ? orva::kDialogOk : answers.front();
        if (!answers.empty())
            answers.erase(answers.begin());
        return answer;
    });
    Command(kAddPointDischarge);
    EXPECT_EQ(view->m_interactionMode, 41);
    EXPECT_EQ(view->m_toolStep, 0);

    // Confirmed: the new discharge covers the two nodes; the first dialog starts with 10 rows.
    Pick(3, 10, 4, 11);
    ASSERT_EQ(Discharges().GetStringCount(), 1);
    CWHBndNodeString& first = *Discharges().GetHead();
    EXPECT_EQ(std::vector<int>({first.m_i1, first.m_j1, first.m_i2, first.m_j2}), std::vector<int>({3, 10, 4, 11}));
    EXPECT_EQ(view->m_toolStep, 0);
    ExpectFileFollowsTheSet("after the add");

    // The head discharge's series of 25 rows gives the next dialog its rows; cancelled,
    // the set is as it was and the file is written again.
    first.ResetValueFieldSet();
    first.m_series->AddScalarSeries(L"Time", 0, 25);
    answers = {orva::kDialogCancel};
    std::filesystem::remove(CaseFile(".pdis"));
    Pick(8, 2, 8, 2);
    EXPECT_EQ(Discharges().GetStringCount(), 1);
    EXPECT_EQ(Discharges().GetHead(), &first);
    ASSERT_EQ(startRows.size(), 2u);
    EXPECT_EQ(startRows[0], 10);
    EXPECT_EQ(startRows[1], 25);
    ASSERT_TRUE(std::filesystem::exists(CaseFile(".pdis")));
    ExpectFileFollowsTheSet("after the cancelled add");

    // Overlapping the first: the warning, no dialog, no string, no file written.
    const std::string before = Read(".pdis");
    Pick(4, 11, 6, 12);
    EXPECT_EQ(startRows.size(), 2u);
    ASSERT_FALSE(seams.messageBox.Calls().empty());
    EXPECT_EQ(seams.messageBox.Calls().back().text, L"Point discharge must not be overlapped!");
    EXPECT_EQ(seams.messageBox.Calls().back().caption, L"ORVA_GUI-File Error");
    EXPECT_EQ(Discharges().GetStringCount(), 1);
    EXPECT_EQ(view->m_toolStep, 0);
    EXPECT_EQ(view->m_renderer->CurrentPlane()->m_showPointMarkers, 0);
    EXPECT_EQ(Read(".pdis"), before);

    // Beside it, a single node: added.
    Pick(5, 12, 5, 12);
    EXPECT_EQ(Discharges().GetStringCount(), 2);
    CWHBndNodeString& second = *Discharges().GetHead();
    EXPECT_EQ(std::vector<int>({second.m_i1, second.m_j1, second.m_i2, second.m_j2}), std::vector<int>({5, 12, 5, 12}));
    ExpectFileFollowsTheSet("after the add beside");
}
