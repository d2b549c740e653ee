#pragma once
// The user's level edits of a 3D case in the real frame: the "Vertical Distribution" editor
// opened as its real window, a surface picked in its preview with "Add Surface" or "Delete
// Surface", and OK; the plot bar brought back to the horizontal planes after it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <wx/event.h>
#include <wx/tglbtn.h>

#include "platform/dialog_seam.h"
#include "render/view/vertical_distribution_model.h"
#include "shell/bar_controls.h"
#include "shell/dlg_3d_vertical.h"
#include "shell/shell_dialogs.h"
#include "tests/ui/modal_user.h"
#include "tests/ui/ui_test_support.h"

template <class Base>
class VerticalDistributionSteps : public Base {
protected:
    using M = CVerticalDistributionModel;
    static constexpr int kVerticalDistribution = 33085;

    void SetUp() override
    {
        Base::SetUp();
        InstallShellDialogs();
    }
    void TearDown() override
    {
        orva::DialogSeam<M>::Installed() = nullptr;
        Base::TearDown();
    }

    // The "Vertical Distribution" editor opened; `user` works its real window.
    void Editor(std::function<void(CDLG3DVertical&)> user)
    {
        int shown = 0;
        orva::test::WorkNextModal<CDLG3DVertical>(user, shown);
        this->Command(kVerticalDistribution);
        EXPECT_EQ(shown, 1) << "the editor was shown";
    }
    // A click in the editor's preview at the dialog's height y, with the tool `tool` chosen.
    static void PickLevel(CDLG3DVertical& dialog, int tool, double y)
    {
        orva::test::SendControlEvent(dialog, wxEVT_TOGGLEBUTTON, tool);
        wxWindow* preview = dialog.FindWindow(M::kPreviewFrame);
        wxPoint at;
        for (wxWindow* w = preview; w && w != &dialog; w = w->GetParent())
            at += w->GetPosition();
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        event.SetPosition(wxPoint(preview->GetSize().x / 3, static_cast<int>(y) - at.y));
        event.SetLeftDown(true);
        event.SetEventObject(preview);
        preview->ProcessWindowEvent(event);
        orva::test::PumpEvents(1);
        orva::test::SendControlEvent(dialog, wxEVT_BUTTON, wxID_OK);
    }
    // The user back on the horizontal planes, when the edit left the bar on another
    // orientation (a level edit ends on the KI sections).
    void BackToTheHorizontalPlanes()
    {
        if (this->view->m_planeOrientation != 0)
            this->ChooseOrientation(g_planeIJRadio);
        ASSERT_EQ(this->view->m_planeOrientation, 0);
    }
    // A surface added halfway between the two lowest levels, with OK.
    void AddSurface()
    {
        Editor([](CDLG3DVertical& dialog) {
            const std::vector<double> p = dialog.Model().PreviewLevels();
            PickLevel(dialog, M::kAddSurface, (p[0] + p[1]) / 2);
        });
    }
    // The lowest inner surface deleted, with OK.
    void DeleteSurface()
    {
        Editor([](CDLG3DVertical& dialog) { PickLevel(dialog, M::kDeleteSurface, dialog.Model().PreviewLevels()[1]); });
    }
};
