#pragma once
// The user's mesh edits on the example in the real frame, for a fixture that clicks the
// view at mesh points (PickingViewTest or one built on it): a grid-line tool clicked in a
// cell, the "Extend Mesh" dialog answered, the case loaded again from the project tree, and
// the example made 3D with a 3D flow result.
#include <gtest/gtest.h>

#include <wx/gdicmn.h>
#include <wx/choice.h>
#include <wx/radiobut.h>

#include "datastore/structured_mesh.h"
#include "platform/dialog_seam.h"
#include "platform/number_format.h"
#include "shell/bar_controls.h"
#include "shell/main_frame.h"
#include "shell/my_tree.h"
#include "shell/tree_view_bar.h"
#include "tests/support/result_files.h"
#include "tests/support/tree_search.h"
#include "tests/ui/ui_test_support.h"
#include "tools/mesh_tool_dialogs.h"

template <class Base>
class MeshEditSteps : public Base {
protected:
    static constexpr int kAddILine = 32888, kAddJLine = 32886, kDeleteILine = 32889, kDeleteJLine = 32887,
                         kMoveILine = 32894, kMoveJLine = 32893, kMoveNode = 32892, kExtendUpstream = 33047,
                         kExtendDownstream = 33048, kUndo = 32897, kRestore = 32925, kSaveChangesToCurrentRun = 32898,
                         kSaveChangesToNewRun = 32899, kCaseLoad = 32975;

    // The client pixel of a point in cell (i, j) at fractions (fi, fj) of its sides.
    wxPoint PixelIn(int i, int j, double fi, double fj)
    {
        const CWHStructuredMesh& m = this->Mesh();
        const CWHMeshNode& a = *m.GetNode(i, j);
        const CWHMeshNode& b = *m.GetNode(i + 1, j);
        const CWHMeshNode& c = *m.GetNode(i, j + 1);
        const CWHMeshNode& d = *m.GetNode(i + 1, j + 1);
        return this->PixelOf((1 - fj) * ((1 - fi) * a.m_x + fi * b.m_x) + fj * ((1 - fi) * c.m_x + fi * d.m_x),
                             (1 - fj) * ((1 - fi) * a.m_y + fi * b.m_y) + fj * ((1 - fi) * c.m_y + fi * d.m_y));
    }
    // A grid-line tool chosen and clicked at the centre of cell (i, j), where it picks its line.
    void LineTool(int command, int i, int j)
    {
        this->Command(command);
        this->ClickAt(PixelIn(i, j, 0.5, 0.5));
    }
    // "Extend Mesh Upstream" or "Downstream" with `lines` lines.
    void Extend(int command, int lines)
    {
        orva::ScriptedDialog<CExtendMeshModel> answer([lines](CExtendMeshModel& m) {
            m.m_lineCount = lines;
            m.m_bedSlope = 0.001;
            return orva::kDialogOk;
        });
        this->Command(command);
        ASSERT_EQ(answer.Runs(), 1);
    }
    // An orientation of the "3D Plot Control" bar chosen with its radio button.
    static void ChooseOrientation(wxRadioButton* radio)
    {
        ASSERT_NE(radio, nullptr);
        radio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
        event.SetEventObject(radio);
        radio->GetEventHandler()->ProcessEvent(event);
        orva::test::PumpEvents(1);
    }
    // An entry of the plane list of the "3D Plot Control" bar picked (0 the sliding plane).
    static void PickPlaneEntry(int entry)
    {
        ASSERT_NE(g_planeCombo, nullptr);
        ASSERT_LT(entry, static_cast<int>(g_planeCombo->GetCount()));
        g_planeCombo->SetSelection(entry);
        wxCommandEvent event(wxEVT_CHOICE, g_planeCombo->GetId());
        event.SetEventObject(g_planeCombo);
        event.SetInt(entry);
        g_planeCombo->GetEventHandler()->ProcessEvent(event);
        orva::test::PumpEvents(1);
    }
    // "Case Load" on the case's item of the project tree.
    void LoadTheCaseAgain()
    {
        CMyTree& tree = this->frame->FileViewBar()->Tree();
        const orva::TreeItem caseItem = orva::test::FindTreeItem(tree.Control(), L"Case-1");
        ASSERT_NE(caseItem, orva::kTreeNone);
        tree.RightClickLabel(orva::WxTreeControl::Id(caseItem));
        this->Command(kCaseLoad);
        ASSERT_EQ(this->view->Global().m_geometryLoaded, 1);
    }
    // The example made a 3D case of three levels, with a 3D flow result of run 1 (a velocity
    // growing along I) loaded by loading the case again.
    void LoadThreeDFlowResult()
    {
        this->MakeThreeDimensional();
        LoadThreeDFlowResultOfTheCase();
    }
    // The same on the example made 3D already.
    void LoadThreeDFlowResultOfTheCase()
    {
        namespace r = orva::test::results;
        ASSERT_EQ(this->view->Global().m_levelCount, 3);
        this->folder.WriteFile("river_reach/river_reach_Case-1/river_reach_Run-1(0).flw3d",
                               r::Flow3DResultText(this->MeshNodeTypes(), 3, {5400, 0, 0, 0, 0},
                                                   [](int, int i, int, int k) {
                                                       return r::Level3D{0, 0.5f + 0.01f * float(i), 0.25f,
                                                                         0.01f * float(k), 0.1f, 0};
                                                   },
                                                   [](int, int i, int) {
                                                       return r::Trailer3D{12.0f + 0.01f * float(i), 10, 0.5f, 0.5f, 0};
                                                   }));
        LoadTheCaseAgain();
        ASSERT_TRUE(this->seams.messageBox.Calls().empty())
            << orva::Narrow(this->seams.messageBox.Calls()[0].text);
        ASSERT_EQ(this->view->Global().m_flow3dResultState, 2);
    }
};
