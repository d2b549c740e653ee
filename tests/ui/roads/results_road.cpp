// The road of the results, on a copy of the example through the real frame: a run of the
// case has left a final flow result and a flow history of 20 frames whose water depth is a
// known function of time and place. The user opens both from the project tree, plays
// frames 1 to 20 in the history player and reads the water surface the view shows at
// three nodes, exports the frames as BMP pictures and an AVI movie, the mesh as a
// shapefile and the water depth as an ESRI ASCII grid and a GeoTIFF, probes one node and extracts its
// time series.
// Every exported file is read back by the tool users check it with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <wx/slider.h>

#include "gis/cell_size_model.h"
#include "gis/raster_grid.h"
#include "gis/shape_exporter_model.h"
#include "platform/paths.h"
#include "platform/text_reader.h"
#include "playback/history_frame_readers.h"
#include "probe/ui/probe_dialog.h"
#include "tests/support/ascii_grid_check.h"
#include "tests/support/geotiff_check.h"
#include "tests/support/tool_output.h"
#include "tests/ui/roads/road_run.h"

namespace r = orva::test::results;

namespace {

constexpr int kProbe = 32966, kAddMonitorPoint = 32913, kExtractMonitorPoints = 33097, kExportShapes = 33098,
              kExportAsciiGrid = 33122, kExportGeoTiff = 33162, kLast = 32934;

// Three active nodes spread over the reach (0-based I, J).
constexpr std::pair<int, int> kNodes[] = {{3, 12}, {10, 80}, {16, 150}};

std::string Output(const std::string& command)
{
    return orva::test::ToolOutput(command + " 2>&1");
}

// Width and height in the header of a BMP file (0, 0 when it is none).
std::pair<int, int> BmpSize(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char header[26] = {};
    if (!in.read(header, sizeof header) || header[0] != 'B' || header[1] != 'M')
        return {0, 0};
    std::int32_t width = 0, height = 0;
    std::memcpy(&width, header + 18, 4);
    std::memcpy(&height, header + 22, 4);
    return {width, std::abs(height)};
}

class ResultsRoad : public RoadRunTest {
protected:
    void SetUp() override
    {
        RoadRunTest::SetUp();
        savedReaders = HistoryFrameReaders();
    }
    void TearDown() override
    {
        HistoryFrameReaders() = savedReaders;
        RoadRunTest::TearDown();
    }
    int ViewWidth() { return view->Global().m_viewportWidth; }
    int ViewHeight() { return view->Global().m_viewportHeight; }
    // The shown water surface at the three nodes is the run's at `frame`.
    void ExpectShownSurface(int frame)
    {
        for (auto [i, j] : kNodes)
            EXPECT_NEAR(Shown(i, j), SurfaceAt(frame, i, j), 1e-4) << "frame " << frame << " node " << i << "," << j;
    }

    CHistoryFrameReaders savedReaders;
};

}

TEST_F(ResultsRoad, RunResultAndHistoryFromTheTreePlayedExportedAndProbed)
{
    std::vector<int> all;
    for (int f = 1; f <= kRunFrames; ++f)
        all.push_back(f);

    Step("final result from the tree", [&] {
        OpenRunResultFromTheTree();
        EXPECT_EQ(view->m_flowFilePath, orva::Widen(RunResult()));
        ShowVariable(L"Water Surface");
        EXPECT_EQ(Title(0), L"Water Surface (m)");
        EXPECT_EQ(Title(1), TimeTitle(kFrameSeconds * kRunFrames));
        ExpectShownSurface(kRunFrames);
    });

    Step("history from the tree", [&] {
        OpenHistoryFromTheTree();
        ShowVariable(L"Water Surface");
        EXPECT_EQ(Title(1), TimeTitle(kFrameSeconds));
        ExpectShownSurface(1);
        ASSERT_EQ(Manager().History(kFlowHistory).m_frameCount, kRunFrames);
        EXPECT_TRUE(view->HistoryPlayer()->IsShown());
        EXPECT_EQ(view->HistoryPlayer()->Slider()->GetMax(), kRunFrames);
    });

    // The frames read, and what the view showed and said when the next one was read.
    std::vector<int> reads;
    std::vector<std::vector<double>> shown;
    std::vector<std::wstring> times;
    auto record = [&] {
        std::vector<double> values;
        for (auto [i, j] : kNodes)
            values.push_back(Shown(i, j));
        shown.push_back(values);
        times.push_back(Title(1));
    };
    Step("played frames 1 to 20", [&] {
        const HistoryFrameReader* flow = HistoryFrameReaders().Find(kFlowHistory);
        ASSERT_NE(flow, nullptr);
        HistoryFrameReaders().Install(kFlowHistory, [&, real = *flow](CFFOrva2d_eem& m, const int& exportFlag,
                                                                      const int& frame, const std::wstring& path,
                                                                      const int& mode, const double& minimum,
                                                                      const double& maximum) {
            if (!reads.empty())
                record();
            reads.push_back(frame);
            real(m, exportFlag, frame, path, mode, minimum, maximum);
        });
        Play(1, kRunFrames);
        record();
        EXPECT_EQ(reads, all);
        ASSERT_EQ(shown.size(), all.size());
        for (int f = 1; f <= kRunFrames; ++f) {
            SCOPED_TRACE(testing::Message() << "frame " << f);
            EXPECT_EQ(times[static_cast<std::size_t>(f - 1)], TimeTitle(kFrameSeconds * f));
            for (std::size_t k = 0; k < std::size(kNodes); ++k)
                EXPECT_NEAR(shown[static_cast<std::size_t>(f - 1)][k],
                            SurfaceAt(f, kNodes[k].first, kNodes[k].second), 1e-4);
        }
        EXPECT_EQ(Title(1), TimeTitle(kFrameSeconds * kRunFrames));  // the view keeps the last frame played
        EXPECT_TRUE(seams.messageBox.Calls().empty());
    });

    Step("frames as BMP pictures", [&] {
        reads.clear();
        Tool(kExportImage);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        EXPECT_EQ(reads, all);
        for (int f = 1; f <= kRunFrames; ++f) {
            char name[48];
            std::snprintf(name, sizeof name, "river_reach/river_reach-%05d.BMP", f);
            EXPECT_EQ(BmpSize(folder / name), std::make_pair(ViewWidth(), ViewHeight())) << name;
        }
    });

    Step("frames as an AVI movie, the exported pictures left as they were", [&] {
        std::vector<std::string> pictures(kRunFrames + 1);
        auto pictureName = [&](int f) {
            char name[48];
            std::snprintf(name, sizeof name, "river_reach/river_reach-%05d.BMP", f);
            return std::string(folder / name);
        };
        for (int f = 1; f <= kRunFrames; ++f)
            ASSERT_TRUE(orva::ReadWholeFile(pictureName(f), pictures[static_cast<std::size_t>(f)])) << f;
        Type(kSplitBox, std::to_string(kRunFrames));
        const std::string movie = folder / "reach.avi";
        seams.fileChooser.QueueResult({orva::Widen(movie)});
        Tool(kCreateAvi);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_FALSE(seams.fileChooser.Requests().empty());
        EXPECT_EQ(seams.fileChooser.Requests().back().filter, L"AVI Files (*.avi)|*.avi||");
        ASSERT_TRUE(orva::IsRegularFile(movie));
        ASSERT_TRUE(orva::test::HasTool("ffprobe")) << "ffprobe (ffmpeg) is not installed";
        EXPECT_EQ(Output("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                       "stream=width,height,nb_read_frames -of csv=p=0 '" + movie + "'"),
                  std::to_string(ViewWidth()) + "," + std::to_string(ViewHeight()) + "," +
                      std::to_string(kRunFrames) + "\n");
        for (int f = 1; f <= kRunFrames; ++f) {
            std::string now;
            EXPECT_TRUE(orva::ReadWholeFile(pictureName(f), now) && now == pictures[static_cast<std::size_t>(f)])
                << pictureName(f) << " was changed by the movie";
        }
    });

    Step("mesh as a shapefile", [&] {
        const r::NodeTypes nodes = MeshNodeTypes();
        int activeCells = 0;
        for (int j = 0; j + 1 < nodes.nj; ++j)
            for (int i = 0; i + 1 < nodes.ni; ++i)
                activeCells += nodes.IsRecord(i, j) && nodes.IsRecord(i + 1, j) && nodes.IsRecord(i, j + 1) &&
                               nodes.IsRecord(i + 1, j + 1);
        ASSERT_TRUE(orva::MakeDirectories(folder / "shapes"));
        seams.fileChooser.QueueResult({orva::Widen(folder / "shapes/reach.SHP")});
        orva::ScriptedDialog<CShapeExporterModel> exporter([](CShapeExporterModel& m) {
            orva::ScriptedControls c;
            m.OnInitDialog(c);
            m.OnRemoveAll(c);
            m.OnOK();
            return orva::kDialogOk;
        });
        EXPECT_TRUE(Enabled(kExportShapes));
        Command(kExportShapes);
        EXPECT_EQ(exporter.Runs(), 1);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_TRUE(orva::test::HasTool("ogrinfo")) << "ogrinfo (gdal-bin) is not installed";
        const std::string summary = Output("ogrinfo -ro -so -al '" + std::string(folder / "shapes/reach_GEO.shp") + "'");
        EXPECT_NE(summary.find("Geometry: Polygon"), std::string::npos) << summary;
        EXPECT_NE(summary.find("Feature Count: " + std::to_string(activeCells) + "\n"), std::string::npos) << summary;
    });

    // The water depth of frame 20 as an ESRI ASCII grid, read back by gdalinfo (the size
    // and geotransform of the reach's raster) and gdallocationinfo, which gives at each node
    // the run's depth at the sample point of the cell the node lies in.
    Step("water depth as an ESRI ASCII grid", [&] {
        Tool(kLast);
        ShowVariable(L"Water Depth");
        ASSERT_EQ(Title(1), TimeTitle(kFrameSeconds * kRunFrames));
        // Half a cell off would change the depth by 1.25 mm or more: more than the file rounds.
        constexpr double kCell = 5.0;
        orva::ScriptedDialog<CCellSizeModel> cellSize([&](CCellSizeModel& m) {
            m.m_cellSize = kCell;
            return orva::kDialogOk;
        });
        const std::string grid = folder / "depth.asc";
        seams.fileChooser.QueueResult({orva::Widen(grid)});
        EXPECT_TRUE(Enabled(kExportAsciiGrid));
        Command(kExportAsciiGrid);
        EXPECT_EQ(cellSize.Runs(), 1);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_TRUE(orva::IsRegularFile(grid));
        ASSERT_TRUE(orva::test::HasTool("gdalinfo")) << "gdalinfo (gdal-bin) is not installed";

        gis::RasterGrid raster;
        ASSERT_EQ(gis::MakeRasterGrid(Mesh(), kCell, raster), gis::RasterGridResult::kOk);
        const orva::test::GdalGrid read = orva::test::ReadWithGdal(grid);
        ASSERT_TRUE(read.read);
        EXPECT_EQ(read.columns, raster.columns);
        EXPECT_EQ(read.rows, raster.rows);
        // The file gives the corner to three decimals.
        EXPECT_NEAR(read.originX, raster.x0 - kCell / 2, 5e-4);
        EXPECT_NEAR(read.originY, raster.y0 + (static_cast<double>(raster.rows) - 0.5) * kCell, 5e-4);
        EXPECT_NEAR(read.pixelX, kCell, 1e-9);
        EXPECT_NEAR(read.pixelY, -kCell, 1e-9);
        std::vector<std::pair<double, double>> points;
        for (auto [i, j] : kNodes)
            points.emplace_back(Node(i, j).m_x, Node(i, j).m_y);
        const std::vector<double> values = orva::test::GdalValuesAt(grid, points);
        for (std::size_t k = 0; k < points.size(); ++k) {
            const double column = std::floor((points[k].first - read.originX) / read.pixelX);
            const double row = std::floor((points[k].second - read.originY) / read.pixelY);
            const double x = read.originX + (column + 0.5) * read.pixelX, y = read.originY + (row + 0.5) * read.pixelY;
            EXPECT_NEAR(values[k], RunDepth(kFrameSeconds * kRunFrames, x, y), 1e-3) << "node " << k;
        }
    });
    // The same water depth as a GeoTIFF with its world file: gdalinfo gives the raster of the
    // grid exports and single-precision values, gdallocationinfo the run's depth at each
    // node's cell.
    Step("water depth as a GeoTIFF", [&] {
        ASSERT_EQ(view->Global().m_scalarVariable, L"Water Depth");
        constexpr double kCell = 5.0;
        orva::ScriptedDialog<CCellSizeModel> cellSize([&](CCellSizeModel& m) {
            m.m_cellSize = kCell;
            return orva::kDialogOk;
        });
        const std::string tiff = folder / "depth.tif";
        seams.fileChooser.QueueResult({orva::Widen(tiff)});
        EXPECT_TRUE(Enabled(kExportGeoTiff));
        Command(kExportGeoTiff);
        EXPECT_EQ(cellSize.Runs(), 1);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_TRUE(orva::IsRegularFile(tiff));
        EXPECT_TRUE(orva::IsRegularFile(folder / "depth.tfw"));

        gis::RasterGrid raster;
        ASSERT_EQ(gis::MakeRasterGrid(Mesh(), kCell, raster), gis::RasterGridResult::kOk);
        const orva::test::GdalGeoTiff read = orva::test::ReadGeoTiffWithGdal(tiff);
        ASSERT_TRUE(read.read);
        EXPECT_EQ(read.driver, "GTiff");
        EXPECT_EQ(read.type, "Float32");
        EXPECT_EQ(read.columns, raster.columns);
        EXPECT_EQ(read.rows, raster.rows);
        const auto& t = read.geoTransform;
        EXPECT_NEAR(t[0], raster.x0 - kCell / 2, 1e-6);
        EXPECT_NEAR(t[3], raster.y0 + (static_cast<double>(raster.rows) - 0.5) * kCell, 1e-6);
        EXPECT_NEAR(t[1], kCell, 1e-9);
        EXPECT_NEAR(t[5], -kCell, 1e-9);
        std::vector<std::pair<double, double>> points;
        for (auto [i, j] : kNodes)
            points.emplace_back(Node(i, j).m_x, Node(i, j).m_y);
        const std::vector<double> values = orva::test::GdalValuesAt(tiff, points);
        for (std::size_t k = 0; k < points.size(); ++k) {
            const double column = std::floor((points[k].first - t[0]) / t[1]);
            const double row = std::floor((points[k].second - t[3]) / t[5]);
            const double x = t[0] + (column + 0.5) * t[1], y = t[3] + (row + 0.5) * t[5];
            // Single precision: a depth near 2 m keeps about seven digits.
            EXPECT_NEAR(values[k], RunDepth(kFrameSeconds * kRunFrames, x, y), 1e-5) << "node " << k;
        }
    });

    const int pi = kNodes[1].first, pj = kNodes[1].second;
    Step("node probed", [&] {
        Command(kProbe);
        auto* probe = dynamic_cast<CDLGTest*>(view->m_probeDialog);
        ASSERT_NE(probe, nullptr);
        // The probe tool's click on the node.
        Click(pi, pj);
        const probe::CProbeDialogModel& probed = probe->Model();
        EXPECT_EQ(probed.m_nodeI, pi + 1);
        EXPECT_EQ(probed.m_nodeJ, pj + 1);
        int rows = 0;
        for (std::size_t k = 0; k < probed.m_labels.size(); ++k)
            if (probed.m_labels[k] == L"Water.Surf.(m)") {
                ++rows;
                EXPECT_NEAR(std::stod(orva::Narrow(probed.m_values[k])), SurfaceAt(kRunFrames, pi, pj), 1e-3);
            } else if (probed.m_labels[k] == L"Water.Depth(m)") {
                ++rows;
                EXPECT_NEAR(std::stod(orva::Narrow(probed.m_values[k])), DepthAt(kRunFrames, pi, pj), 1e-3);
            }
        EXPECT_EQ(rows, 2);
    });

    Step("node's time series", [&] {
        // A monitor point on the node, then its series from the history: one line a frame.
        Command(kAddMonitorPoint);
        Click(pi, pj);
        Command(kExtractMonitorPoints);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        std::ifstream series(CaseFile(".mnt_1"));
        std::string line;
        ASSERT_TRUE(std::getline(series, line));
        std::istringstream head(line);
        int point = 0, i = 0, j = 0;
        head >> point >> i >> j;
        EXPECT_EQ(std::vector<int>({point, i, j}), std::vector<int>({1, pi + 1, pj + 1}));
        std::getline(series, line);
        int points = 0;
        while (std::getline(series, line)) {
            std::istringstream in(line);
            double t = 0, surface = 0;
            in >> t >> surface;
            ++points;
            EXPECT_DOUBLE_EQ(t, kFrameSeconds * points);
            EXPECT_NEAR(surface, SurfaceAt(points, pi, pj), 1e-4) << "frame " << points;
        }
        EXPECT_EQ(points, kRunFrames);
    });
}
