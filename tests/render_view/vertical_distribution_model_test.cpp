/*
 * Checks how the dialog's model turns a case's levels and mouse clicks into a pixel preview and a
 * final action. The tests drive it as the dialog would: a button arms an action or enables
 * stretching, a click or a preview request changes the levels drawn, and OK fixes the action.
 * Preview levels run from the bed up, so their y values fall as the index rises. The global data
 * holds the levels that a reset goes back to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "datastore/global_data.h"
#include "platform/data_exchange.h"
#include "platform/scripted_seams.h"
#include "render/view/vertical_distribution_model.h"

namespace {

using M = CVerticalDistributionModel;

// Frame 1428 at (10, 20), 100 x 200 pixels: H = 190, the bed near 200 and the surface near 29.
class VerticalDistributionModelTest : public testing::Test {
protected:
    // Builds a new model in place of the last one, so a test can open several in turn. The levels
    // and their count must be in the global data before the model is built on it. E comes back as
    // the exponent and D as the deviation.
    void Open(const std::vector<double>& levels, double E = 0, double D = 0.5, double S = 5)
    {
        g->m_levels = levels;
        g->m_levelCount = static_cast<int>(levels.size());
        model = std::make_unique<M>(g.Get(), E, D, S, 1, nullptr);
        model->Initialise();
        orva::LoadControls(*model, controls);
        model->SetPreviewBox(10, 20, 100, 200);
    }
    std::vector<double> Preview() const { return model->PreviewLevels(); }
    // Layer thicknesses from the bed up, in pixels.
    std::vector<double> Layers() const
    {
        std::vector<double> t;
        const auto& p = model->PreviewLevels();
        for (std::size_t k = 1; k < p.size(); ++k)
            t.push_back(p[k - 1] - p[k]);
        return t;
    }
    std::vector<int> RedLevels() const
    {
        std::vector<int> red;
        for (const M::Line& line : model->PreviewLines())
            if (line.red)
                red.push_back(line.y0);
        return red;
    }

    // Members are destroyed in reverse order, so the model goes before the controls, the global
    // data it was given and the scripted seams. Keep the seams first and the model last.
    orva::ScopedScriptedSeams seams;
    CGlobalDataOwner g;
    orva::ScriptedControls controls;
    std::unique_ptr<M> model;
};

}

TEST_F(VerticalDistributionModelTest, PreviewPlacesTheLevelsBetweenBedAndSurface)
{
    Open({2, 3, 5, 6});
    // The levels span 171 pixels, from 200 to 29. Level 3 lies a quarter of the way up, 42.75
    // pixels, and level 5 three quarters, 128.25 pixels, which in whole pixels gives 157 and 72.
    EXPECT_EQ(Preview(), (std::vector<double>{200, 157, 72, 29}));
    EXPECT_EQ(controls.GetText(M::kLayerCount), L"3");
    EXPECT_EQ(controls.GetText(M::kCriticalAngle), L"30");
    const M::Box& box = model->PreviewBox();
    EXPECT_EQ(box.height, 190);
    // The column and one line per level across the middle 80 % of the box.
    const std::vector<M::Line> lines = model->PreviewLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].x0, 60);
    EXPECT_EQ(lines[0].y0, 29);
    EXPECT_EQ(lines[0].y1, 200);
    EXPECT_EQ(lines[1].x0, 20);
    EXPECT_EQ(lines[1].x1, 100);
    EXPECT_EQ(lines[4].y0, 29);
    EXPECT_TRUE(RedLevels().empty());

    // The surface on the bed (T = 0), or levels not known: evenly spaced, no division.
    Open({5, 5, 5});
    EXPECT_EQ(Preview(), (std::vector<double>{200, 115, 29}));
    // Emptying the vector leaves m_levelCount at 3, so the reset still places three levels and has
    // to space them without heights to read.
    g->m_levels.clear();
    model->OnReset();
    EXPECT_EQ(Preview(), (std::vector<double>{200, 115, 29}));
    Open({7});
    EXPECT_EQ(Preview(), std::vector<double>{200});
    Open({});
    EXPECT_TRUE(Preview().empty());
    EXPECT_TRUE(model->PreviewLines().empty());
    EXPECT_TRUE(model->OnPreview(controls));
}

TEST_F(VerticalDistributionModelTest, PreviewStretchesTheInnerLevelsWithTheWeights)
{
    std::vector<double> even(11);
    for (int k = 0; k < 11; ++k)
        even[static_cast<std::size_t>(k)] = k;
    struct Case {
        int entry;  // "Uniform", "Contract", "Repulse"
        double S;
        const char* shape;
    };
    // Entry 2 thickens the middle and entry 1 thins it; a scale of 0 must cancel both and leave
    // the uniform layers of entry 0.
    for (const Case& c : {Case{0, 5, "even"}, Case{2, 5, "thick middle"}, Case{1, 5, "thin middle"},
                          Case{2, 0, "even"}, Case{1, 0, "even"}}) {
        SCOPED_TRACE(std::string(c.shape) + " entry " + std::to_string(c.entry));
        Open(even, 0, 0.5, c.S);
        const double bed = Preview().front(), surface = Preview().back();
        model->OnAdjust();
        model->OnSelchangeDistribution(c.entry);
        controls.SetText(M::kDeviation, L"0.5");
        controls.SetText(M::kScale, std::to_wstring(c.S));
        ASSERT_TRUE(model->OnPreview(controls));
        EXPECT_EQ(Preview().front(), bed);
        EXPECT_EQ(Preview().back(), surface);
        const std::vector<double> t = Layers();
        const auto thickest = std::max_element(t.begin(), t.end()) - t.begin();
        const auto thinnest = std::min_element(t.begin(), t.end()) - t.begin();
        if (std::string(c.shape) == "even") {
            // Ten layers over 171 pixels are 17.1 pixels each, so the tight tolerance requires the
            // stretched levels to stay unrounded.
            for (double v : t)
                EXPECT_NEAR(v, (bed - surface) / 10, 1e-9);
        } else if (std::string(c.shape) == "thick middle") {
            // Layers count from the bed, so 4 and 5 are the two around the middle, and either may
            // come out larger by rounding. Layer 9 lies under the surface.
            EXPECT_TRUE(thickest == 4 || thickest == 5) << thickest;
            EXPECT_GT(t[4], 3 * t[9]);
        } else {
            EXPECT_TRUE(thinnest == 4 || thinnest == 5) << thinnest;
            EXPECT_LT(t[4], t[9] / 3);
        }
    }
}

TEST_F(VerticalDistributionModelTest, RefusedValuesKeepThePreview)
{
    Open({0, 1, 2, 3});
    model->OnAdjust();
    const std::vector<double> before = Preview();
    controls.SetText(M::kDeviation, L"1.5");
    EXPECT_FALSE(model->OnPreview(controls));
    EXPECT_EQ(seams.messageBox.Texts(), std::vector<std::wstring>{orva::NumberRangeMessage(0, 1)});
    EXPECT_EQ(Preview(), before);
    // The deviation is put back in range first, so that the next refusal comes from the angle of
    // 95. A refused OK leaves the model usable: it accepts 45 afterwards.
    controls.SetText(M::kDeviation, L"0.5");
    controls.SetText(M::kCriticalAngle, L"95");
    EXPECT_FALSE(model->OnOK(controls));
    controls.SetText(M::kCriticalAngle, L"45");
    EXPECT_TRUE(model->OnOK(controls));
    EXPECT_EQ(model->Action(), M::kAdjustAction);
    EXPECT_DOUBLE_EQ(model->CriticalAngle(), 45);
}

TEST_F(VerticalDistributionModelTest, AddPicksTheGapOfTheClick)
{
    // The fraction is measured upwards from the gap's lower level. A click at 100 falls in gap 1,
    // from 157 to 72, and gives (157 - 100) / 85. A click at 72 borders gaps 1 and 2, and gap 2
    // wins with fraction 0. The surface at 29 has no gap above it, so it gives gap 2 with fraction
    // 1.
    struct Case {
        int y;
        int gap;
        double fraction;
    };
    // A click on a level picks the gap above it; the last gap holding the click wins.
    for (const Case& c : {Case{100, 1, 57.0 / 85}, Case{72, 2, 0.0}, Case{157, 1, 0.0}, Case{200, 0, 0.0},
                          Case{29, 2, 1.0}, Case{180, 0, 20.0 / 43}}) {
        SCOPED_TRACE(c.y);
        Open({2, 3, 5, 6});
        model->OnAddSurface();
        EXPECT_TRUE(model->Armed());
        EXPECT_TRUE(model->ButtonChecked(M::kAddSurface));
        ASSERT_TRUE(model->OnLButtonDown(c.y));
        EXPECT_EQ(model->PickedIndex(), c.gap);
        EXPECT_DOUBLE_EQ(model->Fraction(), c.fraction);
        ASSERT_EQ(Preview().size(), 5u);
        EXPECT_EQ(Preview()[static_cast<std::size_t>(c.gap + 1)], c.y);
        EXPECT_EQ(RedLevels(), std::vector<int>{c.y});
        EXPECT_FALSE(model->Armed());
        EXPECT_FALSE(model->ButtonEnabled(M::kAddSurface));
        EXPECT_FALSE(model->ButtonChecked(M::kAddSurface));
        EXPECT_FALSE(model->OnLButtonDown(c.y)) << "one surface per arming";
    }
    // Outside every gap: nothing, still armed.
    Open({2, 3, 5, 6});
    EXPECT_FALSE(model->OnLButtonDown(100)) << "not armed yet";
    model->OnAddSurface();
    EXPECT_FALSE(model->OnLButtonDown(201));
    EXPECT_FALSE(model->OnLButtonDown(10));
    EXPECT_TRUE(model->Armed());
    EXPECT_EQ(model->PickedIndex(), -1);
}

TEST_F(VerticalDistributionModelTest, DeletePicksTheNearestInnerLevel)
{
    // Levels at 200, 157, 115, 72, 29.
    struct Case {
        int y;
        int level;  // -1: ignored
    };
    // 136 is 21 pixels from both 157 and 115, and the tie goes to the level nearer the bed. 190 is
    // nearest the bed and 40 nearest the surface, so those clicks pick nothing instead of moving
    // on to an inner level.
    for (const Case& c : {Case{150, 1}, Case{136, 1}, Case{120, 2}, Case{80, 3}, Case{190, -1}, Case{40, -1},
                          Case{250, -1}}) {
        SCOPED_TRACE(c.y);
        Open({0, 1, 2, 3, 4});
        model->OnDeleteSurface();
        EXPECT_EQ(model->CursorId(), M::kCursorDelete);
        if (c.level < 0) {
            EXPECT_FALSE(model->OnLButtonDown(c.y));
            EXPECT_TRUE(model->Armed()) << "the bed and the surface stay";
            EXPECT_EQ(Preview().size(), 5u);
            continue;
        }
        const std::vector<double> before = Preview();
        ASSERT_TRUE(model->OnLButtonDown(c.y));
        const auto at = [&](int k) { return before[static_cast<std::size_t>(k)]; };
        EXPECT_EQ(model->PickedIndex(), c.level);
        // The fraction tells where the deleted level lay between its neighbours, measured up from
        // the lower one: for level 1, (157 - 200) / (115 - 200) = 43 / 85. Both differences are
        // negative, so the result is positive.
        EXPECT_DOUBLE_EQ(model->Fraction(), (at(c.level) - at(c.level - 1)) / (at(c.level + 1) - at(c.level - 1)));
        std::vector<double> after = before;
        after.erase(after.begin() + c.level);
        EXPECT_EQ(Preview(), after);
        EXPECT_EQ(RedLevels(), (std::vector<int>{int(after[std::size_t(c.level)]), int(after[std::size_t(c.level - 1)])}));
        EXPECT_FALSE(model->ButtonEnabled(M::kDeleteSurface));
        EXPECT_TRUE(model->ButtonEnabled(M::kAddSurface));
    }
}

TEST_F(VerticalDistributionModelTest, OkCarriesOnlyAPickedSurfaceAndResetDropsIt)
{
    Open({0, 1, 2, 3, 4});
    EXPECT_FALSE(model->OnOK(controls)) << "no action chosen yet";
    EXPECT_EQ(model->Mode(), M::kAddMode);
    EXPECT_FALSE(model->StretchingEnabled());
    EXPECT_EQ(model->CursorId(), M::kCursorAdd);

    // OK after "Add Surface" without a click ends with no action.
    model->OnAddSurface();
    EXPECT_TRUE(model->OnOK(controls));
    EXPECT_EQ(model->Action(), M::kNoAction);
    EXPECT_TRUE(Preview().empty());

    // A pick undone by "Reset" is not carried out.
    Open({0, 1, 2, 3, 4});
    model->OnAddSurface();
    ASSERT_TRUE(model->OnLButtonDown(100));
    model->OnReset();
    EXPECT_EQ(Preview().size(), 5u);
    EXPECT_TRUE(model->ButtonEnabled(M::kAddSurface));
    EXPECT_EQ(model->PickedIndex(), -1);
    EXPECT_TRUE(model->OnOK(controls));
    EXPECT_EQ(model->Action(), M::kNoAction);

    // Another action after a pick starts again from the case's levels.
    Open({0, 1, 2, 3, 4});
    model->OnAddSurface();
    ASSERT_TRUE(model->OnLButtonDown(100));
    model->OnDeleteSurface();
    EXPECT_EQ(Preview().size(), 5u);
    EXPECT_EQ(model->PickedIndex(), -1);
    // The delete action dropped the level added at 100, so 72 is index 3 again; with the added
    // level still in place it would be 4.
    ASSERT_TRUE(model->OnLButtonDown(72));
    EXPECT_EQ(model->PickedIndex(), 3);
    EXPECT_TRUE(model->OnOK(controls));
    EXPECT_EQ(model->Action(), M::kDeleteAction);
    EXPECT_EQ(model->Mode(), M::kDeleteAction);
    EXPECT_EQ(g->m_levels, (std::vector<double>{0, 1, 2, 3, 4})) << "the command changes the levels";

    // Adjust enables the stretching, "Create New Vertical Profile..." ends with action 3.
    Open({0, 1, 2, 3, 4}, 1, 0.2, 3);
    EXPECT_EQ(model->DistributionSelection(), 2);
    model->OnAdjust();
    EXPECT_TRUE(model->StretchingEnabled());
    EXPECT_TRUE(model->ButtonChecked(M::kAdjust));
    EXPECT_EQ(model->CursorId(), M::kCursorArrow);
    EXPECT_FALSE(model->OnLButtonDown(100));
    EXPECT_TRUE(model->OnCreateNewProfile(controls));
    EXPECT_EQ(model->Action(), M::kNewProfileAction);
    EXPECT_DOUBLE_EQ(model->Deviation(), 0.2);
    EXPECT_FALSE(model->OnSetBedStartingLevel(controls)) << "nothing without a case data manager";
}

TEST_F(VerticalDistributionModelTest, DistributionEntriesMapToTheExponent)
{
    for (auto [E, entry] : {std::pair{0.0, 0}, {-1.0, 1}, {1.0, 2}, {2.0, -1}}) {
        Open({0, 1}, E);
        EXPECT_EQ(model->DistributionSelection(), entry) << E;
        EXPECT_EQ(model->Exponent(), static_cast<int>(E));
    }
    // The model left by the loop has exponent 2, which matches none of the entries, so -1 shows
    // that the selection took effect. Entry 5 does not exist and must leave the exponent
    // unchanged.
    model->OnSelchangeDistribution(1);
    EXPECT_EQ(model->Exponent(), -1);
    model->OnSelchangeDistribution(5);
    EXPECT_EQ(model->Exponent(), -1);
}
