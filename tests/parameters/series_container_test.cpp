// CDLGContainer as the program installs it: the "Spread Sheet" editor on the caller's two
// series, the edited length handed back after OK, nothing changed after Cancel.
#include <gtest/gtest.h>

#include "datastore/field_set.h"
#include "datastore/scalar_field.h"
#include "datastore/spread_sheet_model.h"
#include "parameters/series_columns.h"
#include "parameters/series_container.h"
#include "platform/scripted_seams.h"

TEST(SeriesContainer, RunsTheSpreadSheetEditorOnTheTwoSeries)
{
    orva::ScopedScriptedSeams seams;
    // Installed() is shared beyond this test, so the former installation is kept here and put back
    // at the end.
    auto previous = orva::DialogSeam<CDLGContainer>::Installed();
    InstallSeriesContainer();
    CWHFieldSet set;
    CWHScalarField* time = parameter_io::RecreateSeries(set, L"Rain_Time", 2);
    CWHScalarField* value = parameter_io::RecreateSeries(set, L"Rain_Intensity", 2);
    int runs = 0;
    {
        // The lambda plays the user inside the dialog; the container's constructor runs it, so
        // Result() is ready straight afterwards.
        orva::ScriptedDialog<CSpreadSheetModel> editor([&](CSpreadSheetModel& m) {
            ++runs;
            EXPECT_EQ(m.Caption(), L"Rain Intensity");
            EXPECT_EQ(m.XLabel(), L"Time (sec)");
            EXPECT_EQ(m.YLabel(), L"Intensity (m/s)");
            EXPECT_EQ(m.Ordinates(), 2);
            EXPECT_TRUE(m.FillGrid());
            m.Cells().SetText(2, 1, "10");  // the series' times must increase
            m.Cells().SetText(3, 1, "20");
            m.Cells().SetText(3, 2, "0.001");
            // OK asks a question, so the answer has to be queued before OnOK is called.
            seams.messageBox.QueueAnswer(orva::kAnswerYes);
            orva::ScriptedControls controls;
            // The ordinate box still says 2 although row 3 has been typed; the 3 rows handed back
            // therefore come from the filled grid and not from this box.
            controls.SetText(CSpreadSheetModel::kOrdinates, L"2");
            EXPECT_TRUE(m.OnOK(controls));
            return orva::kDialogOk;
        });
        int rows = 2, columns = 2;
        CDLGContainer container(&rows, &columns, L"Rain Intensity", L"Time (sec)", L"Intensity (m/s)", time, value);
        EXPECT_EQ(container.Result(), orva::kDialogOk);
        EXPECT_EQ(rows, 3);
        // Row 0 of the grid holds the headers, so grid row 3 is value index 2: 20 and 0.001.
        ASSERT_EQ(time->GetValueCount(), 3);
        EXPECT_DOUBLE_EQ(time->GetValue(2), 20);
        EXPECT_DOUBLE_EQ(value->GetValue(2), 0.001);
    }
    {
        orva::ScriptedDialog<CSpreadSheetModel> editor([](CSpreadSheetModel&) { return orva::kDialogCancel; });
        int rows = 3, columns = 2;
        CDLGContainer container(&rows, &columns, L"c", L"x", L"y", time, value);
        EXPECT_EQ(container.Result(), orva::kDialogCancel);
        EXPECT_EQ(rows, 3);
        // Runs() counts for this editor alone: one run for the cancelled container, and still one
        // after the container with a null series.
        EXPECT_EQ(editor.Runs(), 1);
        // Without a second series the editor is not run.
        CDLGContainer none(&rows, &columns, L"c", L"x", L"y", time, nullptr);
        EXPECT_EQ(editor.Runs(), 1);
    }
    // The first script ran once; the second block had its own editor and did not reach this
    // counter.
    EXPECT_EQ(runs, 1);
    orva::DialogSeam<CDLGContainer>::Installed() = previous;
}
