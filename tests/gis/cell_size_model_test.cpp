/*
 * Drives a cell-size model through scripted controls, and checks the shortest and longest cell
 * edge found for a structured mesh. The controls are loaded from the model and edited by id; OnOK
 * then either reports one message and keeps the old size, or copies the values into the model.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "datastore/structured_mesh.h"
#include "gis/cell_size_model.h"
#include "platform/data_exchange.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"

TEST(CellSizeModel, ShowsTheEdgesAndTakesACellSizeFromATenthToAThousand)
{
    orva::ScopedScriptedSeams seams;
    CCellSizeModel model(0.5, 42.25);
    orva::ScriptedControls controls;
    orva::LoadControls(model, controls);
    // The edges with the legend's digits.
    EXPECT_EQ(controls.GetText(1580), L"0.500");
    EXPECT_EQ(controls.GetText(1581), L"42.250");
    EXPECT_EQ(controls.GetText(1579), L"1");
    EXPECT_EQ(controls.GetState(1742), 0);

    for (const wchar_t* refused : {L"0.05", L"1000.5", L"-1", L"x"}) {
        SCOPED_TRACE(orva::Narrow(refused));
        seams.messageBox.Clear();
        controls.SetText(1579, refused);
        EXPECT_FALSE(model.OnOK(controls));
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(seams.messageBox.Calls()[0].text, std::wstring(refused) == L"x"
                                                         ? std::wstring(orva::kNumberMessage)
                                                         : orva::NumberRangeMessage(0.1, 1000));
        EXPECT_EQ(model.m_cellSize, 1.0);
    }
    controls.SetText(1579, L"0.1");
    controls.SetState(1742, 1);
    EXPECT_TRUE(model.OnOK(controls));
    EXPECT_EQ(model.m_cellSize, 0.1);
    EXPECT_EQ(model.m_regularMesh, 1);
}

TEST(CellSizeModel, EdgeRangeOverTheCellList)
{
    CWHStructuredMesh mesh;
    double shortest = 0, longest = 0;
    MeshCellEdgeRange(mesh, shortest, longest);
    // With no cells the range comes back inverted, shortest above longest, which is how a caller
    // can tell that no edge was measured.
    EXPECT_EQ(shortest, 1e20);
    EXPECT_EQ(longest, -1e20);

    // 3 x 2 nodes: x = 3 i + j, y = 4 j; edges 3 (along I) and sqrt(17) (along J).
    std::vector<CWHMeshNode> nodes;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i)
            nodes.emplace_back().Set(3.0 * i + j, 4.0 * j, 0, 0);
    mesh.Setup(L"m", 1, 3, 2, std::move(nodes));
    mesh.BuildElements();
    ASSERT_EQ(mesh.GetElementCount(), 2);
    MeshCellEdgeRange(mesh, shortest, longest);
    EXPECT_EQ(shortest, 3.0);
    // The diagonals of these cells are sqrt(20) and sqrt(32), both longer than sqrt(17), so this
    // value also shows that only the sides of a cell are measured.
    EXPECT_DOUBLE_EQ(longest, std::sqrt(17.0));
}
