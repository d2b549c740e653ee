// The background image's dialog models without their windows: the steps of dialog 181
// with the scaling step's range check, the reference-point dialog 182 and the mapping
// dialog 331.
#include <gtest/gtest.h>

#include "gis/image_dialog_models.h"
#include "platform/data_exchange.h"
#include "platform/scripted_seams.h"

namespace {

// A refused OK must leave every member as it was, while the typed texts stay in the controls for
// the next attempt.
TEST(Trans2DModel, ShowsTheStepsAndRefusesAScalingStepOutside0To49)
{
    orva::ScopedScriptedSeams seams;
    CTrans2DModel model(0.1, 1.0, 10.0);
    orva::ScriptedControls c;
    orva::LoadControls(model, c);
    EXPECT_EQ(c.GetText(CTrans2DModel::kScalingStep), L"0.1");
    EXPECT_EQ(c.GetText(CTrans2DModel::kRotateStep), L"1");
    EXPECT_EQ(c.GetText(CTrans2DModel::kTranslationStep), L"10");

    c.SetText(CTrans2DModel::kScalingStep, L"50");
    // Typed together with the bad scaling step, so the later check on m_rotateStep shows that the
    // refusal comes before any value is stored. The text stays in the control, which is why the
    // second OnOK yields 5.0 without typing it again.
    c.SetText(CTrans2DModel::kRotateStep, L"5");
    EXPECT_FALSE(model.OnOK(c));
    EXPECT_EQ(c.FocusedControl(), CTrans2DModel::kScalingStep);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, orva::NumberRangeMessage(0, 49));
    EXPECT_EQ(model.m_rotateStep, 1.0);  // nothing stored

    c.SetText(CTrans2DModel::kScalingStep, L"2.5");
    // A negative translation step passes: the 0 to 49 limit applies to the scaling step and not to
    // this one.
    c.SetText(CTrans2DModel::kTranslationStep, L"-25");
    EXPECT_TRUE(model.OnOK(c));
    EXPECT_EQ(model.m_scalingStep, 2.5);
    EXPECT_EQ(model.m_rotateStep, 5.0);
    EXPECT_EQ(model.m_translationStep, -25.0);
}

TEST(TransformImgModel, NamesThePointAndKeepsTheCornerAndWorldPoint)
{
    // The index changes the label alone; the corner list and the initial values are the same for
    // both points.
    for (int index : {0, 1}) {
        CTransformImgModel model(index);
        orva::ScriptedControls c;
        model.OnInitDialog(c);
        EXPECT_EQ(c.Items(CTransformImgModel::kCorner),
                  (std::vector<std::wstring>{L"Any place", L"Left Top", L"Right Bottom", L"Left Bottom", L"Right Top"}));
        EXPECT_EQ(c.GetState(CTransformImgModel::kCorner), 0);
        EXPECT_EQ(c.GetText(CTransformImgModel::kPointLabel),
                  index == 0 ? L"First Reference Point" : L"Second Reference Point");
        EXPECT_EQ(c.GetText(CTransformImgModel::kWorldX), L"0");
        // Setting the state does not run the handler here, so the test calls OnSelchangeCorner
        // itself, as the window would on a selection change. Entry 3 is "Left Bottom".
        c.SetState(CTransformImgModel::kCorner, 3);
        model.OnSelchangeCorner(c);
        c.SetText(CTransformImgModel::kWorldX, L"512345.25");
        c.SetText(CTransformImgModel::kWorldY, L"4400000.5");
        EXPECT_TRUE(model.OnOK(c));
        EXPECT_EQ(model.m_corner, 3);
        // Both world values have binary fractions (.25 and .5), so exact comparison holds after
        // the trip through text.
        EXPECT_EQ(model.m_worldX, 512345.25);
        EXPECT_EQ(model.m_worldY, 4400000.5);
    }
}

TEST(MappingModel, SelectsTheCurrentModeAndTogglesTheGeographicInfo)
{
    CMappingModel model(2);
    orva::ScriptedControls c;
    model.OnInitDialog(c);
    EXPECT_EQ(c.Items(CMappingModel::kMapping),
              (std::vector<std::wstring>{L"No Mapping", L"X0--->J0 and Y0--->IMax", L"X0--->I0 and Y0--->J0",
                                         L"X0--->JMax and Y0--->I0", L"X0--->IMax and Y0--->JMax"}));
    // The constructor's mode is used directly as the list index: 2 selects "X0--->I0 and
    // Y0--->J0".
    EXPECT_EQ(c.GetState(CMappingModel::kMapping), 2);
    EXPECT_EQ(c.GetState(CMappingModel::kUseGeographic), 0);
    EXPECT_FALSE(model.GeographicInfoEnabled());
    // The handler takes no controls: it flips the model's own flag, so two calls bring back the
    // initial state.
    model.OnUseGeographicInfo();
    EXPECT_TRUE(model.GeographicInfoEnabled());
    model.OnUseGeographicInfo();
    EXPECT_FALSE(model.GeographicInfoEnabled());
    c.SetState(CMappingModel::kMapping, 4);
    model.OnSelchangeMapping(c);
    EXPECT_EQ(model.m_mapping, 4);
    EXPECT_TRUE(model.OnOK(c));
    EXPECT_EQ(model.m_mapping, 4);
}

}
