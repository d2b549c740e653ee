/*
 * Pins the starting values of CGlobalData and the way its methods change them. One test reads a
 * new instance; Dirty then moves an instance away from those values, so that ResetToDefaults can
 * be seen to restore one group of members and leave another alone. The shape file and level tests
 * show stored vectors working together with separate public counts, m_shapeFileCount and
 * m_levelCount, which callers also write directly. The remaining tests follow g_pGlobalData
 * through the life of a CGlobalDataOwner and check which result states each of the two drop
 * methods sets to 0.
 */
#include "datastore/global_data.h"

#include <gtest/gtest.h>

namespace {

using Levels = std::vector<double>;

// Several starting values are not zero, for example -1 for the selected shape and 1 for
// m_caseIndex, so zeroing the object is no substitute for running its constructor.
TEST(GlobalData, ConstructorDefaults)
{
    CGlobalData g;
    EXPECT_EQ(g.m_caseName, L"Case-1");
    EXPECT_EQ(g.m_pickedCaseName, L"Case-1");
    EXPECT_EQ(g.m_flowRunName, L"Run-1");
    EXPECT_EQ(g.m_sedimentRunName, L"Run-1");
    EXPECT_EQ(g.m_fontFace, L"HELVETICA");
    EXPECT_EQ(g.m_fontHeight, 14);
    EXPECT_EQ(g.m_runSourceNumber, L"0");
    EXPECT_EQ(g.m_runSourceExtra, L"1");
    EXPECT_TRUE(g.m_projectKey.empty());
    EXPECT_DOUBLE_EQ(g.m_minDepth, 0.04);
    EXPECT_DOUBLE_EQ(g.m_extentXMax, 100.0);
    EXPECT_DOUBLE_EQ(g.m_extentYMax, 100.0);
    EXPECT_DOUBLE_EQ(g.m_extentXMin, 0.0);
    // Comparing the four margins as one array prints them together on a failure. The extra
    // parentheses are needed because the preprocessor would otherwise split the macro arguments at
    // the commas inside the braces.
    EXPECT_EQ((std::array<int, 4>{g.m_marginTop, g.m_marginBottom, g.m_marginLeft, g.m_marginRight}),
              (std::array<int, 4>{50, 10, 10, 10}));
    EXPECT_EQ(g.m_georef, (std::array<double, 4>{0.0, 0.0, 1.0, 0.0}));

    // The name travels with the value because a failed comparison of two ints would not say which
    // member was wrong.
    struct IntDefault {
        const char* name;
        int value;
        int expected;
    };
    // The values are copied out of g while the table is built, so a change made to g after this
    // point would not be seen by the loop.
    const IntDefault ints[] = {
        {"m_meshLayoutKind", g.m_meshLayoutKind, 2},     {"m_bedLayerCount", g.m_bedLayerCount, 3},
        {"m_bedSampleCount", g.m_bedSampleCount, 1},     {"m_sizeClassCount", g.m_sizeClassCount, 1},
        {"m_inletOutletChoice", g.m_inletOutletChoice, 1}, {"m_requestSubKind", g.m_requestSubKind, -1},
        {"m_requestKind", g.m_requestKind, 0},           {"m_caseIndex", g.m_caseIndex, 1},
        {"m_modelKind", g.m_modelKind, 0},               {"m_chemicalBedLayerCount", g.m_chemicalBedLayerCount, 1},
        {"m_cohesiveBedLayerCount", g.m_cohesiveBedLayerCount, 8},
        {"m_selectedShapeLayer", g.m_selectedShapeLayer, -1}, {"m_selectedShape", g.m_selectedShape, -1},
        {"m_useVerticalLevels", g.m_useVerticalLevels, 1}, {"m_elementKind", g.m_elementKind, -1},
        {"m_chemicalBedSampleCount", g.m_chemicalBedSampleCount, 1},
        {"m_chemicalWaterSampleCount", g.m_chemicalWaterSampleCount, 1},
        {"m_geometryLoaded", g.m_geometryLoaded, 0},     {"m_levelCount", g.m_levelCount, 0},
        {"m_shapeFileCount", g.m_shapeFileCount, 0},     {"m_pickedCaseIndex", g.m_pickedCaseIndex, 0},
    };
    // EXPECT lets the loop continue after a mismatch, so one run reports all the wrong defaults in
    // the table.
    for (const IntDefault& d : ints)
        EXPECT_EQ(d.value, d.expected) << d.name;

    // Empty braces value-initialise the array, so this compares against nine zeros.
    EXPECT_EQ(g.m_inputChanged, (std::array<int, 9>{}));
    EXPECT_TRUE(g.m_shapeFilePaths.empty());
    EXPECT_TRUE(g.m_levels.empty());
}

// Changes every member that the reset must restore, and every member it must keep.
void Dirty(CGlobalData& g)
{
    // A value set in this function has to differ from the constructor's, or a reset that skipped
    // the member would go unnoticed. That is why m_geometryLoaded, which starts at 0, becomes 3
    // here, while m_useVerticalLevels, which starts at 1, is set to 0 further down.
    g.m_flowResultState = g.m_geometryLoaded = g.m_sedimentTransportMode = g.m_sedimentResultState = 3;
    g.m_projectKey = L"/p/river";
    g.m_minDepth = 0.2;
    g.m_viewExtentsSet = 1;
    g.m_marginTop = g.m_marginBottom = g.m_marginLeft = g.m_marginRight = 77;
    g.m_extentXMax = g.m_extentYMax = g.m_extentXMin = g.m_extentYMin = 5;
    g.m_extentZMin = g.m_extentZMax = 5;
    g.m_windowXMax = g.m_windowYMax = g.m_windowXMin = g.m_windowYMin = g.m_windowZMin = g.m_windowZMax = 5;
    g.m_backgroundImageShown = g.m_showAxes = 1;
    g.m_fontFace = L"Courier";
    g.m_fontHeight = 30;
    g.m_inletOutletChoice = 2;
    g.m_imageRotation = 90;
    // Two separate slots of the nine are marked, so a reset that cleared just the first entry
    // would be caught.
    g.m_inputChanged[1] = g.m_inputChanged[7] = 1;
    g.m_bedSampleCount = g.m_sizeClassCount = 4;
    g.m_bedLoadBoundaryFile = g.m_suspendedLoadBoundaryFile = L"x.bbc";
    g.m_meshLayoutKind = 4;
    g.m_bedLayerCount = 9;
    g.m_flowRunName = g.m_sedimentRunName = L"Run-4";
    g.m_caseName = g.m_pickedCaseName = L"Case-3";
    g.m_scalarVariable = L"Water Depth";
    g.m_requestPath = L"/p/a.flw";
    g.m_requestSubKind = 2;
    g.m_requestKind = 9;
    g.m_previousScalarVariable = g.m_previousVectorVariable = L"Velocity";
    g.m_treeMenuPending = g.m_firstCaseConverted = 1;
    g.m_caseIndex = 3;
    g.m_modelKind = 6;
    g.m_meshImax = g.m_meshJmax = 12;
    g.m_projectHasImage = g.m_scatterPointsLoaded = g.m_projectCreated = g.m_shapeLayersLoaded = g.m_demLoaded = 1;
    g.m_flow3dResultState = g.m_sediment3dResultState = g.m_fractionResultState = g.m_thermalResultState = 2;
    g.m_coastSedimentResultState = g.m_coastMaximaResultState = g.m_coastMaxHasWaves = g.m_coastMaxHasSediment = 2;
    g.m_pickedFlowRun = g.m_pickedSedimentRun = g.m_pickedRunA = g.m_pickedRunB = L"Run-2";
    g.m_pickedCaseIndex = 3;
    g.m_georef = {1, 2, 3, 4};
    g.m_imageGeoreferenced = g.m_imageTwoPointGeoref = 1;
    g.m_wqResultState = g.m_wqConstituentCount = g.m_chemicalResultState = g.m_chemicalBedLayerCount = 5;
    g.m_waveResultState = g.m_cohesiveResultState = g.m_cohesiveClassCount = g.m_cohesiveBedLayerCount = 5;
    // Going through AddShapeFile fills the path list and raises m_shapeFileCount in one step, so
    // the two agree before the reset.
    g.AddShapeFile(L"/p/a.shp");
    // Zero is a real change here, as both selections start at -1.
    g.m_selectedShapeLayer = g.m_selectedShape = 0;
    g.m_georefRotated = 1;
    g.m_useVerticalLevels = 0;
    // InitLayerLevels fills m_levels but leaves m_levelCount alone, so the count is set by hand
    // straight after.
    g.InitLayerLevels(4);
    g.m_levelCount = 4;
    g.m_flow3dLevelCount = 4;
    g.m_range3dMin.fill(-1);
    g.m_range3dMax.fill(1);
    g.m_verticalScaleHint = 20;
    g.m_originX = g.m_originY = g.m_originZ = 1000;
    g.m_elementKind = -3;
    g.m_chemicalBedSampleCount = g.m_chemicalWaterSampleCount = 6;
    g.m_visibleIMin = g.m_visibleIMax = g.m_visibleJMin = g.m_visibleJMax = 7;

    // Kept by the reset.
    g.m_fontListBase = 1000;
    g.m_mainViewWindow = 0x1234;
    g.m_viewportWidth = 800;
    g.m_viewportHeight = 600;
    g.m_projectionWidth = 250.0;
    g.m_imagePath = L"/p/photo.jpg";
    g.m_vectorVariable = L"Velocity";
    g.m_previousCaseName = L"Case-2";
    // Ten different values, so that clearing or reordering part of the array would show in the
    // later comparison.
    g.m_textureNames = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    g.m_probeNode = 42;
    g.m_runSourceFlowRun = L"Run-2";
    g.m_runSourceFlowFile = L"/p/a.flw";
    g.m_runSourceSedimentRun = L"Run-3";
    g.m_runSourceSedimentFile = L"/p/a.sed";
    // The constructor gives these two members "0" and "1", so other values are needed to show that
    // the reset leaves them as they are.
    g.m_runSourceNumber = L"2";
    g.m_runSourceExtra = L"5";
}

// The order matters: change the instance, reset it, then compare. Restored members are checked
// against defaults, kept members against the values Dirty wrote.
TEST(GlobalData, ResetRestoresTheDefaultsAndKeepsTheViewsObjects)
{
    CGlobalData g;
    Dirty(g);
    g.ResetToDefaults();
    // A second instance that nothing has touched. Comparing with it ties the reset to the
    // constructor, so those checks follow a changed default by themselves, while the checks
    // against literals must be edited along with it.
    const CGlobalData fresh;

    EXPECT_EQ(g.m_caseName, L"Case-1");
    EXPECT_EQ(g.m_flowRunName, L"Run-1");
    EXPECT_EQ(g.m_sedimentRunName, L"Run-1");
    EXPECT_EQ(g.m_modelKind, 0);
    EXPECT_EQ(g.m_meshLayoutKind, 2);
    EXPECT_EQ(g.m_fontFace, L"HELVETICA");
    EXPECT_EQ(g.m_fontHeight, 14);
    EXPECT_EQ((std::array<int, 4>{g.m_marginTop, g.m_marginBottom, g.m_marginLeft, g.m_marginRight}),
              (std::array<int, 4>{50, 10, 10, 10}));

    // Everything Dirty changed and the reset restores, against a fresh instance.
    EXPECT_EQ(g.m_flowResultState, fresh.m_flowResultState);
    EXPECT_EQ(g.m_geometryLoaded, fresh.m_geometryLoaded);
    EXPECT_EQ(g.m_sedimentResultState, fresh.m_sedimentResultState);
    EXPECT_EQ(g.m_projectKey, fresh.m_projectKey);
    EXPECT_EQ(g.m_minDepth, fresh.m_minDepth);
    EXPECT_EQ(g.m_viewExtentsSet, fresh.m_viewExtentsSet);
    EXPECT_EQ(g.m_extentXMax, 100.0);
    EXPECT_EQ(g.m_extentZMax, 0.0);
    EXPECT_EQ(g.m_windowZMax, 0.0);
    EXPECT_EQ(g.m_backgroundImageShown, 0);
    EXPECT_EQ(g.m_showAxes, 0);
    EXPECT_EQ(g.m_inletOutletChoice, 1);
    EXPECT_EQ(g.m_imageRotation, 0.0);
    EXPECT_EQ(g.m_inputChanged, (std::array<int, 9>{}));
    EXPECT_EQ(g.m_bedSampleCount, 1);
    EXPECT_EQ(g.m_sizeClassCount, 1);
    EXPECT_TRUE(g.m_bedLoadBoundaryFile.empty());
    EXPECT_EQ(g.m_bedLayerCount, 3);
    EXPECT_EQ(g.m_pickedCaseName, L"Case-1");
    EXPECT_TRUE(g.m_scalarVariable.empty());
    EXPECT_TRUE(g.m_requestPath.empty());
    // The two request members return to different values, -1 and 0, so they cannot be cleared by
    // one shared assignment.
    EXPECT_EQ(g.m_requestSubKind, -1);
    EXPECT_EQ(g.m_requestKind, 0);
    EXPECT_TRUE(g.m_previousScalarVariable.empty());
    EXPECT_EQ(g.m_caseIndex, 1);
    EXPECT_EQ(g.m_meshImax, 0);
    EXPECT_EQ(g.m_demLoaded, 0);
    EXPECT_EQ(g.m_coastMaxHasSediment, 0);
    EXPECT_TRUE(g.m_pickedRunB.empty());
    EXPECT_EQ(g.m_georef, fresh.m_georef);
    EXPECT_EQ(g.m_imageTwoPointGeoref, 0);
    EXPECT_EQ(g.m_wqConstituentCount, 0);
    EXPECT_EQ(g.m_chemicalBedLayerCount, 1);
    EXPECT_EQ(g.m_cohesiveBedLayerCount, 8);
    // Count and path list have to be reset together, because the next AddShapeFile goes by the
    // count and not by the size of the list.
    EXPECT_EQ(g.m_shapeFileCount, 0);
    EXPECT_TRUE(g.m_shapeFilePaths.empty());
    EXPECT_EQ(g.m_selectedShapeLayer, -1);
    EXPECT_EQ(g.m_selectedShape, -1);
    EXPECT_EQ(g.m_georefRotated, 0);
    EXPECT_EQ(g.m_useVerticalLevels, 1);
    // The level count is a separate member that does not follow the vector's size, so both are
    // checked.
    EXPECT_TRUE(g.m_levels.empty());
    EXPECT_EQ(g.m_levelCount, 0);
    EXPECT_EQ(g.m_range3dMax, fresh.m_range3dMax);
    EXPECT_EQ(g.m_verticalScaleHint, 1.0);
    EXPECT_EQ(g.m_originX, 0.0);
    EXPECT_EQ(g.m_originZ, 0.0);
    EXPECT_EQ(g.m_elementKind, -1);
    EXPECT_EQ(g.m_chemicalWaterSampleCount, 1);
    EXPECT_EQ(g.m_visibleJMax, 0);

    // Kept.
    EXPECT_EQ(g.m_fontListBase, 1000u);
    // A reset done by assigning a new CGlobalData over the old one would lose the members checked
    // from here on.
    EXPECT_EQ(g.m_mainViewWindow, 0x1234u);
    EXPECT_EQ(g.m_viewportWidth, 800);
    EXPECT_EQ(g.m_viewportHeight, 600);
    EXPECT_EQ(g.m_projectionWidth, 250.0);
    EXPECT_EQ(g.m_imagePath, L"/p/photo.jpg");
    EXPECT_EQ(g.m_vectorVariable, L"Velocity");
    EXPECT_EQ(g.m_previousCaseName, L"Case-2");
    EXPECT_EQ(g.m_textureNames, (std::array<unsigned int, 10>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(g.m_probeNode, 42);
    EXPECT_EQ(g.m_runSourceFlowRun, L"Run-2");
    EXPECT_EQ(g.m_runSourceFlowFile, L"/p/a.flw");
    EXPECT_EQ(g.m_runSourceSedimentRun, L"Run-3");
    EXPECT_EQ(g.m_runSourceSedimentFile, L"/p/a.sed");
    EXPECT_EQ(g.m_runSourceNumber, L"2");
    EXPECT_EQ(g.m_runSourceExtra, L"5");
}

// AddShapeFile stores the path at the position given by m_shapeFileCount, drops whatever lies
// beyond it and raises the count by one.
TEST(GlobalData, ShapeFilesKeepTheOrderAddedAndFollowTheCount)
{
    CGlobalData g;
    g.AddShapeFile(L"/p/a.shp");
    g.AddShapeFile(L"/p/b.shp");
    g.AddShapeFile(L"/p/c.shp");
    EXPECT_EQ(g.m_shapeFileCount, 3);
    EXPECT_EQ(g.m_shapeFilePaths, (std::vector<std::wstring>{L"/p/a.shp", L"/p/b.shp", L"/p/c.shp"}));

    // New and Open clear the count directly: the next layer is the only one.
    g.m_shapeFileCount = 0;
    // The vector still holds three paths while the count says 0. The count decides, so d.shp
    // replaces a, b and c instead of becoming the fourth path.
    g.AddShapeFile(L"/q/d.shp");
    EXPECT_EQ(g.m_shapeFileCount, 1);
    EXPECT_EQ(g.m_shapeFilePaths, (std::vector<std::wstring>{L"/q/d.shp"}));
}

// InitLayerLevels(n) replaces the levels with 0, 1 and so on up to n - 1 and returns 1. For zero
// or a negative n it returns 0 and leaves the existing levels as they were.
TEST(GlobalData, InitLayerLevels)
{
    CGlobalData g;
    EXPECT_EQ(g.InitLayerLevels(3), 1);
    EXPECT_EQ(g.m_levels, (Levels{0, 1, 2}));
    EXPECT_EQ(g.m_levelCount, 0);  // the caller sets it
    EXPECT_EQ(g.InitLayerLevels(0), 0);
    EXPECT_EQ(g.InitLayerLevels(-2), 0);
    EXPECT_EQ(g.m_levels, (Levels{0, 1, 2}));
    // A smaller request shrinks the list: three levels become the single level 0, with nothing
    // left over.
    EXPECT_EQ(g.InitLayerLevels(1), 1);
    EXPECT_EQ(g.m_levels, (Levels{0}));
}

// InsertLayerLevel(k, f) puts a new level between k and k + 1, at the fraction f of the gap. The
// test corrects m_levelCount by hand between the calls, because the next call takes its range from
// that count.
TEST(GlobalData, InsertAndRemoveLayerLevels)
{
    CGlobalData g;
    g.InitLayerLevels(3);
    g.m_levelCount = 3;
    // Levels 0 and 1 surround the gap, so the new level is 0 + 0.5 * (1 - 0) = 0.5.
    g.InsertLayerLevel(0, 0.5);
    EXPECT_EQ(g.m_levels, (Levels{0, 0.5, 1, 2}));
    g.m_levelCount = 4;
    // After the first insert, index 2 holds 1 and index 3 holds 2, so the new level is 1 + 0.25 *
    // (2 - 1) = 1.25.
    g.InsertLayerLevel(2, 0.25);
    EXPECT_EQ(g.m_levels, (Levels{0, 0.5, 1, 1.25, 2}));
    g.m_levelCount = 5;

    // Index 3 holds 1.25. The 2 behind it moves down one place and the old last slot keeps its own
    // 2, so four levels are in use and a fifth entry is left over.
    g.RemoveLayerLevel(3);
    EXPECT_EQ(g.m_levels, (Levels{0, 0.5, 1, 2, 2}));  // keeps its length
    g.m_levelCount = 4;
    g.RemoveLayerLevel(1);
    // ASSERT stops the test here because begin() + 3 below would be invalid on a shorter vector.
    // The size is still 5 after two removals, so just the entries below the count are compared.
    ASSERT_EQ(g.m_levels.size(), 5u);
    EXPECT_EQ((Levels(g.m_levels.begin(), g.m_levels.begin() + 3)), (Levels{0, 1, 2}));
    g.m_levelCount = 3;
    g.RemoveLayerLevel(2);  // the last level: nothing to shift
    EXPECT_EQ((Levels(g.m_levels.begin(), g.m_levels.begin() + 3)), (Levels{0, 1, 2}));
}

// With a count of n, an insert needs k from 0 to n - 2 and a removal needs k from 0 to n - 1.
// Outside those ranges both calls leave the levels untouched.
TEST(GlobalData, LevelOperationsOutsideTheLevelsChangeNothing)
{
    CGlobalData g;
    g.InsertLayerLevel(0, 0.5);  // no levels
    g.RemoveLayerLevel(0);
    EXPECT_TRUE(g.m_levels.empty());

    g.InitLayerLevels(3);
    g.m_levelCount = 3;
    const Levels before = g.m_levels;
    // With three levels, 2 is the top index and has nothing above it to interpolate towards. It is
    // absent from the removal loop below because removing it would be valid.
    for (int k : {-1, 2, 3, 100})
        g.InsertLayerLevel(k, 0.5);  // needs a level above k
    for (int k : {-1, 3, 100})
        g.RemoveLayerLevel(k);
    EXPECT_EQ(g.m_levels, before);

    // A count above the levels held (set by a caller before the levels) is not trusted.
    g.m_levelCount = 10;
    // Index 5 is below the count of 10 but beyond the three stored levels, so a check against the
    // count alone would let the access run past the end of the vector.
    g.InsertLayerLevel(5, 0.5);
    g.RemoveLayerLevel(5);
    EXPECT_EQ(g.m_levels, before);
}

// CGlobalDataOwner holds the instance, points g_pGlobalData at it on construction and sets the
// pointer back to null on destruction. The global pointer is therefore usable just while the owner
// lives.
TEST(GlobalData, OwnerPublishesTheOneInstance)
{
    // Stops the test if another owner is still alive, since the later checks assume that the owner
    // created here is the one that sets the pointer.
    ASSERT_EQ(g_pGlobalData, nullptr);
    {
        CGlobalDataOwner owner;
        ASSERT_NE(g_pGlobalData, nullptr);
        EXPECT_EQ(g_pGlobalData, &owner.Get());
        // Written through the global and read back through the owner's operator->, which shows
        // that both reach one object and not a copy.
        g_pGlobalData->m_caseName = L"Case-2";
        EXPECT_EQ(owner->m_caseName, L"Case-2");
    }
    // A null pointer after the owner is gone can be tested for, which a dangling address could
    // not.
    EXPECT_EQ(g_pGlobalData, nullptr);
}

}

// What a case holds of its results goes with it; a new run's refresh drops the families the
// run writes again and keeps the wave, thermal and coastal results shown.
TEST(GlobalData, ANewRunDropsTheResultsItWritesAgainAndACaseDropsThemAll)
{
    CGlobalData g;
    // state points into g, so the loops can set and read members by table row, and g has to
    // outlive the table. droppedByTheRun is true for the eight states that a new run clears and
    // false for the four it keeps.
    struct Row {
        const char* name;
        int* state;
        bool droppedByTheRun;
    };
    const Row rows[] = {{"flow", &g.m_flowResultState, true},         {"sediment", &g.m_sedimentResultState, true},
                        {"water quality", &g.m_wqResultState, true},   {"chemical", &g.m_chemicalResultState, true},
                        {"cohesive", &g.m_cohesiveResultState, true},  {"3D flow", &g.m_flow3dResultState, true},
                        {"3D sediment", &g.m_sediment3dResultState, true},
                        {"fractions", &g.m_fractionResultState, true}, {"waves", &g.m_waveResultState, false},
                        {"thermal", &g.m_thermalResultState, false},
                        {"coastal sediment", &g.m_coastSedimentResultState, false},
                        {"coastal maxima", &g.m_coastMaximaResultState, false}};
    // Starting from 2 lets a cleared state be told apart from one left alone.
    for (const Row& row : rows)
        *row.state = 2;
    g.DropResultsOfTheNewRun();
    for (const Row& row : rows)
        EXPECT_EQ(*row.state, row.droppedByTheRun ? 0 : 2) << row.name;
    // Eight states are already 0 by now, so this call is what takes the remaining four from 2 to
    // 0.
    g.DropLoadedResults();
    for (const Row& row : rows)
        EXPECT_EQ(*row.state, 0) << row.name;
}
