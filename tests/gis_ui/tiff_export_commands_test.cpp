// "TIFF Image (*.tif)" of Export As on the real frame with the example case: the view's
// picture read back from the TIFF with libtiff pixel by pixel against the view's bitmap,
// its world file against the view's corners, nothing else left beside them, and the
// failure shown with no world file written; and the history player's movie export
// converting its frame pictures through the same conversion; and "GeoTIFF (*.tif)" of the
// shown variable through the cell-size dialog, read back by gdalinfo and gdallocationinfo.
#include <gtest/gtest.h>

#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "datastore/field_set.h"
#include "datastore/scalar_field.h"
#include "gis/cell_size_model.h"
#include "gis/world_file.h"
#include "platform/dialog_seam.h"
#include "platform/paths.h"
#include "playback/ui/history_player_dialog.h"
#include "render/bmp_file.h"
#include "render/view/screen_bitmap.h"
#include "shell/view_bitmap_export.h"
#include "tests/support/ascii_grid_check.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/geotiff_check.h"
#include "tests/support/unwritable_folder.h"
#include "tests/ui/dialog_controls.h"
#include "tests/ui/example_view.h"
#include "tests/ui/history_player_steps.h"

namespace r = orva::test::results;

namespace {

constexpr int kExportTiff = 33099, kExportGeoTiff = 33162;

struct RgbTiff {
    std::uint32_t width = 0, length = 0;
    std::uint16_t samples = 0, bits = 0, photometric = 0, compression = 0;
    std::vector<unsigned char> pixels;  // rows from the top
};

bool ReadRgbTiff(const std::string& path, RgbTiff& t)
{
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    if (!tif)
        return false;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &t.width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &t.length);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &t.samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &t.bits);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &t.photometric);
    TIFFGetField(tif, TIFFTAG_COMPRESSION, &t.compression);
    bool ok = t.samples == 3 && t.bits == 8;
    std::vector<unsigned char> row(static_cast<std::size_t>(TIFFScanlineSize(tif)));
    for (std::uint32_t y = 0; ok && y < t.length; ++y) {
        ok = TIFFReadScanline(tif, row.data(), y, 0) == 1;
        t.pixels.insert(t.pixels.end(), row.begin(), row.begin() + 3 * t.width);
    }
    TIFFClose(tif);
    return ok;
}

class TiffExportTest : public ExampleViewTest {
protected:
    std::vector<std::string> Files(const std::string& where) const { return orva::ListFolder(where); }
};

TEST_F(TiffExportTest, TheViewAsATiffWithItsWorldFile)
{
    CGlobalData& g = view->Global();
    EXPECT_TRUE(Enabled(kExportTiff));
    const std::string out = folder / "out";
    ASSERT_TRUE(orva::MakeDirectories(out));
    seams.fileChooser.QueueResult({orva::Widen(out + "/map.TIFF")});
    Command(kExportTiff);
    ASSERT_EQ(seams.fileChooser.Requests().size(), 1u);
    const orva::FileChooserRequest& request = seams.fileChooser.Requests()[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.caption, L"Export Image As TIFF File");
    EXPECT_EQ(request.initialName, L"*.tif");
    EXPECT_EQ(request.filter, L"TIFF Files (*.tif)|*.tif||");
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(Files(out), (std::vector<std::string>{"map.tfw", "map.tif"}));

    RgbTiff tiff;
    ASSERT_TRUE(ReadRgbTiff(out + "/map.tif", tiff));
    const int w = g.m_viewportWidth, h = g.m_viewportHeight;
    EXPECT_EQ(tiff.width, static_cast<std::uint32_t>(w));
    EXPECT_EQ(tiff.length, static_cast<std::uint32_t>(h));
    EXPECT_EQ(tiff.photometric, PHOTOMETRIC_RGB);
    EXPECT_EQ(tiff.compression, COMPRESSION_PACKBITS);

    // Pixel by pixel: the view's picture saved as a bitmap and converted as the command
    // converts it (a second drawing of the scene may differ where other windows cover it).
    const std::string bitmap = folder / "view.bmp", copy = out + "/copy.tif";
    ASSERT_TRUE(SaveScreenAsBMP(orva::Widen(bitmap)));
    ASSERT_TRUE(view->ExportTiffWithWorldFile(orva::Widen(bitmap), orva::Widen(copy), orva::Widen(out + "/copy.tfw")));
    CGLBitmap24 saved;
    ASSERT_EQ(ReadBmpFile(bitmap, saved), BmpReadResult::Ok);
    RgbTiff converted;
    ASSERT_TRUE(ReadRgbTiff(copy, converted));
    ASSERT_EQ(converted.pixels.size(), static_cast<std::size_t>(w) * h * 3);
    std::size_t differing = 0, coloured = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const unsigned char v = converted.pixels[(static_cast<std::size_t>(y) * w + x) * 3 + c];
                // BMP rows from the bottom, blue first.
                const unsigned char b = saved.pixels[static_cast<std::size_t>(h - 1 - y) * saved.rowBytes + x * 3 + 2 - c];
                differing += v != b;
                coloured += v != 255;
            }
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(coloured, 1000u);  // the mesh, not a blank picture
    std::remove(bitmap.c_str());

    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, z = 0;
    view->ScreenToWorld(0, 0, x0, y0, z);
    view->ScreenToWorld(w, h, x1, y1, z);
    gis::WorldFile world;
    ASSERT_TRUE(gis::ReadWorldFile(orva::Widen(out + "/map.tfw"), world));
    EXPECT_NEAR(world.a, (x1 - x0) / w, 1e-8);
    EXPECT_EQ(world.d, 0);
    EXPECT_EQ(world.b, 0);
    EXPECT_NEAR(world.e, -std::abs(y1 - y0) / h, 1e-8);
    // Lines 5 and 6 the centre of the top-left pixel: gdalinfo, which places the plain TIFF
    // by its world file, puts the picture's corner on the view's.
    EXPECT_NEAR(world.c, x0 + g.m_originX + world.a / 2, 1e-8);
    EXPECT_NEAR(world.f, y0 + g.m_originY + world.e / 2, 1e-8);
    EXPECT_GT(world.f, world.f + world.e * h);  // the top-left corner is the top
    const orva::test::GdalGeoTiff placed = orva::test::ReadGeoTiffWithGdal(out + "/map.tif");
    ASSERT_TRUE(placed.read);
    EXPECT_NEAR(placed.geoTransform[0], x0 + g.m_originX, 1e-3);
    EXPECT_NEAR(placed.geoTransform[3], y0 + g.m_originY, 1e-3);

    // A TIFF that cannot be written is reported, and no world file appears.
    const std::string blocked = folder / "blocked";
    ASSERT_TRUE(orva::MakeDirectories(blocked + "/map.tif/inside"));
    seams.fileChooser.QueueResult({orva::Widen(blocked + "/map.tif")});
    Command(kExportTiff);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Error");
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"The TIFF picture could not be written.\n" +
                                                     orva::Widen(blocked + "/map.tif") + L": Is a directory");
    EXPECT_EQ(Files(blocked), std::vector<std::string>{"map.tif"});
}

// A write fault on the view's picture names the file the user chose and the system's
// reason, as the Bitmap export does, and leaves nothing beside it.
TEST_F(TiffExportTest, AFailedWriteNamesTheChosenFileAndWhy)
{
    const struct {
        const char* what;
        bool readOnly, diskFull;
        std::wstring reason;
    } rows[] = {
        {"a read-only folder", true, false, L"Permission denied"},
        {"a full disk", false, true, L"File too large"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string out = folder / row.what;
        ASSERT_TRUE(orva::MakeDirectories(out));
        seams.messageBox.Clear();
        seams.fileChooser.QueueResult({orva::Widen(out + "/map.tif")});
        {
            const auto unwritable = orva::test::UnwritableFolderIf(row.readOnly, out);
            std::unique_ptr<orva::test::FileSizeLimit> full;
            if (row.diskFull)
                full = std::make_unique<orva::test::FileSizeLimit>(1024);
            Command(kExportTiff);
        }
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Error");
        EXPECT_EQ(seams.messageBox.Calls()[0].text,
                  std::wstring(kBitmapOpenFailure) + L"\n" + orva::Widen(out + "/map.tif") + L": " + row.reason);
        EXPECT_TRUE(Files(out).empty());
    }
}

TEST_F(TiffExportTest, TheMoviesFramePicturesBecomeTiffsWithWorldFiles)
{
    r::FlowHistory history;
    history.nodes = MeshNodeTypes();
    history.window = r::Window::Whole(history.nodes);
    history.values = [](int f, int i, int) {
        return r::FlowValues{0.5f * float(f) + 0.001f * float(i), 0.1f, 0.01f, 3.0f, 1.0f, 0.2f, 0.3f, 0};
    };
    r::WriteFrames(CaseFile(".his"), 12, [&](int f) { return history.Frame(f); });
    view->Global().m_scalarVariable.clear();
    view->LoadDataFile(2, orva::Widen(CaseFile(".his")), 4);
    Command(32778);
    CDLGHistoryEditor* player = view->HistoryPlayer();
    ASSERT_NE(player, nullptr);
    for (auto [id, text] : {std::pair{1047, "1"}, {1048, "9"}, {1049, "3"}}) {
        auto* box = dynamic_cast<wxTextCtrl*>(player->FindWindow(id));
        ASSERT_NE(box, nullptr) << id;
        box->ChangeValue(text);
    }
    auto* tiffBox = dynamic_cast<wxCheckBox*>(player->FindWindow(1461));
    ASSERT_NE(tiffBox, nullptr);
    ASSERT_TRUE(tiffBox->IsEnabled());
    wxCommandEvent next(wxEVT_TOOL, 32932);  // Next reads the boxes
    next.SetEventObject(player->ToolBar());
    player->ToolBar()->GetEventHandler()->ProcessEvent(next);
    tiffBox->SetValue(true);
    wxCommandEvent checked(wxEVT_CHECKBOX, 1461);
    checked.SetEventObject(tiffBox);
    checked.SetInt(1);
    tiffBox->GetEventHandler()->ProcessEvent(checked);

    const std::string movies = folder / "movies";
    ASSERT_TRUE(orva::MakeDirectories(movies));
    seams.fileChooser.QueueResult({orva::Widen(movies + "/flood.avi")});
    orva::test::PressPlayerTool(*player, 32938);  // Create AVI
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    // Each picture placed by its world file (gdalinfo) has its corner on the view's.
    double x0 = 0, y0 = 0, z = 0;
    view->ScreenToWorld(0, 0, x0, y0, z);
    for (const char* stem : {"flood-00000", "flood-00001", "flood-00002"}) {
        RgbTiff tiff;
        ASSERT_TRUE(ReadRgbTiff(movies + "/" + stem + ".tif", tiff)) << stem;
        EXPECT_EQ(tiff.width, static_cast<std::uint32_t>(view->Global().m_viewportWidth));
        gis::WorldFile world;
        EXPECT_TRUE(gis::ReadWorldFile(orva::Widen(movies + "/" + stem + ".tfw"), world)) << stem;
        EXPECT_GT(world.a, 0);
        EXPECT_LT(world.e, 0);
        const orva::test::GdalGeoTiff placed = orva::test::ReadGeoTiffWithGdal(movies + "/" + stem + ".tif");
        ASSERT_TRUE(placed.read) << stem;
        EXPECT_NEAR(placed.geoTransform[0], x0 + view->Global().m_originX, 1e-3) << stem;
        EXPECT_NEAR(placed.geoTransform[3], y0 + view->Global().m_originY, 1e-3) << stem;
    }

    // Made again where one picture cannot be written: the box names that picture and the
    // system's reason, as a failed save of the view's picture does.
    std::filesystem::remove(movies + "/flood-00001.tif");
    ASSERT_TRUE(orva::MakeDirectories(movies + "/flood-00001.tif"));
    seams.messageBox.QueueAnswer(orva::kAnswerYes);  // the earlier export's files may be replaced
    seams.fileChooser.QueueResult({orva::Widen(movies + "/flood.avi")});
    orva::test::PressPlayerTool(*player, 32938);
    ASSERT_EQ(seams.messageBox.Calls().size(), 2u);
    EXPECT_EQ(seams.messageBox.Calls()[1].text, L"The TIFF picture could not be written.\n" +
                                                     orva::Widen(movies + "/flood-00001.tif") + L": Is a directory");
}

TEST_F(TiffExportTest, TheShownVariableAsAGeoTiffThroughTheCellSizeDialog)
{
    EXPECT_TRUE(Enabled(kExportGeoTiff));
    const std::string out = folder / "out";
    ASSERT_TRUE(orva::MakeDirectories(out));
    seams.fileChooser.QueueResult({orva::Widen(out + "/bed.TIFF")});
    double cell = 0;
    orva::ScriptedDialog<CCellSizeModel> dialog([&](CCellSizeModel& m) {
        EXPECT_GT(m.m_maxCellLength, m.m_minCellLength);
        m.m_cellSize = cell = std::max(1.0, m.m_maxCellLength);
        return orva::kDialogOk;
    });
    Command(kExportGeoTiff);
    EXPECT_EQ(dialog.Runs(), 1);
    ASSERT_EQ(seams.fileChooser.Requests().size(), 1u);
    const orva::FileChooserRequest& request = seams.fileChooser.Requests()[0];
    EXPECT_EQ(request.caption, L"Export As TIFF File");
    EXPECT_EQ(request.initialName, L"*.TIF");
    EXPECT_EQ(request.filter, L"GeoTIFF Files (*.tif)|*.tif||");
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(Files(out), (std::vector<std::string>{"bed.tfw", "bed.tif"}));
    const orva::test::GdalGeoTiff g = orva::test::ReadGeoTiffWithGdal(out + "/bed.tif");
    ASSERT_TRUE(g.read);
    EXPECT_EQ(g.type, "Float32");
    EXPECT_EQ(g.geoTransform[1], cell);
    // The world file names the centre of the top-left pixel whose corner the tags place:
    // gdalinfo by the world file alone places the raster where it does by the tags.
    gis::WorldFile world;
    ASSERT_TRUE(gis::ReadWorldFile(orva::Widen(out + "/bed.tfw"), world));
    EXPECT_NEAR(world.c, g.geoTransform[0] + cell / 2, 1e-8);  // 8 decimals
    EXPECT_NEAR(world.f, g.geoTransform[3] - cell / 2, 1e-8);
    const orva::test::GdalGeoTiff byWorldFile = orva::test::ReadGeoTiffWithGdal(out + "/bed.tif", "WORLDFILE");
    ASSERT_TRUE(byWorldFile.read);
    for (int k : {0, 1, 2, 3, 4, 5})
        EXPECT_NEAR(byWorldFile.geoTransform[static_cast<std::size_t>(k)], g.geoTransform[static_cast<std::size_t>(k)], 1e-3)
            << "geotransform " << k;
    // At a node inside the mesh the raster holds a bed elevation of the mesh's range.
    CFFOrva2d_eem* manager = view->CaseManager();
    const double* bed = manager->m_fieldSet->GetScalarField(L"Initial Bed Elevation")->GetValues();
    const auto [low, high] = std::minmax_element(bed, bed + manager->m_ni * manager->m_nj);
    const CWHMeshNode* node = manager->m_mesh->GetNode(manager->m_ni / 2 + manager->m_nj / 2 * manager->m_ni);
    const double v = orva::test::GdalValueAt(out + "/bed.tif", node->m_x, node->m_y);
    EXPECT_GE(v, *low - 1e-3);
    EXPECT_LE(v, *high + 1e-3);
}

}

TEST_F(TiffExportTest, AGeoTiffThatCannotBeWrittenNamesTheUsersFileAndWhyAndAGoodOneIsTold)
{
    const std::string out = folder / "out";
    ASSERT_TRUE(orva::MakeDirectories(out));
    orva::ScriptedDialog<CCellSizeModel> dialog([&](CCellSizeModel& m) {
        m.m_cellSize = std::max(1.0, m.m_minCellLength);
        return orva::kDialogOk;
    });
    // The disk fills up while the raster is written.
    seams.fileChooser.QueueResult({orva::Widen(out + "/full.tif")});
    {
        orva::test::FileSizeLimit limit(4096);
        Command(kExportGeoTiff);
    }
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    const std::wstring text = seams.messageBox.Calls()[0].text;
    EXPECT_EQ(text.substr(0, text.find(L'\n')), L"The GeoTIFF file could not be written.");
    EXPECT_EQ(text.substr(text.find(L'\n') + 1), orva::Widen(out + "/full.tif: File too large"));
    EXPECT_EQ(text.find(L".tmp"), std::wstring::npos) << "the hidden temporary file is not the user's";
    EXPECT_TRUE(Files(out).empty()) << "nothing is left of a failed export";

    // A folder in the way of the picture.
    seams.messageBox.Clear();
    ASSERT_TRUE(orva::MakeDirectories(out + "/taken.tif"));
    seams.fileChooser.QueueResult({orva::Widen(out + "/taken.tif")});
    Command(kExportGeoTiff);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text,
              L"The GeoTIFF file could not be written.\n" + orva::Widen(out + "/taken.tif: Is a directory"));

    // A good export says in the status bar what it wrote where.
    seams.messageBox.Clear();
    seams.fileChooser.QueueResult({orva::Widen(out + "/good.tif")});
    Command(kExportGeoTiff);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(seams.statusBar.GetPaneText(0),
              L"GeoTIFF written: " + orva::Widen(out + "/good.tif") + L" (with its world file good.tfw)");
}
