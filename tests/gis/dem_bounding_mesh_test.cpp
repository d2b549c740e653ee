// The bounding mesh of a DEM: its text, its reading as a mesh, and the grids refused.
#include <gtest/gtest.h>

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "tests/support/temp_folder.h"

namespace {

// The seams are declared before the manager, so they are in place when it is built and are
// destroyed after it; its messages land in the script.
struct Dem {
    orva::ScopedScriptedSeams seams;
    orva::test::TempFolder folder;
    CFFOrva2d_eem manager;
    // Writes the grid and its bounding mesh "mesh.geo"; the mesh's text or "<none>".
    std::string Bound(const std::string& grid)
    {
        const std::string dem = folder.WriteFile("dem.asc", grid);
        written = manager.WriteDemBoundingMesh(orva::Widen(folder / "mesh.geo"), orva::Widen(dem));
        // Reads whatever stands at the path, whether or not this call wrote it, so a refused grid
        // gives back the text of an earlier file. Whether the call succeeded is kept apart in
        // written.
        return orva::PathExists(folder / "mesh.geo") ? folder.ReadFile("mesh.geo") : "<none>";
    }
    bool written = false;
};

}

TEST(DemBoundingMesh, TheCornersEncloseTheCellsWithData)
{
    Dem d;
    // 3 x 2 cells of 10 from the corner (100, 200), the top left one without data: the
    // centres x 105..125 and y 205..215 of the five others; the top corners take the
    // lowest value, the bottom ones the highest.
    const std::string mesh = d.Bound("ncols 3\nnrows 2\nxllcorner 100\nyllcorner 200\ncellsize 10\n"
                                     "NODATA_value -9999\n-9999 7 3\n4 5 6\n");
    EXPECT_TRUE(d.written);
    EXPECT_TRUE(d.seams.messageBox.Calls().empty());
    EXPECT_EQ(mesh, "2\t2\n"
                    "105.00000000\t215.00000000\t1.00000000\t3.00000000\t-20000\t0.02500000\n"
                    "105.00000000\t205.00000000\t1.00000000\t7.00000000\t-20000\t0.02500000\n"
                    "125.00000000\t215.00000000\t1.00000000\t3.00000000\t-20000\t0.02500000\n"
                    "125.00000000\t205.00000000\t1.00000000\t7.00000000\t-20000\t0.02500000\n");
    // The manager keeps the cell size of the header once a grid has been accepted.
    EXPECT_EQ(d.manager.m_demCellSize, 10.0);

    // The mesh reader takes it as a case geometry of 2 x 2 boundary nodes.
    CGlobalDataOwner global;
    CWareHouse warehouse;
    global->m_projectKey = orva::Widen(d.folder / "mesh");
    warehouse.AddDataSet(global->m_projectKey, 0);
    // A second manager does the reading, so the mesh checked below comes from the file's text and
    // not from anything the writer still holds.
    CFFOrva2d_eem reader;
    reader.SetName(global->m_projectKey);
    reader.SetWarehouse(&warehouse);
    reader.ReadGeoMesh(orva::Widen(d.folder / "mesh.geo"), global->m_projectKey);
    // The mesh is looked up under the same key that named the data set and was passed to
    // ReadGeoMesh; the three must agree for it to be found.
    CWHStructuredMesh* read = warehouse.GetDataSet(0)->GetStructuredMesh(global->m_projectKey);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetI(), 2);
    EXPECT_EQ(read->GetJ(), 2);
    // Node (1, 1) is the last line of the text, the bottom right corner, and node (0, 0) is the
    // first, the top left.
    EXPECT_EQ(read->GetNode(1, 1)->m_x, 125.0);
    EXPECT_EQ(read->GetNode(1, 1)->m_y, 205.0);
    EXPECT_EQ(read->GetNode(0, 0)->m_type, -20000);
    EXPECT_TRUE(d.seams.messageBox.Calls().empty());
}

TEST(DemBoundingMesh, TheHeaderIsTakenByTheLastValueOfEachLine)
{
    Dem d;
    // Here 0.5 and -1.5 are the centre of the lower left cell, without the half cell that
    // xllcorner and yllcorner add in the test above: x runs from 0.5 to 0.5 + 2 * 2 = 4.5, y from
    // -1.5 to 0.5. The middle column is all no data but lies inside the bounds. Were -1 taken as
    // data, the top corners would get -1 and not 1.
    EXPECT_EQ(d.Bound("3\nrows of the grid\t2\na b c 0.5\n-1.5\ncell size 2\nnodata is -1\n1 -1 2\n-1 -1 4\n"),
              "2\t2\n"
              "0.50000000\t0.50000000\t1.00000000\t1.00000000\t-20000\t0.02500000\n"
              "0.50000000\t-1.50000000\t1.00000000\t4.00000000\t-20000\t0.02500000\n"
              "4.50000000\t0.50000000\t1.00000000\t1.00000000\t-20000\t0.02500000\n"
              "4.50000000\t-1.50000000\t1.00000000\t4.00000000\t-20000\t0.02500000\n");
}

TEST(DemBoundingMesh, GridsThatGiveNoMeshAreReportedAndWriteNothing)
{
    const std::string head = "ncols 2\nnrows 2\nxll 0\nyll 0\n";
    // A null reason means that only the start of the message, up to the path and its line end, is
    // checked.
    struct Row {
        std::string grid;
        const wchar_t* reason;  // after "File cannot be loaded!\n", the path and a line end
    };
    const Row rows[] = {
        {head + "cellsize 5 m\nnodata -9999\n1 2\n3 4\n", L"Line 5: the header value is missing or not a number."},
        {head + "cellsize 0\nnodata -9999\n1 2\n3 4\n", L"Line 5: the cell size must be a positive number."},
        {head + "cellsize -2\nnodata -9999\n1 2\n3 4\n", L"Line 5: the cell size must be a positive number."},
        {head + "cellsize 1\nnodata -9999\n-9999 -9999\n-9999 -9999\n", L"The grid holds no cell with data."},
        {head + "cellsize 1\nnodata -9999\n1 2\n3\n", nullptr},
        {head + "cellsize 1\nnodata -9999\n1 2\nthree 4\n", nullptr},
        {"ncols -2\nnrows 2\nxll 0\nyll 0\ncellsize 1\nnodata -9999\n1 2\n", nullptr},
        {"ncols 2000000000\nnrows 2000000000\nxll 0\nyll 0\ncellsize 1\nnodata -9999\n1 2\n", nullptr},
        {"ncols 2\nnrows 2\n", nullptr},
        {"", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.grid);
        // A new fixture for each row, so the single message and the cell size checked below belong
        // to this grid alone.
        Dem d;
        d.folder.WriteFile("mesh.geo", "old");
        EXPECT_EQ(d.Bound(row.grid), "old");
        EXPECT_FALSE(d.written);
        ASSERT_EQ(d.seams.messageBox.Calls().size(), 1u);
        const orva::ScriptedMessageBox::Call& call = d.seams.messageBox.Calls()[0];
        const std::wstring named = L"File cannot be loaded!\n" + orva::Widen(d.folder / "dem.asc") + L"\n";
        // A match at position 0 means the message begins with this text; whatever follows is left
        // open for the rows without a reason.
        EXPECT_EQ(call.text.rfind(named, 0), 0u) << orva::Narrow(call.text);
        if (row.reason) {
            EXPECT_EQ(call.text, named + row.reason);
        }
        EXPECT_EQ(call.caption, L"ORVA_GUI-Error");
        // A refused grid leaves 30.0 here, even when its header held a valid size of 1, so the
        // size is not taken from a grid that fails later.
        EXPECT_EQ(d.manager.m_demCellSize, 30.0);
    }

    // A DEM that cannot be opened: its path and the system's reason.
    Dem d;
    // Called directly because Bound would first create the DEM. The reason follows the path after
    // a colon here, not on a line of its own as for a grid with bad content.
    EXPECT_FALSE(d.manager.WriteDemBoundingMesh(orva::Widen(d.folder / "mesh.geo"), orva::Widen(d.folder / "none.asc")));
    EXPECT_FALSE(orva::PathExists(d.folder / "mesh.geo"));
    ASSERT_EQ(d.seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(d.seams.messageBox.Calls()[0].text,
              L"File cannot be loaded!\n" + orva::Widen(d.folder / "none.asc") + L": No such file or directory");
    // A mesh file that cannot be written.
    d.seams.messageBox.Clear();
    const std::string dem = d.folder.WriteFile("dem.asc", head + "cellsize 1\nnodata -9999\n1 2\n3 4\n");
    // The grid is a good one and the folder "no" does not exist, so the failure comes from writing
    // the mesh, which has a caption of its own.
    EXPECT_FALSE(d.manager.WriteDemBoundingMesh(orva::Widen(d.folder / "no/mesh.geo"), orva::Widen(dem)));
    ASSERT_EQ(d.seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(d.seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Save Error");
}
