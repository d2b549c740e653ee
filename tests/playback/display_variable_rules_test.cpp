/*
 * Checks the text rules for displayed variables: titles with their units, legend titles,
 * membership in named groups, class numbers and the names of mesh slices. The rules are called as
 * plain functions on strings, so a table row or a line can be read by itself.
 */
#include <gtest/gtest.h>

#include "playback/display_variable_rules.h"

using namespace display_rules;

TEST(DisplayVariableRules, TitlesAndLegendTitlesByModelKind)
{
    // Some names appear with is3D false and true because the answer depends on it: the 2D rows
    // leave the legend title alone, and Bed Roughness gets its unit in 3D only.
    const struct {
        const wchar_t* var;
        const wchar_t* vec;
        bool is3D;
        const wchar_t* title;
        const wchar_t* legend;  // empty: the legend title stays
    } cases[] = {
        {L"Water Depth", L"", false, L"Water Depth (m)", L""},
        {L"Water Depth", L"", true, L"Water Depth (m)", L"Water Depth (m)"},
        {L"Flw Bed Elevation", L"", false, L"Bed Elevation (m)", L""},
        {L"Flw Bed Elevation", L"", true, L"Bed Elevation (m)", L"Bed Elevation (m)"},
        // The unit first, then the legend from the plain row of the completed name.
        {L"Initial Bed Elevation", L"", true, L"Initial Bed Elevation (m)", L"Initial Bed Elevation (m)"},
        {L"Bed Roughness", L"", false, L"Bed Roughness", L""},
        {L"Bed Roughness", L"", true, L"Bed Roughness (m)", L"Bed Roughness (m)"},
        {L"Max Water Depth", L"", true, L"Max Water Depth (m)", L""},
        {L"Velocity Magnitude", L"", true, L"Velocity Magnitude (m/s)", L"Velocity Magnitude (m/s)"},
        {L"Peak Velocity", L"", true, L"Peak Velocity (m/s)", L""},
        {L"Arrival Time", L"", false, L"Arrival Time (sec)", L""},
        {L"Significant Wave Period", L"", false, L"Significant Wave Period (s)", L""},
        {L"Total Shear Stress", L"", true, L"Total Shear Stress (N/m^2)", L"Total Shear Stress (N/m^2)"},
        {L"Concentration", L"", true, L"Concentration(mg/l)", L"Concentration(mg/l)"},
        {L"Phytoplankton (PHYTO)", L"", false, L"Phytoplankton (PHYTO)(mg C/l)", L""},
        {L"Pressure", L"", true, L"Pressure(Pa)", L"Pressure(Pa)"},
        {L"3D Bed Level", L"", true, L"3D Bed Level", L"3D Bed Level"},
        {L"Unknown Thing", L"", true, L"Unknown Thing", L""},
        {L"Class 2", L"Bed Load Fractional Transport Rate", true, L"Class 2 (kg/m/s)", L"Bed Load-Class 2 (kg/m/s)"},
        {L"Class 2", L"Bed Load Fractional Transport Rate", false, L"Class 2 (kg/m/s)", L""},
        {L"Layer 1", L"Layer Sample", true, L"Layer 1", L"Sample-Layer 1"},
        {L"Suspended Load Concentration", L"Suspended Load Concentration", true, L"Suspended Load Concentration",
         L"Sus.Load Con."},
    };
    for (const auto& c : cases) {
        // A component such as "Class 2" says too little alone, so the vector's name goes in with
        // it: from that come the unit (kg/m/s) and, in 3D, the legend's "Bed Load-" in front.
        const TitleText t = ScalarTitle(c.var, c.vec, c.is3D);
        EXPECT_EQ(t.title, c.title) << c.var << " 3D " << c.is3D;
        EXPECT_EQ(t.legendTitle, c.legend) << c.var << " 3D " << c.is3D;
    }
}

TEST(DisplayVariableRules, NameSetsClassNumbersAndSlices)
{
    EXPECT_TRUE(IsInitialCondition(L"Bed Erodibility"));
    EXPECT_FALSE(IsInitialCondition(L"bed erodibility"));  // exact and case-sensitive
    EXPECT_TRUE(IsMaxima(L"Max Erosion"));
    EXPECT_TRUE(IsClassVector(L"Fractional Bed Changes"));
    // The two slice questions have separate answers: Bed Temperature shows on the IJ plane but not
    // on a vertical one.
    EXPECT_TRUE(ShowsTwoDOnIJ(L"Bed Temperature"));
    EXPECT_FALSE(ShowsBedOnVertical(L"Bed Temperature"));
    EXPECT_TRUE(ShowsBedOnVertical(L"Water Surface"));
    EXPECT_FALSE(ShowsTwoDOnIJ(L"U Velocity (x)"));

    // Class names count from 1 and the result from 0, so "Class 12" gives 11. A 0, a missing
    // number or a word also gives 0, which a caller cannot tell from "Class 1".
    EXPECT_EQ(ClassNumber(L"Class 1"), 0);
    EXPECT_EQ(ClassNumber(L"Class 12"), 11);
    EXPECT_EQ(ClassNumber(L"Class 0"), 0);
    EXPECT_EQ(ClassNumber(L"Class"), 0);
    EXPECT_EQ(ClassNumber(L"Class x"), 0);
    // Twenty nines do not fit a 64-bit integer, so the result is held at a ceiling.
    EXPECT_EQ(ClassNumber(L"Class 99999999999999999999"), 999999);  // no overflow

    // The first argument picks the plane, 1 for JK and 2 for KI; the slice number is appended as
    // given, without shift or padding.
    EXPECT_EQ(SliceSuffix(1, 4), L"_JK_4");
    EXPECT_EQ(SliceMeshName(2, 0), L"Mesh_KI_0");
    EXPECT_EQ(ComponentTitle(L"Layer 2", L"Layer Thickness"), L"Layer Thickness: Layer 2 (m)");
    EXPECT_EQ(ComponentTitle(L"Class 1", L"Bed Load Fractional Transport Rate"),
              L"Bed Load Fractional Transport Rate: Class 1 (kg/s)");
}
