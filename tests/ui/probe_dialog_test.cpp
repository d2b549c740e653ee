// The Probe dialog through the real window: "Probe..." opens template 416 with every
// control, a spin step moves the view's probe marker, and closing only hides the dialog.
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>

#include "probe/ui/probe_dialog.h"
#include "render/highlight_points.h"
#include "render/mesh_plane.h"
#include "tests/ui/example_view.h"

namespace {

// Drives the probe dialog from a menu command to the marker drawn on the plane. The test opens the
// dialog by command, gives it a start node and sends spin events through the fixture, then reads
// the resulting node from the highlight set of the current plane. The dialog is looked up through
// the view on every call, so the same lookup also shows that closing and reopening keep one
// object.
class ProbeDialogUiTest : public ExampleViewTest {
protected:
    CDLGTest* Dialog() { return dynamic_cast<CDLGTest*>(view->m_probeDialog); }
    // Needs an open dialog, since the result of Dialog() is used unchecked. The value is set
    // before the event goes out, so control and event carry the same number.
    void Spin(int id, int value)
    {
        auto* spin = wxDynamicCast(Dialog()->FindWindow(id), wxSpinButton);
        ASSERT_NE(spin, nullptr);
        spin->SetValue(value);
        wxSpinEvent event(wxEVT_SPIN, id);
        event.SetEventObject(spin);
        event.SetPosition(value);
        spin->GetEventHandler()->ProcessEvent(event);
    }
};

}

TEST_F(ProbeDialogUiTest, ProbeOpensTheDialogAndSpinStepsMoveTheProbePoint)
{
    Command(32966);
    CDLGTest* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShown());
    for (int id = 1858; id <= 1899; ++id)
        EXPECT_NE(dialog->FindWindow(id), nullptr) << id;
    for (int id = 1949; id <= 1952; ++id)
        EXPECT_NE(dialog->FindWindow(id), nullptr) << id;
    auto* sources = wxDynamicCast(dialog->FindWindow(1858), wxComboBox);
    ASSERT_NE(sources, nullptr);
    EXPECT_EQ(sources->GetCount(), 8u);
    EXPECT_EQ(wxDynamicCast(dialog->FindWindow(1859), wxStaticText)->GetLabel(), "X(m)");

    const int nI = view->CaseManager()->m_mesh->GetI();
    ASSERT_GE(view->CaseManager()->m_mesh->GetJ(), 5);
    const int i = 2, j = 3, n = i + (j - 1) * nI;
    dialog->SetProbeNode(&i, &j, &n);
    Spin(1890, 4);
    Spin(1890, 5);
    CGLHighPointSet* probeSet = view->m_renderer->CurrentPlane()->FindHighlightSet(L"Probe");
    ASSERT_NE(probeSet->Head(), nullptr);
    // The last step set J to 5, hence 2 + (5 - 1) * nI; the mesh needs at least five J lines for
    // that.
    EXPECT_EQ(probeSet->Head()->m_nodeId, 2 + 4 * nI);
    EXPECT_EQ(probeSet->Head()->m_i, 2);
    EXPECT_EQ(probeSet->Head()->m_j, 5);

    // Closing hides; the next command shows the same dialog with its node.
    dialog->Close();
    orva::test::PumpEvents(1);
    EXPECT_FALSE(dialog->IsShown());
    Command(32970);
    EXPECT_EQ(Dialog(), dialog);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->Model().m_nodeNumber, 2 + 4 * nI);
}
