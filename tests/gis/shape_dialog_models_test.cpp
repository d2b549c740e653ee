// The models of the shapefile dialogs without their windows: the loader's folder listing
// and its OK, the exporter's variables by loaded results, the list buttons both share, and
// the layer settings with their colour chooser and range check.
#include <gtest/gtest.h>

#include "datastore/global_data.h"
#include "gis/shape_exporter_model.h"
#include "gis/shape_file_loader_model.h"
#include "gis/shape_settings_model.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "tests/support/temp_folder.h"

namespace {

using Names = std::vector<std::wstring>;

// Follows the load list through the buttons to OK. The fixture mixes the case of the extension,
// which must not matter, with names that only contain or resemble ".shp", which must be left out.
TEST(ShapeFileLoaderModel, ListsTheFolderAndAppendsTheChosenFiles)
{
    orva::test::TempFolder folder;
    for (const char* name : {"rivers.shp", "Bridges.SHP", "wells.Shp", "notes.shp.txt", "roads.shx"})
        folder.WriteFile(name, "");
    folder.WriteFile("sub.shp/inner.shp", "");  // a folder is no shapefile
    CGlobalData global;
    // A path already present shows that OK appends to the global list instead of replacing it.
    global.AddShapeFile(L"/old/layer");
    CShapeFileLoaderModel model(orva::Widen(folder.Path()), global, L"rivers.shp");
    EXPECT_EQ(model.FoundNames(), (Names{L"Bridges.SHP", L"rivers.shp", L"wells.Shp"}));

    orva::ScriptedControls c;
    model.OnInitDialog(c);
    EXPECT_EQ(c.Items(CShapeFileLoaderModel::kFound), model.FoundNames());
    // Only the file the user picked is to be loaded; its neighbours wait to be added.
    EXPECT_EQ(c.Items(CShapeFileLoaderModel::kToLoad), (Names{L"rivers.shp"}));
    EXPECT_EQ(c.GetState(CShapeFileLoaderModel::kFound), 0);
    EXPECT_EQ(c.GetState(CShapeFileLoaderModel::kToLoad), -1);
    model.OnAddAll(c);
    EXPECT_EQ(model.ToLoad(), (Names{L"rivers.shp", L"Bridges.SHP", L"wells.Shp"}));

    // Index 1 of the load list is "Bridges.SHP", since the picked file stays first and OnAddAll
    // put the others behind it.
    c.SetState(CShapeFileLoaderModel::kToLoad, 1);
    model.OnRemove(c);  // "X"
    EXPECT_EQ(model.ToLoad(), (Names{L"rivers.shp", L"wells.Shp"}));
    // Removing clears the selection, so a second press must leave the list alone instead of
    // dropping the entry that moved up.
    model.OnRemove(c);  // nothing selected any more
    EXPECT_EQ(model.ToLoad().size(), 2u);
    model.OnAdd(c);     // ">>" with "Bridges.SHP" selected: added at the end
    model.OnAdd(c);     // ... once
    EXPECT_EQ(model.ToLoad(), (Names{L"rivers.shp", L"wells.Shp", L"Bridges.SHP"}));
    model.OnRemoveAll(c);
    EXPECT_TRUE(c.Items(CShapeFileLoaderModel::kToLoad).empty());
    // Index 2 of the found list is "wells.Shp". Adding it first makes the final order differ from
    // the folder's, so the later checks can tell list order from listing order.
    c.SetState(CShapeFileLoaderModel::kFound, 2);
    model.OnAdd(c);
    model.OnAddAll(c);  // the others after it, no second "wells.Shp"
    EXPECT_EQ(c.Items(CShapeFileLoaderModel::kToLoad), (Names{L"wells.Shp", L"Bridges.SHP", L"rivers.shp"}));

    // OK joins folder, slash and name without its extension, whatever its case. The count covers
    // old and new entries: 1 + 3 = 4.
    model.OnOK();
    const std::wstring base = orva::Widen(folder.Path()) + L"/";
    EXPECT_EQ(global.m_shapeFileCount, 4);
    EXPECT_EQ(global.m_shapeFilePaths,
              (Names{L"/old/layer", base + L"wells", base + L"Bridges", base + L"rivers"}));
}

// The picked name is passed in but the folder does not list it, so it must not reach the load
// list. The buttons and OK then have nothing to work on and leave the global count at 0.
TEST(ShapeFileLoaderModel, AnEmptyOrMissingFolderOffersNothing)
{
    CGlobalData global;
    CShapeFileLoaderModel model(L"/no/such/folder", global, L"rivers.shp");
    orva::ScriptedControls c;
    model.OnInitDialog(c);
    EXPECT_TRUE(model.ToLoad().empty());
    model.OnAdd(c);
    model.OnAddAll(c);
    model.OnOK();
    EXPECT_TRUE(model.ToLoad().empty());
    EXPECT_EQ(global.m_shapeFileCount, 0);
}

// The offered names depend on which results are loaded. The first value of R switches the flow
// names on, the second the sediment names, and the last selects the sediment transport columns.
TEST(ShapeExporterModel, VariablesOfTheLoadedResults)
{
    using R = CShapeExporterModel::Results;
    const Names flow = {L"Water Surface", L"Water Depth", L"Velocity Magnitude", L"Total Specific Discharge",
                        L"Total Shear Stress", L"Eddy Viscosity", L"Froude Number"};
    const Names flood = {L"Water Surface", L"Water Depth", L"Velocity Magnitude", L"Peak Water Depth",
                         L"Peak Velocity", L"Peak Point Discharge", L"Arrival Time"};
    EXPECT_TRUE(CShapeExporterModel::OfferedNames(R{}).empty());
    EXPECT_EQ(CShapeExporterModel::OfferedNames(R{1, 0, 0, 0, 0, 0}), flow);
    // First values 2 and 3, paired here with a fifth value of 3 and 4, give the flood list, which
    // has peaks and arrival time in place of stresses, viscosity and Froude number.
    EXPECT_EQ(CShapeExporterModel::OfferedNames(R{2, 0, 0, 0, 3, 0}), flood);
    EXPECT_EQ(CShapeExporterModel::OfferedNames(R{3, 0, 0, 0, 4, 0}), flood);
    const Names bed = {L"Bed Elevation", L"Bed Change", L"D50 Distribution"};
    auto sediment = [&](int mode) { return CShapeExporterModel::OfferedNames(R{0, 1, 0, 0, 0, mode}); };
    EXPECT_EQ(sediment(0), bed);
    EXPECT_EQ(sediment(1), (Names{bed[0], bed[1], bed[2], L"Bed Load Transport Rate"}));
    EXPECT_EQ(sediment(2), (Names{bed[0], bed[1], bed[2], L"Suspended Load Concentration"}));
    EXPECT_EQ(sediment(3),
              (Names{bed[0], bed[1], bed[2], L"Suspended Load Concentration", L"Bed Load Transport Rate"}));
    // Modes 4 and 5 offer the same names as 1 and 2.
    EXPECT_EQ(sediment(4), sediment(1));
    EXPECT_EQ(sediment(5), sediment(2));
    const Names all = CShapeExporterModel::OfferedNames(R{1, 1, 1, 1, 0, 0});
    // The groups follow each other: 7 flow names at 0 to 6, 3 bed names at 7 to 9, then 8 at 10 to
    // 17 and 6 at 18 to 23. The assertion stops the test before the fixed indexes below could run
    // past a shorter list.
    ASSERT_EQ(all.size(), flow.size() + bed.size() + 8 + 6);
    EXPECT_EQ(all[10], L"Ammonia Nitrogen (NH3)");
    EXPECT_EQ(all[17], L"Organic Phosphorus (OP)");
    EXPECT_EQ(all[18], L"Concentration in mg/l (water)");
    EXPECT_EQ(all.back(), L"Particulate Fraction (bed)");
}

TEST(ShapeExporterModel, BothListsStartFullAndOkKeepsTheListOrder)
{
    CShapeExporterModel model({1, 0, 0, 0, 0, 0});
    orva::ScriptedControls c;
    model.OnInitDialog(c);
    EXPECT_EQ(c.Items(CShapeExporterModel::kAvailable), c.Items(CShapeExporterModel::kToExport));
    EXPECT_EQ(c.GetState(CShapeExporterModel::kAvailable), 0);
    EXPECT_EQ(c.GetState(CShapeExporterModel::kToExport), 0);
    model.OnRemoveAll(c);
    // The second 6 is a duplicate and adds nothing, so the export list becomes Froude Number,
    // Water Depth, Water Surface. Removing index 1 then drops Water Depth, and OK keeps the
    // remaining two in the order they were added.
    for (int k : {6, 1, 6, 0}) {
        c.SetState(CShapeExporterModel::kAvailable, k);
        model.OnAdd(c);
    }
    c.SetState(CShapeExporterModel::kToExport, 1);
    model.OnRemove(c);
    model.OnOK();
    EXPECT_EQ(model.m_chosen, (Names{L"Froude Number", L"Water Surface"}));
    EXPECT_EQ(model.m_chosenCount, 2);
}

// Goes from the shape's attributes to the controls, through the colour chooser, and back through
// OK into the style. The three colours differ so that a mix-up between point, line and fill would
// show.
TEST(ShapeSettingsModel, StartsFromTheShapeAndChecksItsValues)
{
    orva::ScopedScriptedSeams seams;
    CSHPObject shape;
    shape.m_pointColour = 0x010203;
    shape.m_lineColour = 0x040506;
    shape.m_fillColour = 0x070809;
    shape.m_filled = 0;
    shape.m_lineWidth = 10;
    shape.m_pointScale = 2.5;
    CShapeSettingsModel model(shape, L"rivers");
    EXPECT_EQ(model.Title(), L"Settings for rivers");
    orva::ScriptedControls c;
    orva::LoadControls(model, c);
    EXPECT_EQ(c.GetText(CShapeSettingsModel::kLineWidth), L"10");
    EXPECT_EQ(c.GetText(CShapeSettingsModel::kPointScale), L"2.5");
    EXPECT_EQ(c.GetState(CShapeSettingsModel::kFilled), 0);
    EXPECT_EQ(c.GetState(CShapeSettingsModel::kPullToTop), 0);

    // The chooser starts on the current colour; Cancel keeps it.
    seams.colourChooser.QueueColour(0x00FF00);
    // An empty answer plays the part of Cancel. Answers are used in the order queued, so the line
    // colour takes the green and the fill gets the cancel.
    seams.colourChooser.QueueColour(std::nullopt);
    EXPECT_TRUE(model.OnSetColour(CShapeSettingsModel::kLine));
    EXPECT_FALSE(model.OnSetColour(CShapeSettingsModel::kFill));
    EXPECT_EQ(seams.colourChooser.Initials(), (std::vector<int>{0x040506, 0x070809}));
    EXPECT_EQ(model.ColourOf(CShapeSettingsModel::kLine), 0x00FF00);
    EXPECT_EQ(model.ColourOf(CShapeSettingsModel::kFill), 0x070809);
    EXPECT_EQ(model.ColourOf(CShapeSettingsModel::kPoint), 0x010203);

    // One value just under the lower limit, one too large and one that is no number. Each must
    // give a single message, keep the dialog open and move the focus to the faulty field.
    for (const wchar_t* refused : {L"0.00009", L"10.5", L"x"}) {
        c.SetText(CShapeSettingsModel::kPointScale, refused);
        // Without clearing, the calls of earlier passes would add up and the count of 1 would fail
        // from the second value on.
        seams.messageBox.Clear();
        EXPECT_FALSE(model.OnOK(c)) << refused;
        EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(c.FocusedControl(), CShapeSettingsModel::kPointScale);
    }
    // The lower limit itself is accepted, so the range includes 0.0001.
    c.SetText(CShapeSettingsModel::kPointScale, L"0.0001");
    c.SetText(CShapeSettingsModel::kLineWidth, L"4");
    c.SetState(CShapeSettingsModel::kFilled, 1);
    c.SetState(CShapeSettingsModel::kPullToTop, 1);
    ASSERT_TRUE(model.OnOK(c));
    EXPECT_EQ(model.m_style.pointScale, 0.0001);
    EXPECT_EQ(model.m_style.lineWidth, 4);
    EXPECT_EQ(model.m_style.filled, 1);
    // Pulling to the top is kept beside the style, not in it.
    EXPECT_EQ(model.m_pullToTop, 1);
}

}
