// Levee closure in the real frame: the "Sand Bag Inventory" dialog opened by its tool-bar
// command, two bag types created and the second checked out; then the sandbag tools, the
// display switch and one tick of the exchange with a model's answer.
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include "boundary/sandbag_set.h"
#include "boundary/ui/dlg_levee_closure.h"
#include "datastore/data_set.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "render/renderer.h"
#include "tests/ui/example_view.h"

namespace {

class SandbagCommandsUiTest : public ExampleViewTest {
protected:
    static void Press(wxWindow* dialog, int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(dialog->FindWindow(id));
        dialog->FindWindow(id)->GetEventHandler()->ProcessEvent(event);
    }
    static void Type(wxWindow* dialog, int id, const char* text)
    {
        dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id))->ChangeValue(text);
    }
};

}

TEST_F(SandbagCommandsUiTest, InventoryDialogChecksOutABagTypeThatTheToolsPlace)
{
    EXPECT_TRUE(Enabled(33106));
    EXPECT_TRUE(Enabled(33104));
    EXPECT_FALSE(Enabled(33094)) << "no bag type yet";

    Command(33106);
    auto* dialog = dynamic_cast<CDLGLeveeClosure*>(view->m_leveeClosureDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->GetId(), 325);
    EXPECT_EQ(dialog->GetTitle(), "Sand Bag Inventory");
    auto* types = dynamic_cast<wxComboBox*>(dialog->FindWindow(1525));
    auto* shapes = dynamic_cast<wxComboBox*>(dialog->FindWindow(1528));
    ASSERT_TRUE(types && shapes);
    EXPECT_EQ(types->GetCount(), 0u);
    EXPECT_EQ(shapes->GetCount(), 3u);
    EXPECT_EQ(shapes->GetString(2), "Sphere");
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1534))->GetValue(), "1000");
    EXPECT_EQ(dynamic_cast<wxSlider*>(dialog->FindWindow(1529))->GetValue(), 90);
    EXPECT_FALSE(dialog->FindWindow(1527)->IsShown());

    Type(dialog, 1531, "2");
    Press(dialog, 1526);
    Type(dialog, 1531, "3");
    Type(dialog, 1535, "2");  // two layers
    Type(dialog, 1534, "1500");
    Press(dialog, 1526);
    ASSERT_EQ(types->GetCount(), 2u);
    EXPECT_EQ(types->GetString(1), "Bag-2");
    EXPECT_EQ(types->GetSelection(), 1);
    EXPECT_EQ(Read(".sbag_inv"), "") << "created, not yet written";

    // The slider turns the preview; the paint draws a grid of Jmax + Imax + 2 lines.
    wxCommandEvent slide(wxEVT_SLIDER, 1529);
    slide.SetInt(120);
    dialog->GetEventHandler()->ProcessEvent(slide);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1530))->GetValue(), "30");
    dialog->Update();
    orva::test::PumpEvents();
    EXPECT_EQ(dialog->Preview().bagLines.size(), 4u);
    EXPECT_EQ(dialog->Preview().labels.size(), 2u);

    Press(dialog, wxID_OK);
    EXPECT_EQ(view->m_selectedBagType, 1);
    CSandbagSet written;
    ASSERT_TRUE(written.ReadFile(orva::Widen(CaseFile(".sbag_inv"))));
    ASSERT_EQ(written.Count(), 2);
    EXPECT_DOUBLE_EQ(written.At(1)->m_length, 3.0);
    EXPECT_EQ(written.At(1)->m_angle, 30);
    EXPECT_TRUE(dialog->IsShown()) << "Check Out keeps the dialog open";
    Press(dialog, wxID_CANCEL);
    EXPECT_FALSE(dialog->IsShown());
    Command(33106);
    EXPECT_EQ(view->m_leveeClosureDialog, dialog);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(types->GetSelection(), 1);

    // The add tool places the checked-out type at a node of the mesh and asks the model.
    EXPECT_TRUE(Enabled(33094));
    Command(33094);
    EXPECT_TRUE(Checked(33094));
    EXPECT_EQ(view->m_interactionMode, 51);
    const CGlobalData& g = view->Global();
    CWHStructuredMesh* mesh = view->m_wareHouse->GetDataSet(0)->GetStructuredMesh(g.m_projectKey);
    ASSERT_NE(mesh, nullptr);
    const CWHMeshNode& node = *mesh->GetNode(mesh->GetI() / 2, mesh->GetJ() / 2);
    view->SandbagAddToolStep(node.m_x - g.m_originX, node.m_y - g.m_originY);
    CSandbagSet* placed = view->m_sandbagSets[1].get();
    ASSERT_EQ(placed->Count(), 2);
    EXPECT_EQ(placed->At(0)->m_type, 1);
    EXPECT_EQ(Read(".sandbg10"), "2\t0\n1\n1\n");
    EXPECT_FALSE(Read(".sandbgpr").empty());

    Command(33104);
    EXPECT_EQ(view->m_renderer->m_sandbagsVisible, 0);
    Command(33104);
    EXPECT_EQ(view->m_renderer->m_sandbagsVisible, 1);
    EXPECT_EQ(placed->Count(), 2);

    // The model's answer, applied by the timer's step.
    {
        std::ofstream answer(CaseFile(".sandbg10"), std::ios::binary | std::ios::trunc);
        answer << "-2\t1\t60\n1\n1\n";
    }
    ASSERT_TRUE(ViewServices().pollSandbagExchange);
    ViewServices().pollSandbagExchange(*view);
    EXPECT_EQ(Read(".sandbg10"), "0\t1\t60\n");
    EXPECT_DOUBLE_EQ(placed->At(0)->m_time, 60.0);
    EXPECT_EQ(Read(".leveebed").substr(0, 2), "1\n") << "the node under the bags raised";

    Command(33095);
    EXPECT_TRUE(Checked(33095));
    view->SandbagDeleteToolStep(node.m_x - g.m_originX, node.m_y - g.m_originY);
    EXPECT_EQ(view->m_sandbagSets[1]->Count(), 0);
    Command(33096);
    EXPECT_EQ(view->m_interactionMode, 53);

    // A geometry load makes new sets; the open dialog reads the case's inventory into them.
    view->LoadDataFile(1, orva::Widen(CaseFile(".geo")), 0);
    orva::test::PumpEvents();
    ASSERT_NE(view->SandbagInventory(), nullptr);
    EXPECT_EQ(view->SandbagInventory()->Count(), 2);
    EXPECT_EQ(types->GetCount(), 2u);
    EXPECT_EQ(Read(".sandbg10"), "0\t0\t0\n");
}
