#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "platform/text_reader.h"
#include "render/mesh_plane.h"
#include "tests/support/temp_folder.h"

namespace {

// 5 x 4 nodes 2 apart; the outer ring has the boundary code.
class PlanePolygonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mesh.Setup(L"p", 0, 5, 4, 1);
        CWHMeshNode* n = mesh.GetNodesForWrite();
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 5; ++i)
                n[i + j * 5].Set(i * 2.0, j * 2.0, 0, (i == 0 || j == 0 || i == 4 || j == 3) ? -20000 : 0);
        mesh.BuildElements();
        plane.SetNodes(mesh.GetNodes(), 5, 4, 1);
        plane.SetElements(mesh.GetElements(), mesh.GetElementCount());
        values.assign(20, 0.0);
        plane.SetScalarValues(values.data());
    }
    void Square(double x0, double y0, double x1, double y1)
    {
        plane.AddPolygon();
        CGLPolygonXY* p = plane.FirstPolygon();
        p->AddVertex(0, x0, y0);
        p->AddVertex(1, x1, y0);
        p->AddVertex(2, x1, y1);
        p->AddVertex(3, x0, y1);
    }
    std::string Read(const std::string& path)
    {
        std::string text;
        orva::ReadWholeFile(path, text);
        return text;
    }

    CGlobalDataOwner global;
    CWHStructuredMesh mesh;
    std::vector<double> values;
    CGLStructuredMeshPlane plane;
    orva::test::TempFolder folder;
};

TEST_F(PlanePolygonTest, SelectionMovesTheFirstContainingPolygonToTheHead)
{
    Square(0, 0, 4, 4);    // A
    Square(2, 2, 6, 6);    // B, head
    Square(10, 10, 12, 12);  // C, head
    EXPECT_EQ(plane.m_polygonCount, 3);
    EXPECT_EQ(plane.SelectPolygonAt(50, 50), 0);
    EXPECT_DOUBLE_EQ(plane.FirstPolygon()->m_x[0], 10);
    // (3, 3) lies in A and B: B, nearer the head, is found.
    EXPECT_EQ(plane.SelectPolygonAt(3, 3), 1);
    EXPECT_DOUBLE_EQ(plane.FirstPolygon()->m_x[0], 2);
    EXPECT_EQ(plane.SelectPolygonAt(1, 1), 1);
    EXPECT_DOUBLE_EQ(plane.FirstPolygon()->m_x[0], 0);

    double dep = -1, ero = -1, area = -1;
    EXPECT_EQ(plane.GetPolygonValuesAt(11, 11, dep, ero, area), 1);
    EXPECT_EQ(dep, 0);
    EXPECT_EQ(area, 0);

    // Delete asks first; No keeps it, Yes deletes the head.
    orva::ScopedScriptedSeams seams;
    plane.DeletePolygonAt(11, 11);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Do you want to delete this polygon?");
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Delete Polygon");
    EXPECT_EQ(seams.messageBox.Calls()[0].buttons, orva::MessageButtons::YesNoDefaultNo);
    EXPECT_EQ(plane.m_polygonCount, 3);
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    plane.DeletePolygonAt(11, 11);
    EXPECT_EQ(plane.m_polygonCount, 2);
    EXPECT_EQ(plane.SelectPolygonAt(11, 11), 0);
    plane.DeletePolygonAt(50, 50);  // outside every polygon: no question
    EXPECT_EQ(seams.messageBox.Calls().size(), 2u);
    plane.DeleteFirstPolygon();
    plane.DeleteFirstPolygon();
    plane.DeleteFirstPolygon();
    EXPECT_EQ(plane.m_polygonCount, 0);
}

TEST_F(PlanePolygonTest, VertexEditsAndSquaring)
{
    plane.AddPolygon();
    CGLPolygonXY* p = plane.FirstPolygon();
    p->AddVertex(0, 0, 0);
    p->AddVertex(5, 9, 9);  // not the next index: refused
    EXPECT_EQ(p->m_vertexCount, 1);
    p->AddVertex(1, 1, 0);
    p->AddVertex(2, 1, 1);
    p->TruncateVertices(2);
    EXPECT_EQ(p->m_vertexCount, 2);
    p->AddVertex(2, 1, 3);
    p->AddVertex(3, 0, 2);
    // Vertical axis from M1 = (0, 1) to M2 = (1, 1.5)? No: M1 = mid(P0, P3), M2 = mid(P1, P2).
    p->MakeSquare();
    const double m1x = 0, m1y = 1, m2x = 1, m2y = 1.5;
    const double h = std::max(2.0, 3.0) / 2;
    // A rectangle of width 2h across the axis M1-M2.
    EXPECT_NEAR(std::hypot(p->m_x[0] - p->m_x[3], p->m_y[0] - p->m_y[3]), 2 * h, 1e-12);
    EXPECT_NEAR(std::hypot(p->m_x[1] - p->m_x[2], p->m_y[1] - p->m_y[2]), 2 * h, 1e-12);
    EXPECT_NEAR((p->m_x[0] + p->m_x[3]) / 2, m1x, 1e-12);
    EXPECT_NEAR((p->m_y[1] + p->m_y[2]) / 2, m2y, 1e-12);
    EXPECT_NEAR((p->m_x[1] + p->m_x[2]) / 2, m2x, 1e-12);
    const double ax = m2x - m1x, ay = m2y - m1y;
    EXPECT_NEAR(ax * (p->m_x[0] - p->m_x[3]) + ay * (p->m_y[0] - p->m_y[3]), 0, 1e-12);
    // Axis parallel to y: corners at M1.x -+ h.
    CGLPolygonXY q;
    const double xs[4] = {0, 0, 4, 4}, ys[4] = {0, 6, 6, 0};
    for (int k = 0; k < 4; ++k)
        q.AddVertex(k, ys[k] == 0 && xs[k] == 0 ? 0 : xs[k], ys[k]);
    // P0 (0,0), P1 (0,6), P2 (4,6), P3 (4,0): M1 = (2, 0), M2 = (2, 6), h = 2.
    q.MakeSquare();
    EXPECT_DOUBLE_EQ(q.m_x[0], 0);
    EXPECT_DOUBLE_EQ(q.m_y[1], 6);
    EXPECT_DOUBLE_EQ(q.m_x[2], 4);
    EXPECT_DOUBLE_EQ(q.m_y[3], 0);
}

TEST_F(PlanePolygonTest, ControlAreasOfARegularGrid)
{
    const double d2 = 4.0;
    EXPECT_NEAR(plane.NodeControlArea(2, 1), d2, 1e-12);      // interior, active
    EXPECT_NEAR(plane.NodeControlArea(2, 0), d2 / 2, 1e-12);  // first row
    EXPECT_NEAR(plane.NodeControlArea(0, 1), d2 / 2, 1e-12);  // first column
    EXPECT_NEAR(plane.NodeControlArea(4, 2), d2 / 2, 1e-12);
    EXPECT_NEAR(plane.NodeControlArea(2, 3), d2 / 2, 1e-12);
    // A corner node that is not active is given its whole cell.
    EXPECT_NEAR(plane.NodeControlArea(0, 0), d2, 1e-12);
    EXPECT_NEAR(plane.NodeControlArea(4, 3), d2, 1e-12);
    EXPECT_EQ(plane.NodeControlArea(-1, 0), 0);
    EXPECT_EQ(plane.NodeControlArea(5, 0), 0);
}

TEST_F(PlanePolygonTest, ValuesAndVolumesInsideTheHeadPolygon)
{
    // Nodes (1..3, 1) and (1..3, 2) lie inside; (3, 1) is made inactive.
    CWHMeshNode* n = mesh.GetNodesForWrite();
    n[3 + 5].m_type = -10000;
    Square(1, 1, 7, 5);
    values[1 + 5] = 2;
    values[2 + 5] = -1;
    plane.m_rangeMin = 0;
    plane.m_rangeMax = 1;
    double dep = 0, ero = 0, area = 0;
    plane.ComputePolygonVolumes(dep, ero, area);
    EXPECT_NEAR(dep, 2 * 4.0, 1e-12);
    EXPECT_NEAR(ero, -1 * 4.0, 1e-12);
    EXPECT_NEAR(area, 5 * 4.0, 1e-12);
    const CGLPolygonXY& p = *plane.FirstPolygon();
    EXPECT_NEAR(p.m_netVolume, 4.0, 1e-12);
    EXPECT_NEAR(p.m_meanDepth, 4.0 / 20.0, 1e-12);
    EXPECT_EQ(plane.NodeMarks()[1 + 5], 1);
    EXPECT_EQ(plane.NodeMarks()[3 + 5], 0);
    EXPECT_EQ(plane.NodeMarks()[0], 0);
    // Nodes with a negative depth are left out.
    std::vector<double> depths(20, 1.0);
    depths[1 + 5] = -0.5;
    plane.SetWaterDepth(depths.data());
    plane.ComputePolygonVolumes(dep, ero, area);
    EXPECT_NEAR(dep, 0, 1e-12);
    EXPECT_NEAR(area, 4 * 4.0, 1e-12);
    plane.SetWaterDepth(nullptr);

    // Scaling by 0 zeroes the inside values and widens the display range to 0.
    plane.m_rangeMin = 1;
    plane.ModifyValuesInPolygon(2, 0);
    EXPECT_EQ(values[1 + 5], 0);
    EXPECT_EQ(values[2 + 5], 0);
    EXPECT_EQ(plane.m_rangeMin, 0);
    plane.ModifyValuesInPolygon(1, 3);
    EXPECT_EQ(values[1 + 10], 3);
    EXPECT_EQ(values[3 + 5], 0);  // inactive: untouched
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(plane.m_rangeMax, 3);
}

TEST_F(PlanePolygonTest, PolygonFileKeepsEveryDigitAndReloadsReversed)
{
    global->m_originX = 100;
    Square(4512345.67, 1, 4512347.125, 3);
    Square(0.1, 0.2, 0.3, 0.4);
    const std::string path = folder.Path() + "/case.poly";
    ASSERT_TRUE(plane.SavePolygons(orva::Widen(path)));
    const std::string text = Read(path);
    EXPECT_EQ(text.substr(0, 3), "2\r\n");
    EXPECT_NE(text.find("1\t4\r\n"), std::string::npos);
    EXPECT_NE(text.find("4512345.6699999999"), std::string::npos);

    CGLStructuredMeshPlane other;
    other.AddPolygon();
    other.LoadPolygons(orva::Widen(path));
    ASSERT_EQ(other.m_polygonCount, 2);
    // Reverse order: the file's first polygon is now last, so the head is the big one.
    const CGLPolygonXY* head = other.FirstPolygon();
    EXPECT_EQ(head->m_vertexCount, 4);
    EXPECT_EQ(head->m_x[0], 4512345.67);
    EXPECT_EQ(head->m_x[1], 4512347.125);
    EXPECT_EQ(head->m_originX, 100);

    // A missing file, or one without its count, changes nothing; a short file keeps what
    // was read.
    other.LoadPolygons(orva::Widen(folder.Path() + "/missing.poly"));
    EXPECT_EQ(other.m_polygonCount, 2);
    for (const char* text : {"", "polygons\n1 3\n0 0\n", "-1\n"}) {
        ASSERT_TRUE(orva::WriteFileAtomically(folder.Path() + "/bad.poly", text));
        other.LoadPolygons(orva::Widen(folder.Path() + "/bad.poly"));
        EXPECT_EQ(other.m_polygonCount, 2) << text;
    }
    ASSERT_TRUE(orva::WriteFileAtomically(folder.Path() + "/short.poly", "3\n1 3\n0 0\n1 0\n1"));
    other.LoadPolygons(orva::Widen(folder.Path() + "/short.poly"));
    ASSERT_EQ(other.m_polygonCount, 1);
    EXPECT_EQ(other.FirstPolygon()->m_vertexCount, 2);
    // A huge count in a tiny file allocates nothing unreasonable.
    ASSERT_TRUE(orva::WriteFileAtomically(folder.Path() + "/huge.poly", "2000000000\n1 2000000000\n0 0\n"));
    other.LoadPolygons(orva::Widen(folder.Path() + "/huge.poly"));
    EXPECT_EQ(other.m_polygonCount, 1);

    // An unwritable target is reported.
    EXPECT_FALSE(plane.SavePolygons(orva::Widen(folder.Path() + "/no/such/folder/a.poly")));
}

TEST_F(PlanePolygonTest, ReportAndSelectedPoints)
{
    Square(1, 1, 5, 3);
    values[1 + 5] = 0.5;
    double dep = 0, ero = 0, area = 0;
    plane.ComputePolygonVolumes(dep, ero, area);
    const std::string report = folder.Path() + "/report.txt";
    ASSERT_TRUE(plane.SavePolygonReport(orva::Widen(report)));
    EXPECT_EQ(Read(report),
              "-----Polygon-1-----\r\n\r\n     X             Y\r\n1\t1\r\n5\t1\r\n5\t3\r\n1\t3\r\n\r\n"
              "Deposition (m^3) = 2\r\n   Erosion (m^3) = 0\r\n     Total (m^3) = 2\r\n"
              "Total Area (m^2) = 8\r\nMean Depth ( m ) = 0.25\r\n\r\n");

    const std::string sel = folder.Path() + "/run.sel";
    ASSERT_TRUE(plane.SaveNodesInPolygon(orva::Widen(sel), 1));
    EXPECT_EQ(Read(sel), "2\r\n6\r\n7\r\n");
    // Range mode, 1-based inclusive, inactive nodes left out.
    mesh.GetNodesForWrite()[2 + 5].m_type = -10000;
    plane.SetIJRange(2, 4, 2, 3);
    ASSERT_TRUE(plane.SaveNodesInPolygon(orva::Widen(sel), 0));
    EXPECT_EQ(Read(sel), "5\r\n6\r\n8\r\n11\r\n12\r\n13\r\n");
    // A polygon of two vertices holds no node.
    plane.FirstPolygon()->TruncateVertices(2);
    ASSERT_TRUE(plane.SaveNodesInPolygon(orva::Widen(sel), 1));
    EXPECT_EQ(Read(sel), "0\r\n");
    // An empty selection is the single line 0; another mode writes nothing.
    plane.SetIJRange(3, 3, 2, 2);
    ASSERT_TRUE(plane.SaveNodesInPolygon(orva::Widen(sel), 0));
    EXPECT_EQ(Read(sel), "0\r\n");
    EXPECT_FALSE(plane.SaveNodesInPolygon(orva::Widen(sel), 2));
    EXPECT_EQ(Read(sel), "0\r\n");
}

}  // namespace
