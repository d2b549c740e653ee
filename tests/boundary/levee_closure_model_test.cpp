// The "Sand Bag Inventory" dialog without its window: defaults, the range of the density,
// creating and checking out bag types, the shape rule and the preview geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "boundary/levee_closure_model.h"
#include "boundary/sandbag_set.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "tests/support/temp_folder.h"

namespace {

using Model = CLeveeClosureModel;

// Each test starts with a new folder, recorded message boxes, empty controls and an inventory
// without entries, so nothing carries over between tests.
class LeveeClosureModelTest : public testing::Test {
protected:
    // Names the inventory file without creating it; tests that need it absent rely on that.
    std::wstring Path() const { return orva::Widen(folder / "proj.sbag_inv"); }
    // Fills the controls and leaves the model alone: the values reach it through FetchControls,
    // which may refuse them.
    void Enter(double length, double width, double height, double density, int countI = 1, int countJ = 1,
               int layers = 1, int angle = 0)
    {
        controls.SetText(Model::kLength, orva::ExchangeText(length));
        controls.SetText(Model::kWidth, orva::ExchangeText(width));
        controls.SetText(Model::kHeight, orva::ExchangeText(height));
        controls.SetText(Model::kDensity, orva::ExchangeText(density));
        controls.SetText(Model::kCountI, orva::ExchangeText(countI));
        controls.SetText(Model::kCountJ, orva::ExchangeText(countJ));
        controls.SetText(Model::kLayers, orva::ExchangeText(layers));
        controls.SetText(Model::kAngle, orva::ExchangeText(angle));
    }

    orva::test::TempFolder folder;
    orva::ScopedScriptedSeams seams;
    orva::ScriptedControls controls;
    CSandbagSet inventory;
};

}

TEST_F(LeveeClosureModelTest, OpensWithTheDefaultsAndTheirValuesPassTheirOwnRange)
{
    Model model(0);
    model.Open(inventory, Path());
    // No file exists yet, and opening is then no error: the inventory stays empty and the model
    // keeps its defaults.
    EXPECT_EQ(inventory.Count(), 0);
    EXPECT_TRUE(Model::EntryNames(inventory).empty());
    orva::LoadControls(model, controls);
    EXPECT_EQ(controls.GetText(Model::kAngle), L"0");
    EXPECT_EQ(controls.GetText(Model::kCountI), L"1");
    EXPECT_EQ(controls.GetText(Model::kLength), L"0.5");
    EXPECT_EQ(controls.GetText(Model::kDensity), L"1000");
    // Angle 0 stands at slider position 90, not at the slider's zero.
    EXPECT_EQ(model.SliderPosition(), 90);
    // Read back unchanged, W included.
    controls.SetText(Model::kWidth, L"0.75");
    EXPECT_TRUE(orva::FetchControls(model, controls));
    EXPECT_DOUBLE_EQ(model.m_width, 0.75);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

TEST_F(LeveeClosureModelTest, ADensityOutOfRangeStoresNothing)
{
    Model model(0);
    // The range is 1000 to 3000 with both ends allowed: 999 and 3000.5 fall just outside, while
    // the default 1000 and the 3000 entered below pass.
    for (double density : {999.0, 3000.5, 0.5}) {
        SCOPED_TRACE(density);
        // Cleared each round, so that the count of one message below belongs to this density
        // alone.
        seams.messageBox.Clear();
        Enter(2.0, 0.3, 0.4, density, 2, 3, 4, 10);
        EXPECT_FALSE(orva::FetchControls(model, controls));
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(controls.FocusedControl(), Model::kDensity);
        // The counts and sizes entered were valid, yet the model still has its defaults: one bad
        // field keeps the whole set of values out, not just the density.
        EXPECT_EQ(model.m_countI, 1);
        EXPECT_DOUBLE_EQ(model.m_width, 0.5);
        EXPECT_DOUBLE_EQ(model.m_density, 1000.0);
    }
    Enter(2.0, 0.3, 0.4, 3000.0, 2, 3, 4, 10);
    EXPECT_TRUE(orva::FetchControls(model, controls));
    EXPECT_EQ(model.m_countJ, 3);
    EXPECT_EQ(model.m_angle, 10);
    EXPECT_DOUBLE_EQ(model.m_width, 0.3);
}

TEST_F(LeveeClosureModelTest, CreatesTwoTypesAndChecksOutTheSecond)
{
    Model model(0);
    model.Open(inventory, Path());
    Enter(1.0, 0.5, 0.25, 1200.0, 1, 2, 1, -30);
    ASSERT_TRUE(orva::FetchControls(model, controls));
    model.CreateNew(inventory);
    Enter(0.8, 0.4, 0.2, 1800.0, 3, 1, 2, 45);
    ASSERT_TRUE(orva::FetchControls(model, controls));
    // Set on the model directly, as Enter fills no control for the shape. It has to come after the
    // fetch and before CreateNew, which takes the model's values.
    model.m_shape = 1;
    model.CreateNew(inventory);
    EXPECT_EQ(Model::EntryNames(inventory), (std::vector<std::wstring>{L"Bag-1", L"Bag-2"}));
    // CreateNew selects the entry it has just made, so the edit and the check-out below go to
    // index 1, Bag-2.
    EXPECT_EQ(model.m_selected, 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "proj.sbag_inv")) << "created, not written";

    // Replaces the 2 layers entered above; the file must show 5, which proves that CheckOut copies
    // the model into the selected entry before writing.
    model.m_layers = 5;  // an edit after creating, kept by "Check Out"
    std::wstring error;
    ASSERT_TRUE(model.CheckOut(inventory, Path(), error));
    EXPECT_TRUE(error.empty());
    // Read into a second set, so the checks see what the file holds and not what is still in
    // memory.
    CSandbagSet back;
    ASSERT_TRUE(back.ReadFile(Path()));
    ASSERT_EQ(back.Count(), 2);
    EXPECT_DOUBLE_EQ(back.At(0)->m_length, 1.0);
    EXPECT_EQ(back.At(0)->m_angle, -30);
    EXPECT_EQ(back.At(1)->m_countI, 3);
    EXPECT_EQ(back.At(1)->m_layers, 5);
    EXPECT_EQ(back.At(1)->m_shape, 1);
    // Bag-2 was entered as 0.8 x 0.4 x 0.2; with shape 1 the length and the height both become the
    // width, 0.4.
    EXPECT_DOUBLE_EQ(back.At(1)->m_length, 0.4) << "a cube takes its width for every size";
    EXPECT_DOUBLE_EQ(back.At(1)->m_height, 0.4);
    EXPECT_DOUBLE_EQ(back.At(1)->m_density, 1800.0);

    // Another dialog on the same file shows the selected entry.
    CSandbagSet again;
    // The constructor's argument is the index of the selected entry, and Open loads that entry
    // into the model: index 1 brings back the 3 of Bag-2.
    Model reopened(1);
    reopened.Open(again, Path());
    EXPECT_EQ(again.Count(), 2);
    EXPECT_EQ(reopened.m_countI, 3);
    reopened.SelectEntry(again, 0);
    EXPECT_EQ(reopened.m_angle, -30);
}

TEST_F(LeveeClosureModelTest, CheckOutRefusesASelectionWithoutAnEntry)
{
    Model model(0);
    std::wstring error;
    // Selection 0 is also invalid while the inventory is empty; the user gets one message and no
    // file is written.
    EXPECT_FALSE(model.CheckOut(inventory, Path(), error));
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    model.CreateNew(inventory);
    // One entry exists, so index 4 lies past the end.
    model.m_selected = 4;
    EXPECT_FALSE(model.CheckOut(inventory, Path(), error));
    EXPECT_FALSE(std::filesystem::exists(folder / "proj.sbag_inv"));
    // A file that cannot be written: checked out all the same, the path and the reason named.
    std::filesystem::create_directory(folder / "proj.sbag_inv");
    // The directory made under the file's own name makes the write fail whatever the account's
    // permissions are. The return value tells whether the entry was checked out, and the failed
    // write is reported through error alone.
    model.m_selected = 0;
    EXPECT_TRUE(model.CheckOut(inventory, Path(), error));
    EXPECT_EQ(error, Path() + L": Is a directory");
}

TEST_F(LeveeClosureModelTest, CubesAndSpheresTakeTheirWidthForEverySize)
{
    // Shape 0 keeps its three separate sizes; shapes 1 and 2 replace length 2.0 and height 0.4 by
    // the width 0.3.
    const struct {
        int shape;
        double length, height;
    } cases[] = {{0, 2.0, 0.4}, {1, 0.3, 0.3}, {2, 0.3, 0.3}};
    for (const auto& c : cases) {
        Model model(0);
        model.m_length = 2.0;
        model.m_height = 0.4;
        model.m_width = 0.3;
        model.m_shape = c.shape;
        model.ApplyShapeRule();
        EXPECT_DOUBLE_EQ(model.m_length, c.length) << c.shape;
        EXPECT_DOUBLE_EQ(model.m_height, c.height) << c.shape;
    }
}

TEST(SandbagPreviewGeometry, GridCirclesAxesAndTurnedLabels)
{
    EXPECT_EQ(PreviewRectFromMarker(25, 20, 200, 100).left, 20);
    EXPECT_EQ(PreviewRectFromMarker(25, 20, 200, 100).top, 0);
    EXPECT_EQ(PreviewRectFromMarker(25, 21, 200, 101).height, 95);

    const SandbagPreviewRect frame{0, 0, 200, 100};  // centre (110, 50)
    CLeveeClosureModel model(0);
    model.m_length = model.m_width = 1.0;
    model.m_countI = 2;
    model.m_countJ = 3;

    // The grid is 120 wide and 60 high about the centre (110, 50), so it runs from 50 to 170 and
    // from 20 to 80. Jmax 3 divides the width into steps of 40, which puts the second line across
    // at 90.
    SandbagPreview p = ComputeSandbagPreview(frame, model);
    ASSERT_EQ(p.bagLines.size(), 4u + 3u);  // Jmax + 1 across, Imax + 1 along
    EXPECT_DOUBLE_EQ(p.bagLines[0].x1, 50.0);  // u = -0.3 w
    EXPECT_DOUBLE_EQ(p.bagLines[0].y1, 20.0);  // v = -0.3 h a
    EXPECT_DOUBLE_EQ(p.bagLines[0].y2, 80.0);
    EXPECT_DOUBLE_EQ(p.bagLines[1].x1, 90.0);
    ASSERT_EQ(p.axes.size(), 2u);
    EXPECT_DOUBLE_EQ(p.axes[0].x1, 110.0);
    EXPECT_DOUBLE_EQ(p.axes[1].y1, 50.0);
    ASSERT_EQ(p.labels.size(), 2u);
    EXPECT_EQ(p.labels[0].text, L"L x Jmax");
    // The length label stands 20 below the grid's lower edge at 80; the width label stands at the
    // left edge, x = 50, turned by 90 degrees.
    EXPECT_DOUBLE_EQ(p.labels[0].y, 50.0 + 30.0 + 20.0);
    EXPECT_EQ(p.labels[1].text, L"W x Imax");
    EXPECT_DOUBLE_EQ(p.labels[1].x, 50.0);
    EXPECT_DOUBLE_EQ(p.labels[1].degrees, 90.0);

    // At -90 degrees the grid turns a quarter clockwise on the screen (y grows downwards):
    // the first line across, at u = -0.3 w, lies at the top.
    model.m_angle = -90;
    p = ComputeSandbagPreview(frame, model);
    // The line lands at y = -10, outside the frame: the geometry is not clipped. The turned
    // coordinates are compared with a tolerance, as they are not exact.
    EXPECT_NEAR(p.bagLines[0].y1, 50.0 - 60.0, 1e-4);
    // The grid's half height of 30 turns with the angle, giving x = 80; the further 20 that moved
    // the label down at angle 0 does not show up in x.
    EXPECT_NEAR(p.labels[0].x, 110.0 - 30.0, 1e-4);
    EXPECT_DOUBLE_EQ(p.labels[0].degrees, -90.0);
    model.m_angle = 90;
    p = ComputeSandbagPreview(frame, model);
    EXPECT_NEAR(p.bagLines[0].y1, 50.0 + 60.0, 1e-4);

    // Spheres: Jmax x Imax circles of 20 chords around their cell centres.
    model.m_angle = 0;
    model.m_shape = 2;
    p = ComputeSandbagPreview(frame, model);
    ASSERT_EQ(p.bagLines.size(), 3u * 2u * 20u);
    // Half of a cell's width of 120 / 3 = 40, that is 20. The cells are 60 / 2 = 30 high, so with
    // these numbers neighbouring circles overlap in height.
    const double radius = 0.3 * 200 / 3;
    EXPECT_NEAR(p.bagLines[0].x1, 50.0 + 20.0 + radius, 1e-9);  // first cell's centre (70, 35)
    EXPECT_NEAR(p.bagLines[0].y1, 35.0, 1e-9);
    // The chords of one circle follow each other in the list, so index 7 still belongs to the
    // first cell; its end point must lie on the circle too.
    EXPECT_NEAR(std::hypot(p.bagLines[7].x2 - 70.0, p.bagLines[7].y2 - 35.0), radius, 1e-9);
}
