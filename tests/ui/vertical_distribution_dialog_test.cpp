// "Vertical Distribution" (33085) on the example made 3D (three levels), through the real
// window: "Preview" draws the stretched levels, an added surface reaches the 3D stack, and
// a deleted one leaves it again.
#include <gtest/gtest.h>

#include <functional>

#include <wx/choice.h>
#include <wx/image.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "datastore/data_set.h"
#include "datastore/warehouse.h"
#include "platform/dialog_seam.h"
#include "render/view/vertical_distribution_model.h"
#include "shell/dlg_3d_vertical.h"
#include "shell/shell_dialogs.h"
#include "tests/ui/example_view.h"
#include "tests/ui/modal_user.h"

namespace {

using M = CVerticalDistributionModel;

// Works the level editor of a 3D case as a user would, then checks its preview and the case it
// leaves behind. Each test hands a lambda to Answer, which gives the command that opens the
// dialog; the lambda works the controls, clicks the preview and ends with OK or Cancel. Level
// heights come from the dialog's model in dialog coordinates, while clicks and picture pixels need
// the preview frame's own, so FrameOffset translates between the two. SetUp makes the example 3D
// because both tests count on starting with three levels.
class VerticalDistributionDialogTest : public ExampleViewTest {
protected:
    void SetUp() override
    {
        ExampleViewTest::SetUp();
        InstallShellDialogs();
        MakeThreeDimensional();
    }
    void TearDown() override
    {
        // Unhooked before the base tears down, so that no later test finds this hook still
        // installed.
        orva::DialogSeam<M>::Installed() = nullptr;
        ExampleViewTest::TearDown();
    }
    // The user of the next window opened by the command; closed afterwards whatever failed.
    void Answer(std::function<void(CDLG3DVertical&)> user)
    {
        // The user is queued before the command is given, because a modal window holds the command
        // until it closes. The count runs on across calls: 1 after a test's first window, 2 after
        // its second.
        orva::test::WorkNextModal<CDLG3DVertical>(user, shown);
        Command(33085);
    }
    static void Send(wxWindow& dialog, wxEventType type, int id, int selection = 0)
    {
        // SendControlEvent returns quietly when the id has no control; this check turns that into
        // a failure. It leaves only this function, so the caller carries on.
        ASSERT_NE(dialog.FindWindow(id), nullptr) << id;
        orva::test::SendControlEvent(dialog, type, id, selection);
    }
    static void Type(wxWindow& dialog, int id, const char* text)
    {
        // SetValue sends a text event, as typing does, so the dialog hears of the change.
        dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id))->SetValue(text);
    }
    // Where the preview frame lies in the dialog.
    static wxPoint FrameOffset(CDLG3DVertical& dialog)
    {
        wxWindow* frame = dialog.FindWindow(M::kPreviewFrame);
        wxPoint at;
        // A child's position is relative to its parent, so the steps add up: a frame at 30 in a
        // panel at 10 lies at 40.
        for (wxWindow* w = frame; w && w != &dialog; w = w->GetParent())
            at += w->GetPosition();
        return at;
    }
    // A click in the preview frame at the dialog's height y.
    static void ClickPreview(CDLG3DVertical& dialog, int y)
    {
        wxWindow* frame = dialog.FindWindow(M::kPreviewFrame);
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        // With the frame at 40 in the dialog, a dialog height of 100 becomes 60 in the frame.
        event.SetPosition(wxPoint(frame->GetSize().x / 3, y - FrameOffset(dialog).y));
        event.SetLeftDown(true);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        orva::test::PumpEvents(1);
    }
    // The preview's colour on the line of a level at height levelY, left of the column.
    static wxColour AtLevel(CDLG3DVertical& dialog, double levelY)
    {
        const wxImage picture = dialog.PreviewPicture().ConvertToImage();
        const wxPoint at = FrameOffset(dialog);
        const M::Box& box = dialog.Model().PreviewBox();
        // The box is in dialog coordinates too: x0 60, width 200 and an offset of 40 sample the
        // picture at 60 + 50 - 40 = 70.
        const int x = box.x0 + box.width / 4 - at.x, y = static_cast<int>(levelY) - at.y;
        return wxColour(picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y));
    }
    CWHDataSet& Data() { return *view->m_wareHouse->GetDataSet(0); }

    int shown = 0;
};

}

TEST_F(VerticalDistributionDialogTest, PreviewDrawsTheStretchedLevels)
{
    ASSERT_EQ(view->Global().m_levelCount, 3);
    EXPECT_TRUE(Enabled(33085));
    Answer([](CDLG3DVertical& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Vertical Distribution");
        EXPECT_FALSE(dialog.FindWindow(M::kDeviation)->IsEnabled());
        EXPECT_FALSE(dialog.FindWindow(M::kLayerCount)->IsEnabled());
        // Three levels bound two layers.
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(M::kLayerCount))->GetValue(), "2");
        const std::vector<double> even = dialog.Model().PreviewLevels();
        ASSERT_EQ(even.size(), 3u);
        EXPECT_EQ(AtLevel(dialog, even[1]), *wxBLACK);

        Send(dialog, wxEVT_TOGGLEBUTTON, M::kAdjust);
        EXPECT_TRUE(dialog.FindWindow(M::kDeviation)->IsEnabled());
        Send(dialog, wxEVT_CHOICE, M::kDistribution, 2);  // "Repulse"
        Type(dialog, M::kDeviation, "0.2");
        Type(dialog, M::kScale, "5");
        Send(dialog, wxEVT_BUTTON, M::kPreview);
        const std::vector<double> stretched = dialog.Model().PreviewLevels();
        ASSERT_EQ(stretched.size(), 3u);
        EXPECT_EQ(stretched[0], even[0]);
        // Heights grow downwards on screen, so a smaller value is higher up.
        EXPECT_LT(stretched[1], even[1] - 10) << "the middle level moved up";
        EXPECT_EQ(AtLevel(dialog, stretched[1]), *wxBLACK);
        // The old place is blank again: the preview was redrawn, not drawn over.
        EXPECT_EQ(AtLevel(dialog, even[1]), *wxWHITE);
        Send(dialog, wxEVT_BUTTON, wxID_CANCEL);
    });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(view->Global().m_levelCount, 3) << "Cancel changes nothing";
}

TEST_F(VerticalDistributionDialogTest, AddAndDeleteASurfaceReachTheStack)
{
    // The names count from zero, so Mesh_IJ_3 exists only with a fourth level.
    ASSERT_EQ(Data().GetStructuredMesh(L"Mesh_IJ_3"), nullptr);
    Answer([](CDLG3DVertical& dialog) {
        Send(dialog, wxEVT_TOGGLEBUTTON, M::kAddSurface);
        const std::vector<double> p = dialog.Model().PreviewLevels();
        ClickPreview(dialog, static_cast<int>((p[0] + p[1]) / 2));
        // A click between levels 0 and 1 picks the gap by its lower index, and the new surface
        // takes index 1.
        EXPECT_EQ(dialog.Model().PickedIndex(), 0);
        EXPECT_EQ(dialog.Model().PreviewLevels().size(), 4u);
        EXPECT_EQ(AtLevel(dialog, dialog.Model().PreviewLevels()[1]), *wxRED);
        EXPECT_FALSE(dialog.FindWindow(M::kAddSurface)->IsEnabled());
        Send(dialog, wxEVT_BUTTON, wxID_OK);
    });
    // A reference, so the checks after the second window read the state that window left.
    CGlobalData& g = view->Global();
    ASSERT_EQ(g.m_levelCount, 4);
    EXPECT_NE(Data().GetStructuredMesh(L"Mesh_IJ_3"), nullptr);
    EXPECT_EQ(view->m_editRecordCount, 1);
    ASSERT_EQ(g.m_levels.size(), 4u);
    EXPECT_LT(g.m_levels[0], g.m_levels[1]);
    EXPECT_LT(g.m_levels[1], g.m_levels[2]);

    Answer([](CDLG3DVertical& dialog) {
        Send(dialog, wxEVT_TOGGLEBUTTON, M::kDeleteSurface);
        ClickPreview(dialog, static_cast<int>(dialog.Model().PreviewLevels()[2]));
        EXPECT_EQ(dialog.Model().PickedIndex(), 2);
        Send(dialog, wxEVT_BUTTON, wxID_OK);
    });
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(g.m_levelCount, 3);
    EXPECT_EQ(Data().GetStructuredMesh(L"Mesh_IJ_3"), nullptr);
    // Deleting adds an edit record of its own instead of taking back the first.
    EXPECT_EQ(view->m_editRecordCount, 2);
    EXPECT_EQ(g.m_levels.size(), 3u);
}
