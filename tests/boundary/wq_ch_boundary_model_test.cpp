/*
 * Exercises the page that edits the water-quality and chemical series of one inlet, without a
 * window. The fixture supplies a case with one inlet and a scripted editor; a test initialises the
 * page, picks a constituent or sets a row count, and starts an edit. The page sets up a missing
 * series, hands an EditRequest to the editor, and on OK carries the row count back to itself and,
 * if larger, to the manager. Initialise comes first, since it fills the list and the starting
 * counts.
 */
#include <gtest/gtest.h>

#include "boundary/wq_ch_boundary_model.h"
#include "parameters/parameter_record.h"
#include "platform/data_exchange.h"
#include "tests/boundary/boundary_case.h"

namespace {

using orva::test::NodeStringSetCase;

// The page of inlet A of a case that simulates constituents 0 (NH3) and 2 (PO4).
class WqChPage : public ::testing::Test {
protected:
    WqChPage()
    {
        c.manager.m_parameters = std::make_unique<CFFOrva2d_parameters>();
        // Only state 1 puts a constituent in the list. Index 1 has state 2 and stays out, so list
        // entry 1 is constituent 2.
        c.manager.m_parameters->m_wqConstituentState = {1, 2, 1, 0, 0, 0, 0, 0};
        inlet = c.Add(L"reach", 0, 1, 0, 4, 1);
    }

    // An editor that answers OK (or Cancel) with `rows`, and records what it was given.
    WqChBoundaryModel::Editor Answer(bool ok, int rows = -1)
    {
        // With the default of -1, finalRows is left as the page passed it. The lambda records into
        // the fixture through `this`, so it must not outlive the test.
        return [this, ok, rows](const WqChBoundaryModel::EditRequest& request, int& finalRows) {
            requests.push_back(request);
            if (rows >= 0)
                finalRows = rows;
            return ok;
        };
    }

    NodeStringSetCase c;
    CWHBndNodeString* inlet = nullptr;
    std::vector<WqChBoundaryModel::EditRequest> requests;
};

TEST_F(WqChPage, ListsTheSimulatedConstituentsAndAddsTheChemicalCompanion)
{
    WqChBoundaryModel page(&c.manager, inlet);
    page.Initialise();
    EXPECT_EQ(page.ConstituentTexts(), (std::vector<std::wstring>{L"Ammonia (NH3)", L"Phosphate (PO4)"}));
    EXPECT_EQ(page.Selection(), 0);
    EXPECT_EQ(page.ConstituentAt(1), 2);
    // Position 5 lies beyond the two entries and falls back to constituent 0.
    EXPECT_EQ(page.ConstituentAt(5), 0);
    // Ten is the starting count when there is no series to take a length from.
    EXPECT_EQ(page.m_wqOrdinates, 10);
    EXPECT_EQ(page.m_chOrdinates, 10);
    // Showing the page adds a chemical companion with the inlet's range, no water-quality one.
    ASSERT_EQ(c.Set(L"CHBNDSTRING")->GetStringCount(), 1);
    EXPECT_TRUE(c.Set(L"CHBNDSTRING")->GetStringByIndices(0, 1, 0, 4));
    EXPECT_EQ(c.Set(L"WQBNDSTRING")->GetStringCount(), 0);

    // An existing chemical series gives its length.
    NodeStringSetCase::Series(*c.Set(L"CHBNDSTRING")->GetHead(), L"CH_HYD_TIME", 0, {0, 1, 2, 3, 4});
    // The second page takes up the companion the first one made, so the set still holds one
    // string.
    WqChBoundaryModel again(&c.manager, inlet);
    again.Initialise();
    EXPECT_EQ(again.m_chOrdinates, 5);
    EXPECT_EQ(c.Set(L"CHBNDSTRING")->GetStringCount(), 1);
}

TEST_F(WqChPage, FirstEditOfTheSecondEntryCreatesConstituentTwosSeries)
{
    WqChBoundaryModel page(&c.manager, inlet);
    page.Initialise();
    page.SelectConstituent(1);
    page.m_wqOrdinates = 24;
    ASSERT_TRUE(page.EditWaterQualitySeries(Answer(true)));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].rows, 24);
    EXPECT_EQ(requests[0].caption, L"Phosphate (PO4)");
    // Ids and names follow the constituent index, not the list position: constituent 2 has time id
    // 2 * 2 = 4, load id 5 and the prefix WQ_3, which counts from 1.
    EXPECT_EQ(requests[0].timeId, 4);
    EXPECT_EQ(requests[0].loadId, 5);
    EXPECT_EQ(requests[0].yLabel, L"Load (mg/l)");
    CWHFieldSet& series = *requests[0].series;
    ASSERT_TRUE(series.GetScalarFieldById(4));
    EXPECT_EQ(series.GetScalarFieldById(4)->GetName(), L"WQ_3_TIME");
    EXPECT_EQ(series.GetScalarFieldById(5)->GetName(), L"WQ_3_LOAD");
    // A new series gets hourly times in seconds and zero loads, so the last of 24 rows is at 23 *
    // 3600 = 82800.
    const std::vector<double>& times = series.GetScalarFieldById(4)->Values();
    ASSERT_EQ(times.size(), 24u);
    EXPECT_EQ(times[1], 3600.0);
    EXPECT_EQ(times[23], 23 * 3600.0);
    EXPECT_EQ(series.GetScalarFieldById(5)->Values(), std::vector<double>(24, 0.0));
    // Lengths are kept per constituent: the edit of index 2 leaves index 0 at 0.
    EXPECT_EQ(c.manager.m_wqSeriesLength[2], 24);
    EXPECT_EQ(c.manager.m_wqSeriesLength[0], 0);
    // The edit creates the water-quality string; showing the page does not.
    EXPECT_EQ(c.Set(L"WQBNDSTRING")->GetStringCount(), 1);
}

TEST_F(WqChPage, ExistingSeriesLengthWinsAndOkTakesTheEditorsRows)
{
    CWHBndNodeString* wq = c.Add(L"WQBNDSTRING", 0, 1, 0, 4);
    NodeStringSetCase::Series(*wq, L"WQ_1_TIME", 0, {0, 1, 2, 3, 4});
    NodeStringSetCase::Series(*wq, L"WQ_1_LOAD", 1, {0, 0, 0, 0, 0});
    c.manager.m_wqSeriesLength[0] = 40;
    WqChBoundaryModel page(&c.manager, inlet);
    page.Initialise();
    page.SelectConstituent(0);
    EXPECT_EQ(page.m_wqOrdinates, 5);
    // A typed count has no effect while a series exists: the editor still gets the 5 rows.
    page.m_wqOrdinates = 99;
    ASSERT_TRUE(page.EditWaterQualitySeries(Answer(true, 7)));
    EXPECT_EQ(requests[0].rows, 5);
    EXPECT_EQ(page.m_wqOrdinates, 7);
    EXPECT_EQ(c.manager.m_wqSeriesLength[0], 40);  // only ever raised
    // 60 exceeds the stored 40, so this time the manager's length follows.
    ASSERT_TRUE(page.EditWaterQualitySeries(Answer(true, 60)));
    EXPECT_EQ(c.manager.m_wqSeriesLength[0], 60);
}

TEST_F(WqChPage, CancelKeepsTheLengthsButTheCreatedSeries)
{
    WqChBoundaryModel page(&c.manager, inlet);
    page.Initialise();
    page.m_chOrdinates = 3;
    // The series is set up before the editor answers, so Cancel leaves its 3 rows in place while
    // the manager's length stays 0.
    EXPECT_FALSE(page.EditChemicalSeries(Answer(false, 3)));
    EXPECT_EQ(c.manager.m_chSeriesLength, 0);
    CWHFieldSet& series = *c.Set(L"CHBNDSTRING")->GetHead()->m_series;
    EXPECT_EQ(series.GetScalarFieldById(0)->GetName(), L"CH_HYD_TIME");
    EXPECT_EQ(series.GetScalarFieldById(1)->GetValueCount(), 3);
    // This editor leaves finalRows alone and the lengths still become 3, so finalRows must start
    // out as the requested row count.
    ASSERT_TRUE(page.EditChemicalSeries(Answer(true)));
    EXPECT_EQ(requests.back().caption, L"Chemical (mg/l)");
    EXPECT_EQ(c.manager.m_chSeriesLength, 3);
    EXPECT_EQ(page.m_chOrdinates, 3);
}

TEST_F(WqChPage, NoConstituentSimulatedNoSetsAndHostileCounts)
{
    c.manager.m_parameters->m_wqConstituentState = {2, 0, 0, 0, 0, 0, 0, 0};
    WqChBoundaryModel page(&c.manager, inlet);
    page.Initialise();
    EXPECT_FALSE(page.HasConstituents());
    EXPECT_EQ(page.Selection(), -1);
    // The chemical button still works; a typed count is held to what the editor takes.
    page.m_chOrdinates = 2147483647;
    ASSERT_TRUE(page.EditChemicalSeries(Answer(true)));
    EXPECT_EQ(requests[0].rows, WqChBoundaryModel::kMaxOrdinates);
    // Without this clear, the series from the edit above would supply the length and the typed -4
    // would not be put to the test.
    c.Set(L"CHBNDSTRING")->Clear();
    page.m_chOrdinates = -4;
    ASSERT_TRUE(page.EditChemicalSeries(Answer(true)));
    EXPECT_EQ(requests[1].rows, 0);

    // Without the sets the buttons do nothing.
    c.manager.m_wqStrings = c.manager.m_chStrings = nullptr;
    // Initialise has to cope with null sets too, and the two refused edits must not reach the
    // editor: `requests` stays at 2.
    WqChBoundaryModel bare(&c.manager, inlet);
    bare.Initialise();
    EXPECT_FALSE(bare.EditChemicalSeries(Answer(true)));
    EXPECT_FALSE(bare.EditWaterQualitySeries(Answer(true)));
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(WqChPage, ControlsTakeTheCountsWithinTheEditorsRange)
{
    WqChBoundaryModel page(&c.manager, inlet);
    page.Initialise();
    orva::ScriptedControls controls;
    orva::LoadControls(page, controls);
    EXPECT_EQ(controls.GetState(1290), 0);
    EXPECT_EQ(controls.GetText(1296), L"10");
    controls.SetState(1290, 1);
    controls.SetText(1296, L"24");
    controls.SetText(1297, L"2000000");
    // The fetch is all or nothing: 24 is acceptable, yet the page keeps its old count because
    // control 1297 is out of range.
    EXPECT_FALSE(orva::FetchControls(page, controls));
    ASSERT_EQ(c.Messages().size(), 1u);
    EXPECT_EQ(c.Messages()[0], orva::IntegerRangeMessage(0, 1000000));
    EXPECT_EQ(controls.FocusedControl(), 1297);
    EXPECT_EQ(page.m_wqOrdinates, 10);  // nothing stored from a refused fetch
    // Just the refused text is corrected; the selection and the 24 are still in the controls.
    controls.SetText(1297, L"3");
    ASSERT_TRUE(orva::FetchControls(page, controls));
    EXPECT_EQ(page.Selection(), 1);
    EXPECT_EQ(page.m_wqOrdinates, 24);
    EXPECT_EQ(page.m_chOrdinates, 3);
}

}
