// The shapefile commands on the real frame with the example case: layers imported through
// "Shape File (*.shp)" and the loader, shown in the project tree and handed to the renderer;
// the shape tool bar and its modes, the layer settings with "Pull to Top Layer", the picked
// shape, the tree's show and hide, the simple-shape click, the project reader's layers; and
// "Shape Files (*.shp)" of Export As, read back by ogrinfo.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "gis/shape_exporter_model.h"
#include "gis/shape_file_loader_model.h"
#include "gis/shape_settings_model.h"
#include "platform/dialog_seam.h"
#include "platform/paths.h"
#include "render/mesh_plane.h"
#include "shell/project_seams.h"
#include "tests/gis/gis_case.h"
#include "tests/support/folder_hashes.h"
#include "tests/support/tree_search.h"
#include "tests/support/unwritable_folder.h"
#include "tests/ui/example_view.h"

namespace r = orva::test::results;

namespace {

using gis_test::Points;

// Runs ogrinfo on the file and reads the number behind "Feature Count: ", which is 15 characters
// long; atoi stops at the first character after the digits. "Feature Count: 42" gives 42. If the
// phrase is absent, as when the file cannot be opened, the result is -1, which no real count can
// equal.
int FeatureCount(const std::string& path)
{
    const std::string summary = orva::test::ToolOutput("ogrinfo -ro -so -al '" + path + "' 2>&1");
    const std::size_t at = summary.find("Feature Count: ");
    return at == std::string::npos ? -1 : std::atoi(summary.c_str() + at + 15);
}

class ShapefileCommandsTest : public ExampleViewTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the view and the case folder used below come from it.
        ExampleViewTest::SetUp();
        manager = view->CaseManager();
        ASSERT_NE(manager, nullptr);
        layers = folder / "layers";
        ASSERT_TRUE(orva::MakeDirectories(layers));
        // The shape counts tell the layers apart in the tests: one road, three wells, one lake.
        // The polygon's last point repeats its first to close the ring.
        gis_test::WriteShapefile(Shp("roads"), SHPT_ARC, {{{80, -120}, {90, -60}}});
        gis_test::WriteShapefile(Shp("wells"), SHPT_POINT, {{{80, -100}}, {{82, -90}}, {{84, -80}}});
        gis_test::WriteShapefile(Shp("lakes"), SHPT_POLYGON, {{{70, -110}, {70, -100}, {75, -100}, {70, -110}}});
    }
    // Gives the path without an extension; callers append ".shp", ".shx" or ".dbf" as needed.
    std::string Shp(const std::string& stem) const { return orva::JoinPath(layers, stem); }
    std::wstring Stem(const std::string& stem) const { return orva::Widen(Shp(stem)); }
    // One entry for each shape, not for each layer, in the order the manager holds them. A road as
    // layer 0 and three wells as layer 1 read {0, 1, 1, 1}.
    std::vector<int> Layers() const
    {
        std::vector<int> out;
        for (const CSHPObject& s : manager->m_shapes)
            out.push_back(s.m_layer);
        return out;
    }
    // "Shape File (*.shp)" on `chosen` with the loader's "To Load" made of `toLoad`.
    void Import(const std::string& chosen, const std::vector<std::wstring>& toLoad)
    {
        // Both the file choice and the loader's script must be in place before the command runs,
        // since it asks for them while it runs.
        seams.fileChooser.QueueResult({orva::Widen(Shp(chosen) + ".shp")});
        orva::ScriptedDialog<CShapeFileLoaderModel> loader([&](CShapeFileLoaderModel& m) {
            orva::ScriptedControls c;
            m.OnInitDialog(c);
            // The loader starts with the chosen file in "To Load". Clearing it makes the result
            // exactly the names passed in, even when the chosen file is not among them.
            m.OnRemoveAll(c);
            for (const std::wstring& name : toLoad) {
                // Add works on the row selected in "Found", so each name is first turned into its
                // row. A name that is not in the folder would give a row past the end, so pass
                // only files that exist there.
                const auto& found = m.FoundNames();
                c.SetState(CShapeFileLoaderModel::kFound,
                           static_cast<int>(std::find(found.begin(), found.end(), name) - found.begin()));
                m.OnAdd(c);
            }
            m.OnOK();
            return orva::kDialogOk;
        });
        Command(33022);
        // The command must have opened the loader exactly once.
        EXPECT_EQ(loader.Runs(), 1);
    }

    CFFOrva2d_eem* manager = nullptr;
    std::string layers;
};

TEST_F(ShapefileCommandsTest, LayersThroughTheImportCommand)
{
    CGlobalData& g = view->Global();
    EXPECT_TRUE(Enabled(33022));
    EXPECT_FALSE(Enabled(33051));  // no layer listed yet
    EXPECT_FALSE(Enabled(33050));

    // The file chosen is "lakes", but the loader's list leaves it out, so only the other two may
    // be loaded.
    Import("lakes", {L"roads.shp", L"wells.shp"});
    ASSERT_EQ(seams.fileChooser.Requests().size(), 1u);
    EXPECT_EQ(seams.fileChooser.Requests()[0].caption, L"Open a Shape File");
    EXPECT_EQ(seams.fileChooser.Requests()[0].filter, L"Shape Files (*.shp)|*.shp||");
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    // The listed layers, the chosen "lakes" not among them, in list order.
    EXPECT_EQ(Layers(), (std::vector<int>{0, 1, 1, 1}));
    EXPECT_EQ(g.m_shapeFilePaths, (std::vector<std::wstring>{Stem("roads"), Stem("wells")}));
    EXPECT_EQ(view->m_shapeLayerNames, g.m_shapeFilePaths);
    EXPECT_EQ(view->m_shapeLayerCount, 2);
    EXPECT_EQ(g.m_geometryLoaded, 2);
    EXPECT_EQ(g.m_shapeLayersLoaded, 1);
    // The renderer holds a raw pointer into the manager's vector and a separate count. Whatever
    // adds, removes or reallocates shapes must hand both over again, or the renderer would read
    // freed memory.
    EXPECT_EQ(view->m_renderer->m_shapes, manager->m_shapes.data());
    EXPECT_EQ(view->m_renderer->m_shapeCount, 4);
    // With red in the lowest byte, lines start out blue and points red.
    EXPECT_EQ(manager->m_shapes[0].m_lineColour, 0xFF0000);
    EXPECT_EQ(manager->m_shapes[1].m_pointColour, 0x0000FF);
    ASSERT_NE(manager->m_projectTree, nullptr);
    const orva::TreeItem shapeFiles = orva::test::FindTreeItem(*manager->m_projectTree, L"Shape Files");
    ASSERT_NE(shapeFiles, orva::kTreeNone);
    EXPECT_EQ(orva::test::TreeChildren(*manager->m_projectTree, shapeFiles),
              (std::vector<std::wstring>{L"roads", L"wells"}));

    // The shape tool bar and its modes.
    EXPECT_TRUE(Enabled(33049));
    EXPECT_TRUE(Enabled(33050));
    EXPECT_FALSE(Enabled(33023));
    // Each command sets its own mode and shows a check mark. The last check looks at a different
    // command of the group, 33052 for 33051 and 33051 for the rest, to see that the mark has
    // moved.
    for (auto [command, mode] : {std::pair{33051, 44}, {33052, 45}, {33053, 46}, {33054, 47}, {33055, 48}, {33057, 49}}) {
        Command(command);
        EXPECT_EQ(view->m_interactionMode, mode);
        EXPECT_TRUE(Checked(command));
        EXPECT_FALSE(Checked(command == 33051 ? 33052 : 33051));
    }

    // The settings of "roads", pulled to the top.
    g.m_selectedShapeLayer = 0;
    orva::ScriptedDialog<CShapeSettingsModel> settings([](CShapeSettingsModel& m) {
        EXPECT_EQ(m.Title(), L"Settings for roads");
        m.m_style.lineColour = 0x123456;
        m.m_style.lineWidth = 3;
        m.m_pullToTop = 1;
        return orva::kDialogOk;
    });
    // Pulling to the top moves the road's shape to the end of the vector but leaves its layer
    // number alone: {0, 1, 1, 1} becomes {1, 1, 1, 0}. From here on the road is at index 3 and the
    // wells are at 0 to 2.
    Command(33050);
    EXPECT_EQ(Layers(), (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(manager->m_shapes[3].m_lineColour, 0x123456);
    EXPECT_EQ(manager->m_shapes[3].m_lineWidth, 3);
    EXPECT_EQ(manager->m_shapes[0].m_pointColour, 0x0000FF);  // the other layer keeps its settings
    Command(33024);  // the layer's context menu opens the same settings
    EXPECT_EQ(settings.Runs(), 2);
    // With -1 no layer is selected, so the command must not open the dialog and the count stays at
    // 2.
    g.m_selectedShapeLayer = -1;
    Command(33024);
    EXPECT_EQ(settings.Runs(), 2);

    // The picked shape of "wells", then the layer hidden and shown by the tree's requests.
    g.m_selectedShapeLayer = 1;
    // Shape 2 of layer 1 marks the entry at index 1. The sum over the other entries shows that
    // nothing else is marked.
    g.m_selectedShape = 2;
    EXPECT_EQ(view->OnSelectShape(), 0);
    EXPECT_EQ(manager->m_shapes[1].m_selected, 1);
    EXPECT_EQ(manager->m_shapes[0].m_selected + manager->m_shapes[2].m_selected + manager->m_shapes[3].m_selected, 0);
    // Request 102 hides the selected layer and 101 shows it again. The layer is still 1, so the
    // three wells vanish while the road at index 3 stays visible.
    g.m_requestKind = 102;
    view->OnUpdate(nullptr, CORVA_GUIView::kHintOpenRequest, nullptr);
    EXPECT_EQ(manager->m_shapes[0].m_visible + manager->m_shapes[1].m_visible + manager->m_shapes[2].m_visible, 0);
    EXPECT_EQ(manager->m_shapes[3].m_visible, 1);
    g.m_requestKind = 101;
    view->OnUpdate(nullptr, CORVA_GUIView::kHintOpenRequest, nullptr);
    EXPECT_EQ(manager->m_shapes[1].m_visible, 1);

    // The loader cancelled: the chosen file alone.
    seams.fileChooser.QueueResult({orva::Widen(Shp("lakes") + ".shp")});
    {
        orva::ScriptedDialog<CShapeFileLoaderModel> cancel([](CShapeFileLoaderModel&) { return orva::kDialogCancel; });
        Command(33022);
    }
    EXPECT_EQ(Layers(), (std::vector<int>{0}));
    EXPECT_EQ(manager->m_shapes[0].m_shapeType, SHPT_POLYGON);
    EXPECT_EQ(g.m_shapeFilePaths, (std::vector<std::wstring>{Stem("lakes")}));
    EXPECT_EQ(view->m_shapeLayerNames, g.m_shapeFilePaths);

    // A file without its index: told, and the layers stay.
    gis_test::WriteShapefile(Shp("broken"), SHPT_POINT, {{{1, 1}}});
    // The index file is taken away after the shapefile was written, so the .shp is there but its
    // .shx partner is not.
    orva::RemoveFile(Shp("broken") + ".shx");
    seams.fileChooser.QueueResult({orva::Widen(Shp("broken") + ".shp")});
    {
        orva::ScriptedDialog<CShapeFileLoaderModel> cancel([](CShapeFileLoaderModel&) { return orva::kDialogCancel; });
        Command(33022);
    }
    // The list holds the messages of the whole test, so a single entry also shows that the earlier
    // imports raised none.
    EXPECT_EQ(seams.messageBox.Texts(), std::vector<std::wstring>{L"ERROR: The file broken.shx cannot be found!"});
    // The failed import must leave the lakes layer and its path in place, so the old layers may
    // not be dropped before the new file is known to load.
    EXPECT_EQ(Layers(), (std::vector<int>{0}));
    EXPECT_EQ(g.m_shapeFilePaths, (std::vector<std::wstring>{Stem("lakes")}));
}

TEST_F(ShapefileCommandsTest, SimpleShapeClickAndTheProjectReadersLayers)
{
    // Mode 48 does nothing while no shape is loaded.
    view->m_interactionMode = 48;
    const int x = view->Global().m_viewportWidth / 2, y = view->Global().m_viewportHeight / 2;
    Mouse(wxEVT_LEFT_DOWN, x, y, true);
    Mouse(wxEVT_LEFT_UP, x, y, false);
    EXPECT_TRUE(seams.fileChooser.Requests().empty());

    // The project reader's layers: first replaces, then appends; its lists are its own.
    std::array<int, 3> projections{-1, -1, -1};
    // Index 0 replaces what is there and index 1 appends, so the three wells become layer 0 and
    // the road layer 1.
    ProjectSeams().addShapeLayer(*view, orva::Widen(Shp("wells") + ".shp"), 0, 1, projections);
    ProjectSeams().addShapeLayer(*view, orva::Widen(Shp("roads") + ".shp"), 1, 1, projections);
    EXPECT_EQ(Layers(), (std::vector<int>{0, 0, 0, 1}));
    // The lists that the import command fills stay empty: layers added this way are in the manager
    // only.
    EXPECT_EQ(view->Global().m_shapeFileCount, 0);
    EXPECT_TRUE(view->m_shapeLayerNames.empty());
    EXPECT_EQ(projections, (std::array<int, 3>{-1, -1, -1}));

    // A click in mode 48 makes an empty point shapefile.
    seams.fileChooser.QueueResult({orva::Widen(Shp("sites") + ".shp")});
    // The same click as before, but with shapes loaded it now asks where to save.
    Mouse(wxEVT_LEFT_DOWN, x, y, true);
    Mouse(wxEVT_LEFT_UP, x, y, false);
    ASSERT_EQ(seams.fileChooser.Requests().size(), 1u);
    EXPECT_EQ(seams.fileChooser.Requests()[0].caption, L"Save Shape File");
    EXPECT_EQ(seams.fileChooser.Requests()[0].defaultExtension, L"SHAPE");
    // A .shp or .shx file of 100 bytes is its header alone, without a single shape record.
    EXPECT_EQ(orva::FileSize(Shp("sites") + ".shp"), 100);
    EXPECT_EQ(orva::FileSize(Shp("sites") + ".shx"), 100);
    EXPECT_EQ(orva::FileSize(Shp("sites") + ".dbf"), 34);
    // The button's release must also give up the mouse, or the view would go on receiving all
    // mouse input.
    EXPECT_FALSE(view->HasCapture());
}

TEST_F(ShapefileCommandsTest, ExportThroughTheMenu)
{
    // The written files are read back with this tool, so without it the test is skipped rather
    // than failed.
    if (!orva::test::HasTool("ogrinfo"))
        GTEST_SKIP() << "ogrinfo (gdal-bin) is not installed";
    // A flow result with velocities on the example.
    const r::NodeTypes nodes = MeshNodeTypes();
    const std::string flw = CaseFile("_Run-1(0).flw");
    {
        // The values vary with i and j, so the nodes do not all carry the same flow.
        const std::string text = r::FlowResultText(nodes, {3600, 0.5, 3}, [](int, int i, int j) {
            return r::FlowValues{0.5f + 0.01f * float(i), 0.1f * float(j % 3), 0.2f, 101.0f, 100.0f, 0, 0, 0};
        });
        // Binary mode writes the text byte for byte, with no translation of line ends.
        std::FILE* out = std::fopen(flw.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    view->LoadDataFile(2, orva::Widen(flw), 3);
    ASSERT_TRUE(seams.messageBox.Calls().empty());
    // The export is on offer once the result is loaded; the last lines of the test look at the
    // case where it is not.
    EXPECT_TRUE(Enabled(33098));

    const std::string target = folder / "export/reach.SHP";
    ASSERT_TRUE(orva::MakeDirectories(folder / "export"));
    seams.fileChooser.QueueResult({orva::Widen(target)});
    // This script stays in place to the end of the test, so its run count also tells whether the
    // second export opened the dialog.
    orva::ScriptedDialog<CShapeExporterModel> exporter([](CShapeExporterModel& m) {
        orva::ScriptedControls c;
        m.OnInitDialog(c);
        m.OnRemoveAll(c);
        c.SetState(CShapeExporterModel::kAvailable, 1);  // "Water Depth"
        m.OnAdd(c);
        m.OnOK();
        return orva::kDialogOk;
    });
    // The two steps are set before the export because they thin out the velocity arrows it writes.
    // They differ, so the count below distinguishes the i direction from the j direction.
    CGLStructuredMeshPlane* plane = view->m_renderer->CurrentPlane();
    ASSERT_NE(plane, nullptr);
    plane->m_vectorSkipI = 2;
    plane->m_vectorSkipJ = 3;
    Command(33098);
    EXPECT_EQ(exporter.Runs(), 1);
    ASSERT_EQ(seams.fileChooser.Requests().size(), 1u);
    EXPECT_EQ(seams.fileChooser.Requests()[0].caption, L"Export As Shape File");
    EXPECT_EQ(seams.fileChooser.Requests()[0].filter, L"Shape Files (*.SHP)|*.SHP||");
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    CWHStructuredMesh* mesh = manager->m_mesh;
    ASSERT_NE(mesh, nullptr);
    int active = 0, arrows = 0;
    // Counts the nodes that are not inactive; each comparison adds 1 or 0.
    for (int n = 0; n < mesh->GetNodeCount(); ++n)
        active += mesh->GetNode(n)->m_type != mesh->GetInactiveCode();
    // Repeats the thinning by hand: i runs 0, 2, 4 and j runs 0, 3, 6, and inactive nodes get no
    // arrow.
    for (int j = 0; j < nodes.nj; j += 3)
        for (int i = 0; i < nodes.ni; i += 2)
            arrows += nodes.At(i, j) != r::kInactive;
    // The chosen name is only a stem. "reach.SHP" itself is not created; the sets are written as
    // "reach_GEO.shp" and its companions.
    EXPECT_FALSE(orva::PathExists(target));
    // One feature for each mesh element here, one for each active node in FIELD, and five for each
    // arrow in VEL, so 40 arrows would give 200.
    EXPECT_EQ(FeatureCount(folder / "export/reach_GEO.shp"), mesh->GetElementCount());
    EXPECT_GT(FeatureCount(folder / "export/reach_BND.shp"), 0);
    EXPECT_EQ(FeatureCount(folder / "export/reach_FIELD.shp"), active);
    EXPECT_EQ(FeatureCount(folder / "export/reach_VEL.shp"), 5 * arrows);

    // Again into the folder made read-only: told with the file and the system's reason, and
    // the sets written before stay as they were.
    const orva::test::FileHashes before = orva::test::HashFilesUnder(folder / "export");
    seams.fileChooser.QueueResult({orva::Widen(target)});
    {
        // Lasts for this block only. If the folder could still be written to, the export would
        // succeed and the checks below would mean nothing, hence the assertion.
        orva::test::UnwritableFolder readOnly(folder / "export");
        ASSERT_TRUE(readOnly.Holds());
        Command(33098);
    }
    EXPECT_EQ(exporter.Runs(), 1);  // the export ended at its first set
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    const std::wstring geo = orva::Widen(folder / "export/reach_GEO.shp");
    EXPECT_EQ(seams.messageBox.Calls()[0].text,
              L"The shape file " + geo + L" cannot be written.\n" + geo + L": Permission denied");
    EXPECT_EQ(orva::test::HashFilesUnder(folder / "export"), before);

    // The loaded result is still there; the model kind alone turns the command off.
    view->Global().m_modelKind = 6;
    EXPECT_FALSE(Enabled(33098));
}

}

TEST_F(ShapefileCommandsTest, TheLoaderOffersTheFolderButLoadsOnlyThePickedFileUnlessTheUserAddsOthers)
{
    seams.fileChooser.QueueResult({orva::Widen(Shp("wells") + ".shp")});
    std::vector<std::wstring> offered, toLoad;
    // The script changes nothing: it copies both lists out for the checks and presses OK, so what
    // gets loaded is the loader's own starting choice.
    orva::ScriptedDialog<CShapeFileLoaderModel> loader([&](CShapeFileLoaderModel& m) {
        orva::ScriptedControls c;
        m.OnInitDialog(c);
        offered = m.FoundNames();
        toLoad = m.ToLoad();
        m.OnOK();
        return orva::kDialogOk;
    });
    Command(33022);
    ASSERT_EQ(loader.Runs(), 1);
    EXPECT_EQ(offered, (std::vector<std::wstring>{L"lakes.shp", L"roads.shp", L"wells.shp"}));
    EXPECT_EQ(toLoad, std::vector<std::wstring>{L"wells.shp"});
    EXPECT_EQ(view->Global().m_shapeFilePaths, std::vector<std::wstring>{Stem("wells")});
    EXPECT_EQ(manager->m_shapes.size(), 3u);  // the three wells, no road or lake
}

// A polygon layer comes in as outlines over the terrain's shading; "Filled with Color" of
// its settings fills it.
TEST_F(ShapefileCommandsTest, PolygonLayersComeInUnfilledAndTheirSettingsFillThem)
{
    CGlobalData& g = view->Global();
    // The polygon reaches 50 units beyond the mesh on all sides. It covers the sampled node, while
    // its outline stays clear of it.
    const double x0 = g.m_extentXMin - 50, x1 = g.m_extentXMax + 50, y0 = g.m_extentYMin - 50,
                 y1 = g.m_extentYMax + 50;
    gis_test::WriteShapefile(Shp("cover"), SHPT_POLYGON, {{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}}});
    const CWHMeshNode* node = manager->m_mesh->GetNode(10, 80);
    ASSERT_NE(node, nullptr);
    // Draws the view and returns the colour at the node. The image rows run from the bottom up and
    // the pixel position from the top down, hence the flip. With a 100 by 50 image and the node at
    // (20, 10), the row is 39 and the offset (39 * 100 + 20) * 3 = 11760.
    auto pixelAtNode = [&] {
        int w = 0, h = 0;
        const std::vector<unsigned char> rgb = orva::test::ViewPixels(*view, w, h);
        const wxPoint p = PixelOf(node->m_x, node->m_y);
        const std::size_t at = (std::size_t(h - 1 - p.y) * std::size_t(w) + std::size_t(p.x)) * 3;
        return std::array<int, 3>{rgb[at], rgb[at + 1], rgb[at + 2]};
    };
    // Taken before the layer is imported, as the reference for both later samples.
    const std::array<int, 3> shading = pixelAtNode();

    seams.fileChooser.QueueResult({orva::Widen(Shp("cover") + ".shp")});
    {
        orva::ScriptedDialog<CShapeFileLoaderModel> alone([](CShapeFileLoaderModel&) { return orva::kDialogCancel; });
        Command(33022);
    }
    ASSERT_EQ(manager->m_shapes.size(), 1u);
    const int fill = manager->m_shapes[0].m_fillColour;
    // Red is the lowest byte, and the shifts bind tighter than the masks: 0x336699 gives 153, 102,
    // 51.
    const std::array<int, 3> fillRgb{fill & 0xFF, fill >> 8 & 0xFF, fill >> 16 & 0xFF};
    EXPECT_EQ(pixelAtNode(), shading) << "the shading shows through the layer";

    g.m_selectedShapeLayer = 0;
    orva::ScriptedDialog<CShapeSettingsModel> settings([](CShapeSettingsModel& m) {
        EXPECT_EQ(m.m_style.filled, 0);
        m.m_style.filled = 1;
        return orva::kDialogOk;
    });
    Command(33050);
    EXPECT_EQ(settings.Runs(), 1);
    // The fill is drawn half see-through: nearer the fill colour than the shading was.
    auto distance = [](const std::array<int, 3>& a, const std::array<int, 3>& b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    };
    const std::array<int, 3> filled = pixelAtNode();
    // The limit is a whole-number half. If the shading is 301 away from the fill colour, the limit
    // is 150 and the filled pixel may be at most 149 away.
    EXPECT_LT(distance(filled, fillRgb), distance(shading, fillRgb) / 2) << filled[0] << " " << filled[1] << " " << filled[2];
}
