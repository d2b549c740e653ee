#pragma once
// The example project in the real frame for a road: its steps with their pictures, the
// real windows of the dialogs a command opens (shown modeless and worked as the user
// works them), and the user's step that makes the reach's two ends boundary lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <wx/event.h>
#include <wx/slider.h>

#include "boundary/boundary_sheet_request.h"
#include "boundary/input_value_model.h"
#include "datastore/node_string.h"
#include "boundary/ui/dlg_input_value.h"
#include "platform/dialog_seam.h"
#include "shell/bar_controls.h"
#include "playback/result_chooser_model.h"
#include "playback/ui/result_choosers.h"
#include "shell/dialog_base.h"
#include "shell/my_tree.h"
#include "shell/tree_view_bar.h"
#include "tests/support/build_paths.h"
#include "tests/support/tree_search.h"
#include "tests/tools_ui/picking_view.h"
#include "tests/ui/dialog_controls.h"
#include "tests/ui/roads/road_steps.h"
#include "tests/ui/ui_test_support.h"
#include "tools/mesh_tool_dialogs.h"
#include "tools/ui/mesh_tool_dialogs.h"

class RoadViewTest : public PickingViewTest {
protected:
    void SetUp() override
    {
        PickingViewTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(view->Global().m_geometryLoaded, 1);
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        steps = std::make_unique<orva::test::RoadSteps>(
            *frame,
            [this](int& width, int& height) {
                width = view->Global().m_viewportWidth;
                height = view->Global().m_viewportHeight;
                return Pixels();
            },
            std::filesystem::path(orva::test::RoadOutputDir()) / (std::string(test->test_suite_name()) + "." + test->name()));
    }
    void TearDown() override
    {
        if (steps)
            steps->WriteIfFailed();
        steps.reset();
        PickingViewTest::TearDown();
    }

    bool Step(const std::string& name, const std::function<void()>& step) { return steps->Step(name, step); }

    // A dialog's real window shown modeless; `user` works it and ends it with a button,
    // whose return code is the answer.
    template <class Window>
    static int Shown(Window* window, const std::function<void(Window&)>& user)
    {
        window->Show();
        orva::test::PumpEvents();
        user(*window);
        orva::test::PumpEvents(1);
        const int answer = DialogResultFromWx(window->GetReturnCode());
        window->Destroy();
        orva::test::PumpEvents(1);
        return answer;
    }
    static void Press(wxWindow& window, int id)
    {
        orva::test::PressButton(&window, id);
        orva::test::PumpEvents(2);
    }
    // "Mesh Generation" worked in its real window: the cell lengths typed, OK pressed.
    static int TypeCellLengths(CGenOptModel& model, const char* x, const char* y)
    {
        return Shown<CDLGGenOpt>(new CDLGGenOpt(nullptr, model), [&](CDLGGenOpt& dialog) {
            orva::test::Type(&dialog, CGenOptModel::kCellLengthX, x);
            orva::test::Type(&dialog, CGenOptModel::kCellLengthY, y);
            Press(dialog, wxID_OK);
        });
    }
    // A result chooser worked in its real window: the entry of `run` ("(Run-2)") picked in its
    // list, OK pressed.
    static int ChooseRunInList(CResultChooserModel& model, const std::wstring& run)
    {
        return Shown<CSelectResultsDialog>(new CSelectResultsDialog(nullptr, model), [&](CSelectResultsDialog& dialog) {
            wxComboBox* list = dialog.FileList();
            ASSERT_NE(list, nullptr);
            int entry = wxNOT_FOUND;
            for (unsigned k = 0; k < list->GetCount(); ++k)
                if (list->GetString(k).ToStdWstring().find(run) != std::wstring::npos)
                    entry = static_cast<int>(k);
            EXPECT_NE(entry, wxNOT_FOUND) << orva::Narrow(run) << " is not listed";
            if (entry != wxNOT_FOUND)
                orva::test::Choose(&dialog, list->GetId(), entry);
            Press(dialog, wxID_OK);
        });
    }

    // A click of the mouse on the label of a tree's item, where the mouse finds it.
    void ClickTreeLabel(CMyTree& tree, orva::TreeItem item, wxEventType down = wxEVT_LEFT_DOWN,
                        wxEventType up = wxEVT_LEFT_UP)
    {
        ASSERT_NE(item, orva::kTreeNone);
        const wxTreeItemId id = orva::WxTreeControl::Id(item);
        tree.EnsureVisible(id);
        orva::test::PumpEvents(1);
        wxRect label;
        ASSERT_TRUE(tree.GetBoundingRect(id, label, true));
        for (wxEventType type : {down, up}) {
            wxMouseEvent event(type);
            event.SetPosition(label.GetPosition() + wxPoint(label.GetWidth() / 2, label.GetHeight() / 2));
            event.SetEventObject(&tree);
            tree.GetEventHandler()->ProcessEvent(event);
        }
        orva::test::PumpEvents(2);
    }

    // The case's item of the project tree picked with the mouse, as its menu is opened.
    void PickCase(int n)
    {
        CMyTree& tree = frame->FileViewBar()->Tree();
        const orva::TreeItem item = orva::test::FindTreeItem(tree.Control(), L"Case-" + std::to_wstring(n));
        ASSERT_NE(item, orva::kTreeNone) << n;
        tree.RightClickLabel(orva::WxTreeControl::Id(item));
        orva::test::PumpEvents(1);
    }

    // The reach's upstream (j = 0) and downstream (last j) lines made boundary nodes with the
    // "Define Rectangle" value tool on "Nodal Boundary ID", its value picked in the real
    // "Input Value" dialog. Each is one edit record.
    void MarkTheEndsAsBoundary()
    {
        ShowVariable(L"Nodal Boundary ID");
        orva::ScriptedDialog<CInputValueModel> value([](CInputValueModel& model) {
            return Shown<CDLGInputValue>(new CDLGInputValue(nullptr, model), [](CDLGInputValue& dialog) {
                orva::test::SendControlEvent(dialog, wxEVT_CHOICE, CInputValueModel::kValueList, 1);
                Press(dialog, wxID_OK);
            });
        });
        Command(kDefineRectangle);
        ASSERT_TRUE(Checked(kDefineRectangle));
        const int I = Mesh().GetI(), J = Mesh().GetJ();
        for (int j : {0, J - 1})
            PickRectangle(0, j, I - 1, j);
        EXPECT_EQ(value.Runs(), 2);
        for (int j : {0, J - 1})
            for (int i = 0; i < I; ++i)
                ASSERT_EQ(Mesh().GetNode(i, j)->m_type, Mesh().GetBoundaryCode()) << i << " " << j;
        Command(kPan);
    }

    // The program started again on the example's geometry after its window was closed
    // (`closed`: by the road's own Exit, else closed here as the program ends).
    void StartAgainOnTheExample(bool closed)
    {
        if (!closed)
            frame->Close(true);
        frame = nullptr;
        orva::test::PumpEvents();
        OpenFrame();
        ASSERT_FALSE(HasFatalFailure());
        steps->SetFrame(*frame);
        ASSERT_TRUE(OpenThroughTheDocument(ExampleKey() + L".geo"));
        ASSERT_EQ(view->Global().m_geometryLoaded, 1);
    }
    // The 3D plane slider dragged to `position`.
    static void MovePlaneSlider(int position)
    {
        ASSERT_NE(g_planeSlider, nullptr);
        g_planeSlider->SetValue(position);
        wxCommandEvent slide(wxEVT_SLIDER, g_planeSlider->GetId());
        slide.SetEventObject(g_planeSlider);
        g_planeSlider->GetEventHandler()->ProcessEvent(slide);
        orva::test::PumpEvents(2);
    }
    // An inlet of 150 m3/s drawn with "Add Node String" from node (i1, j1) to (i2, j2),
    // 0-based, its kind chosen and its page confirmed; AddInletAcross: over the whole of
    // line j.
    void AddInlet(int i1, int j1, int i2, int j2)
    {
        orva::ScriptedDialog<CSelectBoundaryKindModel> kind([](CSelectBoundaryKindModel& m) {
            m.OnRadio(CSelectBoundaryKindModel::kInletRadio);
            return orva::kDialogOk;
        });
        orva::ScriptedDialog<BoundarySheetRequest> sheet([](BoundarySheetRequest& request) {
            request.string->SetKind(1);
            request.string->SetFlowType(2);
            request.string->SetValue(150.0);
            return orva::kDialogOk;
        });
        constexpr int kAddNodeStringTool = 32904;
        Command(kAddNodeStringTool);
        Click(i1, j1);
        Click(i2, j2);
        Command(kPan);
        EXPECT_EQ(sheet.Runs(), 1);
    }
    void AddInletAcross(int j) { AddInlet(0, j, Mesh().GetI() - 1, j); }

    // The rectangle tool's two corners clicked at nodes (i1, j1) and (i2, j2), 0-based.
    void PickRectangle(int i1, int j1, int i2, int j2)
    {
        Click(i1, j1);
        EXPECT_EQ(view->m_rectangleStep, 1);
        Click(i2, j2);
        EXPECT_EQ(view->m_rectangleStep, 0);
    }

    // "Load Local Mesh" on window `k` (1-based) with the refinement factors entered.
    void LoadLocalMesh(int k, int factorI, int factorJ)
    {
        orva::ScriptedDialog<CSelLOcalMeshModel> select([k](CSelLOcalMeshModel& m) {
            m.m_selected = k - 1;
            return orva::kDialogOk;
        });
        orva::ScriptedDialog<CRefineLocalMeshModel> refine([factorI, factorJ](CRefineLocalMeshModel& m) {
            m.m_refineI = factorI;
            m.m_refineJ = factorJ;
            return orva::kDialogOk;
        });
        Command(kLoadLocalMesh);
    }

    static constexpr int kPan = 32772, kDefineRectangle = 32954, kLoadLocalMesh = 33148;
    std::unique_ptr<orva::test::RoadSteps> steps;
};
