// The background image on the real frame with the example case: "Bitmap Image (*.bmp)" of
// Import placing the picture by its world file and draping it, the image tool bar's moves,
// steps, zoom, rotation and modes with their update rules, two reference points picked
// with the mouse, "Transform Coordinates" writing the ".grm" that the next load reads,
// the refused coincident points, the project save stopped by an unwritable ".grm",
// Show/Hide and Delete.
#include <gtest/gtest.h>

#include <filesystem>

#include "gis/image_dialog_models.h"
#include "gis/image_settings_file.h"
#include "platform/dialog_seam.h"
#include "platform/paths.h"
#include "render/bitmap_image.h"
#include "tests/support/bmp_files.h"
#include "tests/support/tree_search.h"
#include "tests/ui/example_view.h"

namespace {

namespace bmp = orva::test::bmp;

constexpr int kImport = 32927, kZoomIn = 32914, kZoomOut = 32915, kRotateAnticlockwise = 32916,
              kRotateClockwise = 32917, kMoveLeft = 32918, kMoveRight = 32919, kMoveUp = 32920, kMoveDown = 32921,
              kPan = 32922, kProperties = 32923, kTransform = 32924, kReferencePoint = 32928, kShowHide = 32929,
              kDelete = 33116, kSaveProject = 57603;

class BackgroundImageTest : public ExampleViewTest {
protected:
    void SetUp() override
    {
        ExampleViewTest::SetUp();
        maps = folder / "maps";
        ASSERT_TRUE(orva::MakeDirectories(maps));
        bmp::Spec spec;
        spec.width = 200;
        spec.height = 100;
        spec.pixel = [](int x, int y) { return static_cast<std::uint32_t>(x) << 16 | static_cast<std::uint32_t>(y); };
        picture = folder.WriteFile("maps/photo.bmp", bmp::Bytes(spec));
    }
    void Import(const std::string& path)
    {
        seams.fileChooser.QueueResult({orva::Widen(path)});
        Command(kImport);
    }
    CGLBitmapImage& Image() { return *view->m_renderer->Image(); }
    std::array<double, 4> Extent()
    {
        return {view->m_imageBox[0], view->m_imageBox[1], view->m_imageBox[2], view->m_imageBox[3]};
    }
    std::array<double, 4> Window()
    {
        return {view->m_imageViewBox[0], view->m_imageViewBox[1], view->m_imageViewBox[2], view->m_imageViewBox[3]};
    }
    // A left click of the reference-point tool answered in dialog 182 by `corner` and the world point.
    void Pick(int x, int y, int corner, double worldX, double worldY, int expectedIndex)
    {
        orva::ScriptedDialog<CTransformImgModel> dialog([&](CTransformImgModel& m) {
            EXPECT_EQ(m.m_pointIndex, expectedIndex);
            m.m_corner = corner;
            m.m_worldX = worldX;
            m.m_worldY = worldY;
            return orva::kDialogOk;
        });
        Mouse(wxEVT_LEFT_DOWN, x, y, true);
        Mouse(wxEVT_LEFT_UP, x, y, false);
        EXPECT_EQ(dialog.Runs(), 1);
    }

    std::string maps, picture;
};

TEST_F(BackgroundImageTest, ImportByWorldFileThenMoveStepZoomRotateShowAndDelete)
{
    CGlobalData& g = view->Global();
    EXPECT_TRUE(Enabled(kImport));
    for (int command : {kMoveLeft, kPan, kReferencePoint, kDelete, kShowHide, kTransform, kZoomIn})
        EXPECT_FALSE(Enabled(command)) << command;

    // The ".tlw" wins over the ".bpw" beside it: half-metre pixels from (1000, 2000).
    folder.WriteFile("maps/photo.bpw", "9\n0\n0\n-9\n0\n0\n");
    folder.WriteFile("maps/photo.tlw", "0.5\n0\n0\n-0.5\n1000\n2000\n");
    Import(picture);
    ASSERT_EQ(seams.fileChooser.Requests().size(), 1u);
    EXPECT_EQ(seams.fileChooser.Requests()[0].caption, L"Open an Image File");
    EXPECT_EQ(seams.fileChooser.Requests()[0].defaultExtension, L"Image");
    EXPECT_EQ(seams.fileChooser.Requests()[0].filter,
              L"Bitmap Files (*.bmp)|*.bmp| JPEG File (*.jpg)|*.jpg| Graphical Interchange Format File (*.gif)|*.gif| "
              L"Windows Meta File (*.wmf)|*.wmf| Enhanced Meta File (*.emf)|*.emf| ICON File (*.ico)|*.ico||");
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(g.m_backgroundImageShown, 1);
    EXPECT_EQ(g.m_imageGeoreferenced, 1);
    EXPECT_EQ(g.m_imageTwoPointGeoref, 0);
    EXPECT_EQ(g.m_imagePath, orva::Widen(picture));
    EXPECT_EQ(view->m_backgroundImagePath, orva::Widen(picture));
    EXPECT_EQ(view->m_backgroundImageStem, orva::Widen(maps + "/photo"));
    EXPECT_EQ(Extent(), (std::array<double, 4>{1000, 1100, 1950, 2000}));
    EXPECT_EQ(Window(), Extent());
    EXPECT_EQ(g.m_projectHasImage, 1);
    CFFOrva2d_eem* manager = view->CaseManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->m_projectTree, nullptr);
    EXPECT_NE(orva::test::FindTreeItem(*manager->m_projectTree, L"Bitmap Image"), orva::kTreeNone);
    // In world space the extent's upper ends are the drape grid's sides: 1100 x 2000 gives 55 x 100.
    EXPECT_TRUE(std::filesystem::exists(maps + "/photo.img_geo"));
    EXPECT_EQ(view->m_renderer->TerrainGrid().m_gridColumns, 55);
    EXPECT_EQ(view->m_renderer->TerrainGrid().m_gridRows, 100);

    for (int command : {kZoomIn, kZoomOut, kRotateAnticlockwise, kRotateClockwise, kMoveLeft, kMoveRight, kMoveUp,
                        kMoveDown, kPan, kProperties, kTransform, kReferencePoint, kDelete, kShowHide})
        EXPECT_TRUE(Enabled(command)) << command;
    EXPECT_TRUE(Checked(kShowHide));

    // Moves shift the georeferenced picture and its transform by the translation step.
    Command(kMoveRight);
    Command(kMoveUp);
    Command(kMoveUp);
    EXPECT_EQ(Extent(), (std::array<double, 4>{1010, 1110, 1970, 2020}));
    EXPECT_EQ(Image().m_extent[0], 1010);
    EXPECT_EQ(Image().m_extent[3], 2020);
    EXPECT_EQ(view->m_imageTransform[0], 10);
    EXPECT_EQ(view->m_imageTransform[1], 20);

    // Dialog 181 opens on the three steps and hands the new ones back.
    {
        orva::ScriptedDialog<CTrans2DModel> dialog([](CTrans2DModel& m) {
            EXPECT_EQ(m.m_scalingStep, 0.1);
            EXPECT_EQ(m.m_rotateStep, 1.0);
            EXPECT_EQ(m.m_translationStep, 10.0);
            m.m_scalingStep = 10;
            m.m_rotateStep = 15;
            m.m_translationStep = 5;
            return orva::kDialogOk;
        });
        Command(kProperties);
        EXPECT_EQ(dialog.Runs(), 1);
    }
    EXPECT_EQ(view->m_imageZoomStep, 10);
    EXPECT_EQ(view->m_imageRotationStep, 15);
    EXPECT_EQ(view->m_imageMoveStep, 5);
    Command(kMoveLeft);
    Command(kMoveDown);
    EXPECT_EQ(Extent(), (std::array<double, 4>{1005, 1105, 1965, 2015}));

    // Zoom In narrows the window by 10 % a side and, the picture being georeferenced,
    // widens its extent, which the picture takes at its next move.
    view->m_interactionMode = 21;
    Command(kZoomIn);
    EXPECT_EQ(view->m_interactionMode, 0);
    EXPECT_NEAR(view->m_imageViewBox[0], 1010, 1e-9);
    EXPECT_NEAR(view->m_imageViewBox[1], 1090, 1e-9);
    EXPECT_NEAR(view->m_imageBox[0], 995, 1e-9);
    EXPECT_NEAR(view->m_imageBox[3], 2020, 1e-9);
    EXPECT_EQ(Image().m_extent[0], 1005);
    Command(kMoveRight);
    EXPECT_NEAR(Image().m_extent[0], 1000, 1e-9);
    EXPECT_NEAR(Image().m_extent[1], 1120, 1e-9);

    Command(kRotateAnticlockwise);
    Command(kRotateAnticlockwise);
    Command(kRotateClockwise);
    EXPECT_EQ(g.m_imageRotation, 15);

    Command(kPan);
    EXPECT_EQ(view->m_interactionMode, 21);
    EXPECT_TRUE(Checked(kPan));
    EXPECT_FALSE(Checked(kReferencePoint));
    Command(kReferencePoint);
    EXPECT_EQ(view->m_interactionMode, 22);
    EXPECT_TRUE(Checked(kReferencePoint));
    EXPECT_TRUE(Checked(kDelete));
    EXPECT_FALSE(Checked(kPan));

    // Show/Hide toggles the picture; hidden, the tool bar is off but Show/Hide stays on.
    Command(kShowHide);
    EXPECT_EQ(Image().m_shown, 0);
    EXPECT_FALSE(Checked(kShowHide));
    EXPECT_TRUE(Enabled(kShowHide));
    EXPECT_FALSE(Enabled(kMoveLeft));
    Command(kShowHide);
    EXPECT_EQ(Image().m_shown, 1);

    // Delete hides the picture and forgets its path; its placement stays.
    Command(kDelete);
    EXPECT_EQ(Image().m_shown, 0);
    EXPECT_TRUE(view->m_backgroundImagePath.empty());
    EXPECT_EQ(g.m_backgroundImageShown, 0);
    EXPECT_EQ(g.m_imageGeoreferenced, 1);
    EXPECT_EQ(g.m_projectHasImage, 1);
    EXPECT_FALSE(Enabled(kShowHide));
    EXPECT_FALSE(Enabled(kMoveLeft));

    // A picture that does not load leaves the state as it was.
    bmp::Spec grey;
    grey.width = grey.height = 4;
    grey.bits = 8;
    grey.palette.resize(256);
    folder.WriteFile("maps/grey.bmp", bmp::Bytes(grey));
    Import(maps + "/grey.bmp");
    EXPECT_EQ(seams.messageBox.Texts(), std::vector<std::wstring>{L"Error: bitmap must be 24 bit"});
    EXPECT_EQ(g.m_backgroundImageShown, 0);
    EXPECT_EQ(g.m_imagePath, orva::Widen(picture));
}

TEST_F(BackgroundImageTest, TheRotatedGeoreferenceFlagFollowsTheGrmThroughEveryLoad)
{
    // A picture turned by about 37 degrees (rotation terms 0.8, 0.6) by its ".grm".
    CGlobalData& g = view->Global();
    gis::ImageSettings settings;
    settings.window = {0, 200, 0, 100};
    settings.transform = {500000, 4400000, 0.8, 0.6};
    settings.georeferenced = 1;
    ASSERT_TRUE(gis::WriteImageSettingsFile(orva::Widen(maps + "/photo.grm"), settings));
    Import(picture);
    EXPECT_EQ(g.m_georef, settings.transform);
    EXPECT_EQ(g.m_georefRotated, 1) << "the picture's load";

    // Case > Load reloads the geometry and then the picture.
    g.m_pickedCaseName = g.m_caseName;
    g.m_pickedCaseIndex = g.m_caseIndex;
    Command(32975);
    ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Texts().at(0));
    EXPECT_EQ(g.m_georef, settings.transform);
    EXPECT_EQ(g.m_georefRotated, 1) << "the case load";

    // The project saved with its picture and opened again.
    Command(kSaveProject);
    ASSERT_TRUE(OpenThroughTheDocument(ProjectGeometry()));
    ASSERT_FALSE(view->m_backgroundImageStem.empty());
    EXPECT_EQ(g.m_georef, settings.transform);
    EXPECT_EQ(g.m_georefRotated, 1) << "the project open";

    // A picture of no rotation: the flag follows.
    settings.transform = {500000, 4400000, 1, 0};
    ASSERT_TRUE(gis::WriteImageSettingsFile(view->m_backgroundImageStem + L".grm", settings));
    Command(32975);
    EXPECT_EQ(g.m_georef, settings.transform);
    EXPECT_EQ(g.m_georefRotated, 0);
}

TEST_F(BackgroundImageTest, TwoPickedPointsGeoreferenceAndTheGrmPlacesTheNextLoad)
{
    CGlobalData& g = view->Global();
    Import(picture);
    EXPECT_EQ(g.m_imageGeoreferenced, 0);
    EXPECT_EQ(Extent(), (std::array<double, 4>{0, 200, 0, 100}));
    EXPECT_EQ(view->m_renderer->TerrainGrid().m_gridColumns, 100);  // 200 x 100 in image space
    EXPECT_EQ(view->m_renderer->TerrainGrid().m_gridRows, 50);
    const int w = g.m_viewportWidth, h = g.m_viewportHeight;

    Command(kReferencePoint);
    // Cancel in dialog 182 picks nothing.
    {
        orva::ScriptedDialog<CTransformImgModel> cancel([](CTransformImgModel&) { return orva::kDialogCancel; });
        Mouse(wxEVT_LEFT_DOWN, w / 2, h / 2, true);
        Mouse(wxEVT_LEFT_UP, w / 2, h / 2, false);
        EXPECT_EQ(cancel.Runs(), 1);
    }
    EXPECT_EQ(view->m_toolStep, 0);

    // The first point where it was clicked: the middle of the drawing area (inside the
    // view's margins) is the picture's middle.
    const int midX = g.m_marginLeft + (w - g.m_marginLeft - g.m_marginRight) / 2;
    const int midY = g.m_marginTop + (h - g.m_marginTop - g.m_marginBottom) / 2;
    Pick(midX, midY, 0, 500100, 4400050, 0);
    EXPECT_EQ(view->m_toolStep, 1);
    EXPECT_EQ(g.m_imageGeoreferenced, 0);
    EXPECT_NEAR(view->m_refImagePoints[0], 100, 1);
    EXPECT_NEAR(view->m_refImagePoints[2], 50, 1);
    const double x1 = view->m_refImagePoints[0], y1 = view->m_refImagePoints[2];

    // The second at "Right Top", whatever the click: 2 m a pixel, a quarter turn.
    Command(kReferencePoint);  // choosing the tool again keeps the first point
    Pick(10, 10, 4, 500100 - 2 * (100 - y1), 4400050 + 2 * (200 - x1), 1);
    EXPECT_EQ(view->m_toolStep, 0);
    EXPECT_EQ(g.m_imageGeoreferenced, 1);
    EXPECT_EQ(g.m_imageTwoPointGeoref, 1);
    EXPECT_EQ(view->m_refImagePoints[1], 200);
    EXPECT_EQ(view->m_refImagePoints[3], 100);
    const auto& t = view->m_imageTransform;
    EXPECT_NEAR(t[2], 0, 1e-9);
    EXPECT_NEAR(t[3], 2, 1e-9);
    EXPECT_NEAR(t[2] * x1 - t[3] * y1 + t[0], 500100, 1e-6);
    EXPECT_NEAR(t[3] * x1 + t[2] * y1 + t[1], 4400050, 1e-6);
    EXPECT_EQ(g.m_georef, t);
    // The view shows the whole turned picture: 200 m wide (its 100 rows) and 400 m high.
    EXPECT_NEAR(view->m_viewExtent[1] - view->m_viewExtent[0], 200, 1e-6);
    EXPECT_NEAR(view->m_viewExtent[3] - view->m_viewExtent[2], 400, 1e-6);
    EXPECT_NEAR(view->m_imageBox[1] - view->m_imageBox[0], 200, 1e-6);

    // Two points at one place of the picture: refused, the transform kept.
    const auto kept = view->m_imageTransform;
    Pick(0, 0, 3, 0, 0, 0);
    Pick(0, 0, 3, 100, 100, 1);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Warning");
    EXPECT_EQ(view->m_imageTransform, kept);
    EXPECT_EQ(g.m_imageGeoreferenced, 1);
    seams.messageBox.Clear();

    // "Transform Coordinates" writes the ".grm", then sets the mapping of dialog 331.
    {
        orva::ScriptedDialog<CMappingModel> mapping([](CMappingModel& m) {
            EXPECT_EQ(m.m_mapping, 0);
            m.m_mapping = 2;
            return orva::kDialogOk;
        });
        Command(kTransform);
        EXPECT_EQ(mapping.Runs(), 1);
    }
    EXPECT_EQ(view->m_renderer->m_imageMapping, 2);
    gis::ImageSettings stored;
    ASSERT_TRUE(gis::ReadImageSettingsFile(orva::Widen(maps + "/photo.grm"), stored));
    EXPECT_EQ(stored.georeferenced, 1);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(stored.transform[k], kept[k], 1e-8);

    // The next load takes the placement from the ".grm"; its window gives way to the extent.
    view->m_imageTransform = {0, 0, 1, 0};
    Import(picture);
    EXPECT_EQ(g.m_imageGeoreferenced, 1);
    EXPECT_EQ(g.m_imageTwoPointGeoref, 0);
    EXPECT_EQ(view->m_imageTransform, stored.transform);
    EXPECT_EQ(Window(), Extent());
    EXPECT_NEAR(view->m_imageBox[1] - view->m_imageBox[0], 200, 1e-6);

    // An unwritable ".grm" stops Transform Coordinates before its dialog, and the project save.
    g.m_imageTwoPointGeoref = 1;
    std::filesystem::remove(maps + "/photo.grm");
    ASSERT_TRUE(orva::MakeDirectories(maps + "/photo.grm/inside"));
    const std::string project = orva::Narrow(g.m_projectKey) + ".orva";
    const auto before = std::filesystem::exists(project) ? std::filesystem::last_write_time(project)
                                                         : std::filesystem::file_time_type{};
    {
        orva::ScriptedDialog<CMappingModel> mapping([](CMappingModel&) { return orva::kDialogOk; });
        Command(kTransform);
        EXPECT_EQ(mapping.Runs(), 0);
    }
    Command(kSaveProject);
    const std::wstring failure = L"The \".grm\" file may be write protected or used by other application.\n" +
                                 orva::Widen(maps) + L"/photo.grm: Is a directory";
    EXPECT_EQ(seams.messageBox.Texts(), (std::vector<std::wstring>{failure, failure}));
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA-GUI-File Save Error");
    if (std::filesystem::exists(project)) {
        EXPECT_EQ(std::filesystem::last_write_time(project), before);
    }
}

}
