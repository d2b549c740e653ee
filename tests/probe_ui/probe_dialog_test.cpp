// The Probe dialog through the real window: "Probe..." opens template 416 with every
// control, a spin step moves the view's probe marker, and closing hides the dialog and
// ends the probe tool.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/scalar_field.h"
#include "datastore/warehouse.h"
#include "tests/ui/shown_text.h"
#include "tools/interaction_modes.h"

#include "probe/ui/probe_dialog.h"
#include "render/highlight_points.h"
#include "render/mesh_plane.h"
#include "tests/ui/example_view.h"

namespace {

// Drives the Probe dialog inside the example's real window and checks its controls, its model and
// the highlight sets of the view's current plane against each other. The helpers find controls by
// numeric id and run their handlers with hand-made events, while one test types real keys. A menu
// command has to open the dialog before a helper is used, since the helpers go straight through
// Dialog(). File choosers take queued answers, so an answer is queued before the button that asks
// for it. Probe node numbers start at 1, while mesh.GetNode counts from 0.
class ProbeDialogUiTest : public ExampleViewTest {
protected:
    CDLGTest* Dialog() { return dynamic_cast<CDLGTest*>(view->m_probeDialog); }
    // Sets the arrows' value first and then sends the event with the same position, so a handler
    // reading either one sees the new step. A failed ASSERT_NE leaves just this helper; the
    // calling test runs on.
    void Spin(int id, int value)
    {
        auto* spin = dynamic_cast<wxSpinButton*>(Dialog()->FindWindow(id));
        ASSERT_NE(spin, nullptr);
        spin->SetValue(value);
        wxSpinEvent event(wxEVT_SPIN, id);
        event.SetEventObject(spin);
        event.SetPosition(value);
        spin->GetEventHandler()->ProcessEvent(event);
    }
    void Press(int id)
    {
        wxWindow* button = Dialog()->FindWindow(id);
        ASSERT_NE(button, nullptr);
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
    // SetSelection sends no event by itself, hence the explicit one. Entries count from 0.
    void Choose(int id, int entry)
    {
        auto* combo = dynamic_cast<wxComboBox*>(Dialog()->FindWindow(id));
        ASSERT_NE(combo, nullptr);
        combo->SetSelection(entry);
        wxCommandEvent event(wxEVT_COMBOBOX, id);
        event.SetEventObject(combo);
        event.SetInt(entry);
        combo->GetEventHandler()->ProcessEvent(event);
    }
    // Splits a report at its newlines and drops a carriage return before one, so both line-end
    // styles give the same lines. Text after the last newline is not returned: "a\nb" gives one
    // line.
    std::vector<std::string> ReportLines(const std::string& name)
    {
        std::vector<std::string> lines;
        std::string text = folder.ReadFile(name), line;
        for (char c : text) {
            if (c == '\n') {
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        return lines;
    }
    CWHFieldSet* ProjectFields()
    {
        return view->m_wareHouse->GetDataSet(0)->GetFieldSet(view->Global().m_projectKey);
    }
};

}

TEST_F(ProbeDialogUiTest, ProbeOpensTheDialogAndSpinStepsMoveTheProbePoint)
{
    Command(32966);
    CDLGTest* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShown());
    orva::test::ExpectBesideTheView(*view, *dialog);
    for (int id = 1858; id <= 1899; ++id)
        EXPECT_NE(dialog->FindWindow(id), nullptr) << id;
    for (int id = 1949; id <= 1952; ++id)
        EXPECT_NE(dialog->FindWindow(id), nullptr) << id;
    auto* sources = dynamic_cast<wxComboBox*>(dialog->FindWindow(1858));
    ASSERT_NE(sources, nullptr);
    EXPECT_EQ(sources->GetCount(), 8u);
    EXPECT_TRUE(orva::test::ShowsText(dynamic_cast<wxStaticText*>(dialog->FindWindow(1859))->GetLabelText(), L"X(m)"));

    const int nI = view->CaseManager()->m_mesh->GetI();
    ASSERT_GE(view->CaseManager()->m_mesh->GetJ(), 5);
    // With i and j counted from 1, node (2, 3) is 2 + 2 * nI. The spin steps then take j from 3 to
    // 4 and 5, so the marker ends on 2 + 4 * nI, which needs at least five J lines.
    const int i = 2, j = 3, n = i + (j - 1) * nI;
    dialog->SetProbeNode(&i, &j, &n);
    Spin(1890, 4);
    Spin(1890, 5);
    CGLHighPointSet* probeSet = view->m_renderer->CurrentPlane()->FindHighlightSet(L"Probe");
    ASSERT_NE(probeSet->Head(), nullptr);
    EXPECT_EQ(probeSet->Head()->m_nodeId, 2 + 4 * nI);
    EXPECT_EQ(probeSet->Head()->m_i, 2);
    EXPECT_EQ(probeSet->Head()->m_j, 5);

    // Closing hides and ends the probe tool: the view pans, and the menu ticks say so.
    EXPECT_TRUE(Checked(32966));
    // Closing must not destroy the dialog: the pointer taken above is used again below, and the
    // model has to keep its node.
    dialog->Close();
    orva::test::PumpEvents(1);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(view->m_interactionMode, interaction::kPan);
    EXPECT_FALSE(Checked(32966));
    EXPECT_TRUE(Checked(32772));
    // The next command shows the same dialog with its node.
    Command(32970);
    EXPECT_EQ(Dialog(), dialog);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->Model().m_nodeNumber, 2 + 4 * nI);
}

// Enter in a box, typed with real keys: in X or Y it probes the point the two boxes name
// (as "Probe" does), in I or J it shows the node typed there (as a spin step does, kept
// inside the mesh); a text that is no number shows the node as it was.
TEST_F(ProbeDialogUiTest, EnterInABoxProbesOrShowsTheTypedNode)
{
    Command(32966);
    CDLGTest* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    const CWHStructuredMesh& mesh = *view->CaseManager()->m_mesh;
    const int nI = mesh.GetI(), nJ = mesh.GetJ();
    // Wide enough that 7 lies inside and differs from the edge 999 is cut to, and tall enough for
    // J = 33.
    ASSERT_GE(nI, 8);
    ASSERT_GE(nJ, 40);
    // Gives a node's x or y as typed text. Node (4, 10) is index 3 + 9 * nI. Three decimals can
    // leave the typed point 0.0005 off the node, and the probe is still expected to land on that
    // node.
    auto coordinate = [&](int i, int j, bool y) {
        const CWHMeshNode& node = *mesh.GetNode(i - 1 + (j - 1) * nI);
        return orva::FormatFixed(y ? node.m_y : node.m_x, 3);
    };
    struct Typing {
        int box;
        std::string text;
    };
    struct Case {
        const char* what;
        std::vector<Typing> typed;  // Enter after the last only
        int i, j;
    };
    // The order of the rows matters, as one dialog runs through them and keeps its node in
    // between. After (6, 33), I = 7 gives (7, 33), J = 21 gives (7, 21), 999 stops at nI, -4 stops
    // at 1, and "abc" leaves (nI, 1).
    const std::vector<Case> cases = {
        {"Enter in Y", {{1896, coordinate(4, 10, false)}, {1897, coordinate(4, 10, true)}}, 4, 10},
        {"Enter in X", {{1897, coordinate(6, 33, true)}, {1896, coordinate(6, 33, false)}}, 6, 33},
        {"Enter in I", {{1856, "7"}}, 7, 33},
        {"Enter in J", {{1857, "21"}}, 7, 21},
        {"I beyond the mesh", {{1856, "999"}}, nI, 21},
        {"J below the mesh", {{1857, "-4"}}, nI, 1},
        {"no number in I", {{1856, "abc"}}, nI, 1},
    };
    // Simulated keys go to the window that has the focus, so the dialog is raised and the box
    // focused, with events pumped, before typing.
    wxUIActionSimulator user;
    dialog->Raise();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::size_t k = 0; k < c.typed.size(); ++k) {
            auto* box = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(c.typed[k].box));
            ASSERT_NE(box, nullptr);
            box->SetFocus();
            orva::test::PumpEvents(2);
            box->SelectAll();
            user.Text(c.typed[k].text.c_str());
            orva::test::PumpEvents(2);
            EXPECT_EQ(box->GetValue().ToStdString(), c.typed[k].text) << "the keys did not reach the box";
        }
        // Return goes to the box typed into last, which still has the focus; this is what tells
        // "Enter in X" from "Enter in Y".
        user.Char(WXK_RETURN);
        orva::test::PumpEvents(3);
        // The model, both boxes, both spins and the view's marker must agree on one node; a
        // handler that updates just some of them fails here.
        const int n = c.i + (c.j - 1) * nI;
        EXPECT_EQ(dialog->Model().m_nodeNumber, n);
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1856))->GetValue(), std::to_string(c.i));
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1857))->GetValue(), std::to_string(c.j));
        EXPECT_EQ(dynamic_cast<wxSpinButton*>(dialog->FindWindow(1889))->GetValue(), c.i);
        EXPECT_EQ(dynamic_cast<wxSpinButton*>(dialog->FindWindow(1890))->GetValue(), c.j);
        CGLHighPointSet* probeSet = view->m_renderer->CurrentPlane()->FindHighlightSet(L"Probe");
        ASSERT_NE(probeSet->Head(), nullptr);
        EXPECT_EQ(probeSet->Head()->m_nodeId, n) << "the view's marker is elsewhere";
    }
}

TEST_F(ProbeDialogUiTest, ExtractionButtonsWriteTheirReports)
{
    Command(32966);
    CDLGTest* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    const CWHStructuredMesh& mesh = *view->CaseManager()->m_mesh;
    const int nI = mesh.GetI(), nJ = mesh.GetJ();

    // "Extract I Line" through the I typed in the box, "Extract J Line" through J = 1.
    dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1856))->ChangeValue("2");
    seams.fileChooser.QueueResult({orva::Widen(folder / "i.txt")});
    Press(1891);
    auto lines = ReportLines("i.txt");
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(nJ) + 1);
    EXPECT_EQ(lines[0].rfind("X_Coordinate_(m)\tY_Coordinate_(m)\t", 0), 0u);
    EXPECT_EQ(lines[1].substr(0, lines[1].find('\t')), orva::FormatScientificExp3(mesh.GetNode(1)->m_x, 8));
    seams.fileChooser.QueueResult({orva::Widen(folder / "j.txt")});
    Press(1892);
    EXPECT_EQ(ReportLines("j.txt").size(), static_cast<std::size_t>(nI) + 1);
    EXPECT_EQ(seams.fileChooser.Requests().back().caption, L"Export Data from I Line to a File");

    // "Extract From File...": one section between two inner nodes.
    const CWHMeshNode& a = *mesh.GetNode(1 + nI);
    const CWHMeshNode& b = *mesh.GetNode(nI - 2 + 2 * nI);
    const std::string stations = folder.WriteFile("stations.txt", "1\n1 " + orva::FormatFixed(a.m_x, 6) + " " +
                                                                     orva::FormatFixed(a.m_y, 6) + " " +
                                                                     orva::FormatFixed(b.m_x, 6) + " " +
                                                                     orva::FormatFixed(b.m_y, 6) + "\n");
    // The button asks twice, first for the stations file to read and then for the report to write,
    // so the answers are queued in that order.
    seams.fileChooser.QueueResult({orva::Widen(stations)});
    seams.fileChooser.QueueResult({orva::Widen(folder / "station.txt")});
    Press(1894);
    lines = ReportLines("station.txt");
    const int samples = std::max(40, 2 * nI);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "1");
    EXPECT_EQ(lines[2], "0\t" + std::to_string(samples));
    EXPECT_EQ(lines.size(), 3u + samples + (dialog->Model().m_dataSource == 1 ? 1 : 0));

    // "Extract  PolyLine" puts the view in polyline picking; the picked points (world
    // coordinates) are saved by "Save PolyLine...", which ends the tool and clears them.
    Press(1893);
    EXPECT_EQ(view->m_interactionMode, interaction::kPolylinePick);
    // The second pick is passed with 3, and two picks plus 3 make the five rows that the saved
    // report has besides its first line.
    const int first = 0, second = 1, none = 0, three = 3;
    dialog->UpdateExtractPoint(L"Poly_0", &first, &none, &a.m_x, &a.m_y, &a.m_z);
    dialog->UpdateExtractPoint(L"Poly_1", &second, &three, &b.m_x, &b.m_y, &b.m_z);
    // The pointer is read again after the save, so saving has to empty this set in place: its
    // count goes from 2 to 0.
    CGLHighPointSet* extract = view->m_renderer->CurrentPlane()->FindHighlightSet(L"ExtractData");
    ASSERT_NE(extract, nullptr);
    EXPECT_EQ(extract->m_count, 2);
    seams.fileChooser.QueueResult({orva::Widen(folder / "poly.txt")});
    Press(1895);
    lines = ReportLines("poly.txt");
    EXPECT_EQ(lines.size(), 1u + 5u + (dialog->Model().m_dataSource == 1 ? 1 : 0));
    EXPECT_EQ(seams.fileChooser.Requests().back().caption, L"Export Polyline Data to a File");
    EXPECT_EQ(view->m_interactionMode, interaction::kPan);
    EXPECT_EQ(extract->m_count, 0);

    // "Extract K Line" without a level file in the case folder: the message, the headings.
    seams.messageBox.Clear();
    seams.fileChooser.QueueResult({orva::Widen(folder / "k.txt")});
    Press(1899);
    EXPECT_EQ(ReportLines("k.txt").size(), 2u);
    EXPECT_EQ(seams.messageBox.Texts(), std::vector<std::wstring>{L"The vertical distribution file (*.fuz) can't be found !"});
}

TEST_F(ProbeDialogUiTest, TheProfileChartWidensTheDialogForResultsIn3D)
{
    CGlobalData& g = view->Global();
    // These values and the fields below have to be in place before the command, because the dialog
    // picks its source and draws the chart as it opens.
    g.m_modelKind = 6;
    g.m_levelCount = 3;
    g.m_flow3dResultState = 1;
    const CWHStructuredMesh& mesh = *view->CaseManager()->m_mesh;
    const int n = mesh.GetNodeCount();
    CWHFieldSet* fields = ProjectFields();
    ASSERT_NE(fields, nullptr);
    // From level 0 to 2 the bed gets -3, -2, -1 and the velocity 0, 0.5, 1.0. The values differ so
    // that the chart check on index 2 can tell that level from the others.
    for (int level = 0; level < 3; ++level) {
        const std::wstring s = std::to_wstring(level);
        fields->AddScalarField(L"Initial Bed Elevation_IJ_" + s, 9100 + level, mesh.GetI(), mesh.GetJ(), 1, -3.0 + level);
        fields->AddScalarField(L"U Velocity (x)_IJ_" + s, 9200 + level, mesh.GetI(), mesh.GetJ(), 1, 0.5 * level);
    }
    ASSERT_GT(n, 0);
    Command(32966);
    CDLGTest* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    auto* sources = dynamic_cast<wxComboBox*>(dialog->FindWindow(1858));
    EXPECT_EQ(sources->GetCount(), 2u);
    // It opens on the flow results the view has, named in the list, with their K line and
    // the profile chart drawn at once.
    EXPECT_EQ(sources->GetValue(), "Flow Results");
    EXPECT_TRUE(dialog->FindWindow(1899)->IsEnabled());
    orva::test::PumpEvents(3);
    EXPECT_EQ(dialog->GetSize().x, dialog->ExpandedRect().width);
    // The two widths have to differ, or matching one of them would not show whether the chart is
    // open.
    EXPECT_LT(dialog->CollapsedRect().width, dialog->ExpandedRect().width);
    EXPECT_TRUE(dialog->FindWindow(1949)->IsShown());
    const probe::ProfileChart& chart = dialog->Model().m_chart;
    EXPECT_EQ(chart.m_axisTitles[0], L"Velocity Magnitude(m/s)");

    // Initial conditions hide it; the flow results show it again.
    Choose(1858, 0);
    orva::test::PumpEvents(3);
    EXPECT_EQ(dialog->GetSize().x, dialog->CollapsedRect().width);
    EXPECT_FALSE(dialog->FindWindow(1899)->IsEnabled());
    Choose(1858, 1);
    orva::test::PumpEvents(3);
    EXPECT_EQ(dialog->GetSize().x, dialog->ExpandedRect().width);
    EXPECT_TRUE(dialog->FindWindow(1949)->IsShown());
    EXPECT_TRUE(dialog->FindWindow(1899)->IsEnabled());
    Choose(1949, 0);
    EXPECT_EQ(chart.m_axisTitles[0], L"U Velocity (x)(m/s)");
    EXPECT_DOUBLE_EQ(chart.m_profileValues[2], 1.0);
    dialog->Update();
    orva::test::PumpEvents(2);
    // The title names the node by its number: I = 2 on line J = 1 gives 2 + 0 * nI = 2.
    Spin(1889, 2);
    EXPECT_EQ(chart.m_axisTitles[2], L"Node = 2");

    Choose(1858, 0);
    orva::test::PumpEvents(3);
    EXPECT_EQ(dialog->GetSize().x, dialog->CollapsedRect().width);
    EXPECT_FALSE(dialog->FindWindow(1899)->IsEnabled());
}

TEST_F(ProbeDialogUiTest, In2DTheListNamesTheShownResultsAndNoProfileChartShows)
{
    // A flow result of the example's case, loaded as the tree's "Final Results" does.
    const std::string flw = CaseFile("(0).flw");
    {
        namespace r = orva::test::results;
        // The inner block closes the stream at its end, so the file is complete before
        // LoadDataFile reads it.
        std::ofstream out(flw, std::ios::binary);
        out << r::FlowResultText(MeshNodeTypes(), {7200, 0.5, 3}, [](int, int i, int) {
            return r::FlowValues{0.25f, 0.1f, 0.01f, 3.5f + 0.01f * float(i), 1.0f, 0.2f, 0.3f, 0};
        });
    }
    view->LoadDataFile(2, orva::Widen(flw), 3);
    ASSERT_EQ(view->Global().m_flowResultState, 3);
    ASSERT_TRUE(seams.messageBox.Calls().empty());

    Command(32966);
    CDLGTest* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    orva::test::PumpEvents(3);
    auto* sources = dynamic_cast<wxComboBox*>(dialog->FindWindow(1858));
    ASSERT_NE(sources, nullptr);
    EXPECT_EQ(sources->GetValue(), "Flow Results");
    EXPECT_TRUE(orva::test::ShowsText(dynamic_cast<wxStaticText*>(dialog->FindWindow(1859))->GetLabelText(), L"Bed.Elevation(m)"));
    // The rows are the flow result's: the water surface of node (1, 1).
    bool surfaceShown = false;
    // The row is found by its label, wherever it stands; the flag makes a missing row fail instead
    // of skipping the check.
    for (std::size_t k = 0; k < dialog->Model().m_labels.size(); ++k)
        if (dialog->Model().m_labels[k] == L"Water.Surf.(m)") {
            surfaceShown = true;
            EXPECT_NEAR(std::stod(dialog->Model().m_values[k]), 3.5, 1e-4);
        }
    EXPECT_TRUE(surfaceShown);

    // No profile chart in 2D: the dialog stays narrow, its variable list hidden.
    EXPECT_EQ(dialog->GetSize().x, dialog->CollapsedRect().width);
    EXPECT_FALSE(dialog->FindWindow(1949)->IsShown());
    EXPECT_FALSE(dialog->FindWindow(1899)->IsEnabled());
    // Leaving the flow results and coming back is what widens the dialog again in 3D; here it has
    // to stay narrow.
    Choose(1858, 0);
    Choose(1858, 1);
    orva::test::PumpEvents(3);
    EXPECT_EQ(dialog->GetSize().x, dialog->CollapsedRect().width);
    EXPECT_FALSE(dialog->FindWindow(1949)->IsShown());

    // Both spins are wide enough for their two arrows, inside the group, clear of the boxes
    // and of each other, and each steps both ways.
    const wxRect group = dialog->FindWindow(1951)->GetRect();
    for (int id : {1889, 1890}) {
        wxWindow* spin = dialog->FindWindow(id);
        const wxRect r = spin->GetRect();
        EXPECT_GE(r.width, spin->GetBestSize().x) << id;
        EXPECT_TRUE(group.Contains(r)) << id;
    }
    EXPECT_FALSE(dialog->FindWindow(1889)->GetRect().Intersects(dialog->FindWindow(1857)->GetRect()));
    EXPECT_FALSE(dialog->FindWindow(1856)->GetRect().Intersects(dialog->FindWindow(1889)->GetRect()));
    EXPECT_FALSE(dialog->FindWindow(1857)->GetRect().Intersects(dialog->FindWindow(1890)->GetRect()));
    const int i = 2, j = 2, n = i + (j - 1) * view->CaseManager()->m_mesh->GetI();
    dialog->SetProbeNode(&i, &j, &n);
    Spin(1889, 3);
    EXPECT_EQ(dialog->Model().m_nodeI, 3);
    Spin(1889, 2);
    EXPECT_EQ(dialog->Model().m_nodeI, 2);
    Spin(1890, 3);
    EXPECT_EQ(dialog->Model().m_nodeJ, 3);
    Spin(1890, 2);
    EXPECT_EQ(dialog->Model().m_nodeJ, 2);
}
