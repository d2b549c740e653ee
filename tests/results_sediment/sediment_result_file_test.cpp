/*
 * Checks the text form of a sediment result: loading it into fields, writing it back and resetting
 * its time. A result is read against the bed file of its case, whose layer and class counts it
 * must match, so the tests write the bed before they load. LoadSedimentResults fills the fields
 * and also keeps the values that no field shows; SaveSedimentResults writes both out when its last
 * argument is 0, and with 1 rewrites the first line of a file already on disk. A refused load
 * gives one message and leaves the fields as they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/text_reader.h"
#include "tests/results_sediment/sediment_case_fixture.h"


TEST(SedimentResultFile, EveryModeLoadsItsPairsAndSavesThemBack)
{
    struct Case {
        int mode;
        // Which pairs of records the mode puts in the file. Mode 6 has the suspended pair alone,
        // as mode 2 does.
        bool bedLoad, suspended;
    } cases[] = {{1, true, false}, {2, false, true}, {3, true, true}, {6, false, true}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.mode);
        SedimentCase c(4, 3);
        c.SetType(3, 2, r::kInactive);
        c.WriteBed();
        const r::Sediment layout = c.Layout(t.mode);
        const std::string sdm = c.Write("proj_Run-1(0).sdm", layout.ResultText());
        c.global->m_sedimentTransportMode = t.mode;
        ASSERT_EQ(c.manager.LoadSedimentResults(c.Wide(sdm)), 1);
        ASSERT_TRUE(c.Messages().empty());
        EXPECT_EQ(c.global->m_sedimentTransportMode, t.mode);
        EXPECT_EQ(c.Field(dn::kBedChange)->m_time, 100.0);
        // Node (2, 1) of frame 1: 0.5 - 0.1 * 2 - 0.05 * 1 = 0.25.
        EXPECT_FLOAT_EQ(float(c.Value(dn::kBedChange, 2, 1)), 0.5f - 0.2f - 0.05f);
        EXPECT_FLOAT_EQ(float(c.Value(dn::kD50Distribution, 2, 1)), 0.013f);
        // Layer 1 only: the other layers carry -7, which no field may show.
        EXPECT_FLOAT_EQ(float(c.ComponentValue(dn::kFinalBedComposition, 0, 2, 1)), 0.52f);
        EXPECT_FLOAT_EQ(float(c.ComponentValue(dn::kFractionalBedChanges, 1, 2, 1)), -0.25f);
        // Both loads come to 5 at this node, 2 + 1 + 2 and 3 + 1 + 1. The field of a pair the mode
        // lacks still exists and holds 0.
        EXPECT_EQ(c.Value(dn::kBedLoadTransportRate, 2, 1), t.bedLoad ? 5.0 : 0.0);
        EXPECT_EQ(c.Value(dn::kSuspendedLoadConcentration, 2, 1), t.suspended ? 5.0 : 0.0);
        EXPECT_EQ(c.ComponentValue(dn::kSuspendedLoadFractionalConcentration, 1, 2, 1), t.suspended ? 2.25 : 0.0);
        EXPECT_EQ(c.ComponentValue(dn::kBedLoadFractionalTransportRate, 1, 2, 1), t.bedLoad ? 0.5 : 0.0);
        EXPECT_EQ(c.manager.m_fieldSlots[20], c.Field(dn::kBedChange));
        EXPECT_EQ(c.Component(dn::kFinalBedComposition, 1)->GetName(), L"Class 2");

        // Saved and loaded again: the same values in the same fields.
        const std::string saved = c.CaseFile("_saved.sdm");
        ASSERT_TRUE(c.manager.SaveSedimentResults(c.Wide(saved), c.manager.m_meshName, 0));
        // Index 6 is node (2, 1), 2 + 4 * 1. The -1 is a mark: a pair in the file overwrites it at
        // the next load, while the field of an absent pair keeps it.
        c.Field(dn::kBedLoadTransportRate)->SetValue(6, -1);
        c.Field(dn::kSuspendedLoadConcentration)->SetValue(6, -1);
        ASSERT_EQ(c.manager.LoadSedimentResults(c.Wide(saved)), 1);
        ASSERT_TRUE(c.Messages().empty());
        EXPECT_EQ(c.Value(dn::kBedLoadTransportRate, 2, 1), t.bedLoad ? 5.0 : -1.0);
        EXPECT_EQ(c.Value(dn::kSuspendedLoadConcentration, 2, 1), t.suspended ? 5.0 : -1.0);
        EXPECT_EQ(c.ComponentValue(dn::kSuspendedLoadFractionalConcentration, 0, 2, 1), t.suspended ? 1.5 : 0.0);
        EXPECT_FLOAT_EQ(float(c.Value(dn::kBedChange, 2, 1)), 0.5f - 0.2f - 0.05f);
        // The fractional changes, the other layers and record 2 of each pair as read.
        EXPECT_EQ(c.ComponentValue(dn::kFractionalBedChanges, 1, 2, 1), -0.25);
        const std::string text = FlowCase::Read(saved);
        // The nested searches find the third line end, so the text compared is the whole header:
        // the time, the mode, then a line with 3 layers and 2 classes.
        EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n', text.find('\n') + 1) + 1) + 1),
                  "100.00000000\n" + std::to_string(t.mode) + "\n0.05000000\t3\t2\n");
        // The -7 of the lower layers and the 99 of the second records are not in the fields, so a
        // save that wrote from the fields alone would lose them.
        EXPECT_NE(text.find("1\t1\t1\t2\t0.12500000\n-7.00000000\t-7.00000000\t\n"), std::string::npos);
        EXPECT_NE(text.find("\t99.00000000\n99.00000000\t99.00000000\t\n"), std::string::npos);
    }
}

// Every number the file held comes back in the saved file, each layer's and class's own,
// record 2 of each pair too, in every mode; and so does a history frame shown before the
// save, with the values of that frame.
TEST(SedimentResultFile, ASavedResultHoldsEveryValueItWasLoadedWith)
{
    auto distinct = [](int f, int i, int j) {
        // Different for each node, since i stays below 10, and for each frame: node (2, 1) of
        // frame 1 gets 0.001 * 13 + 0.5 = 0.513. Added to or taken from a base that differs by
        // quantity, it lets a swapped node, layer or class show up.
        const double at = 0.001 * (1 + i + 10 * j) + 0.5 * f;
        r::SedimentValues v;
        v.layerThickness = {0.125 + at, 0.25 + at, 0.375 + at};
        v.composition = {0.5 + at, 0.25 + at};
        v.otherLayers = {{0.625 + at, 0.375 - at}, {0.75 + at, 0.125 - at}};
        v.d50 = 0.002 + at;
        v.bedChange = 0.03 - at;
        v.fractionalChanges = {0.003 + at, -0.001 - at};
        v.bedLoad = 2.0 + at;
        v.bedLoadFractions = {1.5 + at, 0.5 - at};
        v.bedLoadSecond = {4.0 + at, 4.5 + at, 5.0 - at};
        v.suspended = 3.0 + at;
        v.suspendedFractions = {0.75 + at, 2.25 - at};
        v.suspendedSecond = {6.0 + at, 6.5 + at, 7.0 - at};
        return v;
    };
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        SedimentCase c(4, 3);
        c.SetType(3, 2, r::kInactive);
        c.WriteBed();
        r::Sediment layout = c.Layout(mode);
        layout.values = distinct;
        // Frame 2 gets a time of 200, so the time can be told from that of the result loaded
        // first.
        layout.time = [](int f) { return 100.0 * f; };
        c.global->m_sedimentTransportMode = mode;
        const std::string written = layout.ResultText();
        const std::string sdm = c.Write("proj_Run-1(0).sdm", written);
        ASSERT_EQ(c.manager.LoadSedimentResults(c.Wide(sdm)), 1);
        ASSERT_TRUE(c.Messages().empty());
        const std::string saved = c.CaseFile("_saved.sdm");
        ASSERT_TRUE(c.manager.SaveSedimentResults(c.Wide(saved), c.manager.m_meshName, 0));
        r::ResultRecords before, after;
        std::string error;
        // Both texts go through the same reader, so numbers are compared and not their spelling.
        ASSERT_TRUE(r::ReadSedimentResultText(written, c.Nodes(), before, error)) << error;
        ASSERT_TRUE(r::ReadSedimentResultText(FlowCase::Read(saved), c.Nodes(), after, error)) << error;
        // The sizes are asserted first because the loops index both sets with the bounds of the
        // first.
        ASSERT_EQ(after.nodes.size(), before.nodes.size());
        for (std::size_t n = 0; n < before.nodes.size(); ++n) {
            ASSERT_EQ(after.nodes[n].size(), before.nodes[n].size());
            // The saved text has eight decimals, and 5e-9 is half a unit of the last one.
            for (std::size_t v = 0; v < before.nodes[n].size(); ++v)
                EXPECT_NEAR(after.nodes[n][v], before.nodes[n][v], 5e-9) << "node " << n << " value " << v;
        }

        // Frame 2 of the history shown, then saved: the frame's values, every one of them.
        r::WriteFrames(c.CaseFile(".sed"), 2, [&](int f) { return layout.Frame(f); });
        // No flow history is written here; the sediment history opens without one, and the values
        // compared below do not need it.
        ASSERT_EQ(c.manager.OpenSedimentHistory(c.Wide(c.CaseFile(".sed")), c.global->m_projectKey), 1);
        c.manager.ReadSedimentHistoryFrame(0, 2, L"", 1, 0, 0);
        // The values kept from the loaded text must have given way to those of frame 2 by now, or
        // the save would mix the two.
        ASSERT_TRUE(c.manager.SaveSedimentResults(c.Wide(saved), c.manager.m_meshName, 0));
        ASSERT_TRUE(r::ReadSedimentResultText(FlowCase::Read(saved), c.Nodes(), after, error)) << error;
        r::Sediment second = layout;
        // ResultText takes no frame number, so the time and the values are made to answer for
        // frame 2 whatever frame they are asked for.
        second.time = [](int) { return 200.0; };
        second.values = [&](int, int i, int j) { return distinct(2, i, j); };
        ASSERT_TRUE(r::ReadSedimentResultText(second.ResultText(), c.Nodes(), before, error)) << error;
        for (std::size_t n = 0; n < before.nodes.size(); ++n)
            for (std::size_t v = 0; v < before.nodes[n].size(); ++v)
                EXPECT_NEAR(after.nodes[n][v], before.nodes[n][v], 1e-6 * (1 + std::abs(before.nodes[n][v])))
                    << "frame 2, node " << n << " value " << v;
    }
}

TEST(SedimentResultFile, BedElevationFollowsTheFlowBedOrTheInitialBed)
{
    SedimentCase c(3, 2);
    c.WriteBed();
    // Written with CR LF line ends, which the loader must take as well as plain ones.
    const std::string sdm = c.Write("proj_Run-1(0).sdm", c.Layout(3).ResultText("\r\n"));
    ASSERT_EQ(c.manager.LoadSedimentResults(c.Wide(sdm)), 1);
    // Initial bed plus the change, ranged as the initial bed.
    EXPECT_FLOAT_EQ(float(c.Value(dn::kBedElevation, 1, 1)), float(1.04 + 0.5 - 0.1 - 0.05));
    // The elevation just read, 1.04 + 0.35 = 1.39, lies above this maximum: the range is that of
    // the initial bed and is not widened by the change.
    EXPECT_DOUBLE_EQ(c.Field(dn::kBedElevation)->m_dataMin, 1.0);
    EXPECT_DOUBLE_EQ(c.Field(dn::kBedElevation)->m_dataMax, 1.05);

    // Once a flow bed field exists its values are taken as they are, without adding the bed
    // change: node (1, 1) has index 1 + 3 * 1 = 4, so 7 + 4 = 11, and the maximum is 7 + 5 = 12.
    CWHScalarField* flowBed = c.manager.m_fieldSet->AddScalarField(L"Flw Bed Elevation", 25, 3, 2, 1);
    for (int k = 0; k < 6; ++k)
        flowBed->SetValue(k, 7.0 + k);
    ASSERT_EQ(c.manager.LoadSedimentResults(c.Wide(sdm)), 1);
    EXPECT_EQ(c.Value(dn::kBedElevation, 1, 1), 11.0);
    EXPECT_EQ(c.manager.m_fieldSlots[25], flowBed);
    EXPECT_EQ(c.Field(dn::kBedElevation)->m_dataMax, 12.0);
}

TEST(SedimentResultFile, RefusalsAreToldAndLeaveTheFieldsAsTheyWere)
{
    // Each refusal ends its one message with this text, after the reason.
    const std::wstring tail = L"\n Fail to load sediment result file !";
    struct Case {
        const char* what;
        std::string bed;     // empty: the generated one
        std::string result;  // empty: the generated one
        std::wstring message;
    };
    // Serves only to make the good text; each case below loads into a fresh fixture.
    SedimentCase base(3, 2);
    const std::string good = base.Layout(3).ResultText();
    const Case cases[] = {
        {"empty bed file", "\n", "", L"The .bed file is emepty!" + tail},
        {"class count", "", "100\n3\n0.05\t3\t3\n", L"Inconsistent size class number in bed file!" + tail},
        {"layer count", "", "100\n3\n0.05\t4\t2\n", L"Inconsistent bed layer number in bed file!" + tail},
        {"huge class count", "", "100\n3\n0.05\t3\t1000000000\n", L"Inconsistent size class number in bed file!" + tail},
        {"cut file", "", good.substr(0, good.size() / 2), L""},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        SedimentCase c(3, 2);
        c.WriteBed();
        const std::string first = c.Write("proj_Run-1(0).sdm", good);
        ASSERT_EQ(c.manager.LoadSedimentResults(c.Wide(first)), 1);
        const double before = c.Value(dn::kBedChange, 1, 1);
        // The bed is replaced after a good load, so the second load has to read the bed file again
        // to notice.
        if (!t.bed.empty())
            c.Write("proj.bed", t.bed);
        const std::string bad = c.Write("proj_Run-2(0).sdm", t.result.empty() ? good : t.result);
        EXPECT_EQ(c.manager.LoadSedimentResults(c.Wide(bad)), 0);
        ASSERT_EQ(c.Messages().size(), 1u);
        if (!t.message.empty())
            EXPECT_EQ(c.Messages()[0], t.message);
        else
            EXPECT_NE(c.Messages()[0].find(tail), std::wstring::npos);
        // The counts and the text are checked before the fields change, so the first result is
        // still shown.
        EXPECT_EQ(c.Value(dn::kBedChange, 1, 1), before);
    }
}

TEST(SedimentResultFile, TimeResetRewritesOnlyTheFirstLine)
{
    SedimentCase c(3, 2);
    c.WriteBed();
    const std::string text = c.Layout(3).ResultText();
    const std::string rest = text.substr(text.find('\n') + 1);
    struct Case {
        // The model kind chooses how the zero is written: kind 0 with fifteen decimals and a
        // three-digit exponent, kind 7 with six decimals, a two-digit exponent and trailing
        // blanks.
        int kind;
        std::string first;
        std::string expected;
    } cases[] = {
        {0, "1.234567890123450E+003", "0.000000000000000E+000"},
        {7, "1.234567E+03      ", "0.000000E+00      "},
        {0, "7200.00000000", "0.000000000000000E+000"},  // written by our own writer
    };
    for (const Case& t : cases) {
        c.global->m_modelKind = t.kind;
        const std::string path = c.Write("proj_Run-1(0).sdm", t.first + "\n" + rest);
        // The last argument asks for the time reset, which works on the file itself; nothing has
        // been loaded yet in the first case.
        ASSERT_TRUE(c.manager.SaveSedimentResults(c.Wide(path), L"", 1));
        EXPECT_EQ(FlowCase::Read(path), t.expected + "\n" + rest);
        c.global->m_modelKind = 0;
        ASSERT_EQ(c.manager.LoadSedimentResults(c.Wide(path)), 1);
        EXPECT_EQ(c.Field(dn::kBedChange)->m_time, 0.0);
        EXPECT_EQ(c.manager.m_sedimentTransportMode, 3);
    }
    // A file that cannot be read is told and not made.
    EXPECT_FALSE(c.manager.SaveSedimentResults(c.Wide(c.CaseFile("_missing.sdm")), L"", 1));
    EXPECT_EQ(c.Messages().size(), 1u);
    // A reset needs an existing result, so failing must not leave a new file behind.
    EXPECT_FALSE(orva::PathExists(c.CaseFile("_missing.sdm")));
}
