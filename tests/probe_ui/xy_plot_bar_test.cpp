// The "XY Plot" bar driven through the real window: the example opened sets up sections of
// constant I, the slider, the radios, the plot-type combo and the menu commands redraw the
// plot widget.
#include <cmath>

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include "datastore/node_string.h"
#include "datastore/warehouse.h"
#include "render/mesh_plane.h"
#include "shell/bar_controls.h"
#include "shell/slider_tool_bar.h"
#include "shell/xy_plot_bar.h"
#include "tests/ui/example_view.h"

namespace {

class XYPlotBarTest : public ExampleViewTest {
protected:
    const XYPlotModel& Plot() { return frame->XYPlotBar()->Graph().Model(); }
    // A series by name, the base series (the section at the slider) aside.
    const XYPlotSeries* Named(const std::wstring& name)
    {
        for (const XYPlotSeries& s : Plot().Series())
            if (!s.base && s.name == name)
                return &s;
        return nullptr;
    }
    // The plot shows one section, `name`, with a value at each of its `points` nodes.
    void ExpectOneSection(const std::wstring& name, int points)
    {
        ASSERT_EQ(Plot().Series().size(), 1u) << "only the section at the slider is drawn";
        const XYPlotSeries& shown = Plot().Series()[0];
        EXPECT_EQ(shown.name, name);
        ASSERT_EQ(shown.y.size(), static_cast<std::size_t>(points));
        for (double y : shown.y)
            EXPECT_TRUE(std::isfinite(y)) << name;
    }
    void Notify(wxControl* control, wxEventType type, int value)
    {
        wxCommandEvent event(type, control->GetId());
        event.SetEventObject(control);
        event.SetInt(value);
        control->GetEventHandler()->ProcessEvent(event);
        orva::test::PumpEvents(2);
    }
};

TEST_F(XYPlotBarTest, SectionsHydrographsAndMessagesThroughTheBar)
{
    CWHStructuredMesh* mesh = view->m_wareHouse->GetDataSet(0)->GetStructuredMesh(view->Global().m_projectKey);
    ASSERT_NE(mesh, nullptr);
    const int I = mesh->GetI(), J = mesh->GetJ();

    // The project open set up the sections of constant I and drew section 1 alone.
    ASSERT_EQ(g_xyDataTypeCombo->GetCount(), 14u);
    EXPECT_EQ(g_xyDataTypeCombo->GetString(1), "Flow Hydrograph");
    EXPECT_EQ(g_xySlider->GetMax(), I);
    EXPECT_TRUE(g_xyIRadio->GetValue());
    EXPECT_EQ(g_xyPositionEdit->GetValue(), "1");
    ExpectOneSection(L"CS I = 1", J);
    EXPECT_EQ(Named(L"CS I = " + std::to_wstring(I)), nullptr);
    EXPECT_EQ(Plot().Title(), view->Global().m_scalarVariable + L" in I Direction");
    const int redraws = view->m_crossSectionCount;
    EXPECT_GE(redraws, 1);
    EXPECT_TRUE(Enabled(32856));
    EXPECT_TRUE(Enabled(32860));
    EXPECT_TRUE(Enabled(32879));
    EXPECT_FALSE(Checked(32879));
    EXPECT_EQ(g_xyIRadio->GetToolTipText(), "Select I Cross Section");
    EXPECT_EQ(g_xyMcsRadio->GetToolTipText(), "Select K Cross Section");

    // A slider move replaces the section, through the position edit.
    g_xySlider->SetValue(5);
    Notify(g_xySlider, wxEVT_SLIDER, 5);
    EXPECT_EQ(g_xyPositionEdit->GetValue(), "5");
    ExpectOneSection(L"CS I = 5", J);
    EXPECT_EQ(frame->XYPlotSliderBar()->m_sliderPosition, 5);
    EXPECT_EQ(view->m_crossSectionCount, redraws + 1);
    CGLStructuredMeshPlane* plane = view->m_renderer->CurrentPlane();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->m_rangeI1, 5);
    EXPECT_EQ(plane->m_rangeJ2, J);
    EXPECT_EQ(plane->m_showPointMarkers, 0);  // on only while the view drew

    // Add and delete the fixed section at the slider; the X-axis toggle.
    Command(32860);
    ASSERT_NE(Named(L"CS I = 5"), nullptr);
    Command(32861);
    EXPECT_EQ(Named(L"CS I = 5"), nullptr);
    Command(32860);
    ASSERT_NE(Named(L"CS I = 5"), nullptr);
    Command(32879);
    EXPECT_TRUE(Checked(32879));
    EXPECT_DOUBLE_EQ(Plot().Series()[0].x.back(), [&] {
        double d = 0;
        for (int j = 1; j < J; ++j) {
            const CWHMeshNode* a = mesh->GetNode(4 + (j - 1) * I);
            const CWHMeshNode* b = mesh->GetNode(4 + j * I);
            d += std::hypot(b->m_x - a->m_x, b->m_y - a->m_y);
        }
        return d;
    }());
    Command(32879);

    // The "J" radio sets up the other direction: the I sections, the fixed one too, go.
    g_xyJRadio->SetValue(true);
    Notify(g_xyJRadio, wxEVT_RADIOBUTTON, 1);
    EXPECT_EQ(g_xySlider->GetMax(), J);
    ExpectOneSection(L"CS J = 1", I);
    EXPECT_EQ(Plot().XAxisTitle(), L"Cross Section Number in J Direction");
    g_xySlider->SetValue(3);
    Notify(g_xySlider, wxEVT_SLIDER, 3);
    ExpectOneSection(L"CS J = 3", I);
    // And back to I: one I section again, none of the J ones.
    g_xyIRadio->SetValue(true);
    Notify(g_xyIRadio, wxEVT_RADIOBUTTON, 1);
    ExpectOneSection(L"CS I = 1", J);
    g_xyJRadio->SetValue(true);
    Notify(g_xyJRadio, wxEVT_RADIOBUTTON, 1);
    ExpectOneSection(L"CS J = 1", I);

    // A flow hydrograph while no boundary string has one: the plot empties and says why.
    view->FillXYPlotTypes();
    ASSERT_EQ(view->m_hydrographStringCount, 0);
    g_xyDataTypeCombo->SetSelection(1);
    Notify(g_xyDataTypeCombo, wxEVT_CHOICE, 1);
    EXPECT_EQ(seams.messageBox.Texts(),
              std::vector<std::wstring>{L"No flow hydrograph is available!\nNo boundary string is an inlet, or an "
                                        L"outlet with a water level or a stage hydrograph."});
    EXPECT_TRUE(Plot().Series().empty());
    seams.messageBox.Clear();
    g_xyDataTypeCombo->SetSelection(0);
    Notify(g_xyDataTypeCombo, wxEVT_CHOICE, 0);
    g_xyJRadio->SetValue(true);
    Notify(g_xyJRadio, wxEVT_RADIOBUTTON, 1);

    // Flow hydrographs of a constant inlet, with the time marker at the shown result.
    CWHBndNodeStringSet* strings = view->m_wareHouse->GetDataSet(0)->GetNodeStringSetById(0);
    ASSERT_NE(strings, nullptr);
    CWHBndNodeString* inlet = strings->AddString();
    inlet->m_kind = 1;
    inlet->m_flowType = 2;
    inlet->m_value = 42.0;
    view->FillXYPlotTypes();
    EXPECT_EQ(view->m_hydrographStringCount, 1);
    g_xyDataTypeCombo->SetSelection(1);
    Notify(g_xyDataTypeCombo, wxEVT_CHOICE, 1);
    EXPECT_FALSE(g_xySlider->IsEnabled());
    const XYPlotSeries* flow = Named(L"Discharge Hydrograph");
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->y, (std::vector<double>{42.0, 42.0}));
    EXPECT_EQ(Plot().Title(), L"Hydrograph");
    EXPECT_EQ(Plot().TimeMarker(), view->m_currentTime);
    EXPECT_FALSE(Enabled(32856));

    // No chemical strings: the message, and the plot keeps nothing new.
    const int before = view->m_crossSectionCount;
    g_xyDataTypeCombo->SetSelection(3);
    Notify(g_xyDataTypeCombo, wxEVT_CHOICE, 3);
    EXPECT_EQ(seams.messageBox.Texts(), std::vector<std::wstring>{L"No chemical hydrograph is available!"});
    EXPECT_EQ(view->m_crossSectionCount, before);

    // Back to cross sections: I sections again, the slider on.
    g_xyDataTypeCombo->SetSelection(0);
    Notify(g_xyDataTypeCombo, wxEVT_CHOICE, 0);
    EXPECT_TRUE(g_xySlider->IsEnabled());
    EXPECT_TRUE(g_xyIRadio->GetValue());
    EXPECT_EQ(Plot().Series()[0].name, L"CS I = 1");
}

}
