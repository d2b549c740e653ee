#pragma once
// The real main frame, empty or with a copy of the bundled example opened the way the
// framework opens it (the document's open, then the view's initial update), for the tests
// that drive its commands and read its pixels back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/menu.h>

#include "datastore/case_data.h"
#include "datastore/field_set.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "platform/settings.h"
#include "platform/wx/wx_status_bar.h"
#include "render/renderer.h"
#include "shell/main_frame.h"
#include "shell/main_status_bar.h"
#include "shell/my_tree.h"
#include "shell/orva_gui_doc.h"
#include "shell/orva_gui_view.h"
#include "shell/tree_view_bar.h"
#include "shell/ui_resources.h"
#include "shell/view_services.h"
#include "tests/support/build_paths.h"
#include "tests/support/result_files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tree_search.h"
#include "tests/ui/dialog_controls.h"
#include "tests/ui/ui_test_support.h"
#include "tests/ui/view_pixels.h"

// The real main frame with nothing opened, shown, with the settings in the test's folder.
class MainFrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadUiResources(orva::test::SourceDir() + "/resources"));
        store = std::make_unique<orva::SettingsStore>(folder / "settings.ini");
        orva::SetSettingsStore(store.get());
        WriteProject();
        OpenFrame();
    }
    void TearDown() override
    {
        ViewServices() = CViewServices();
        if (frame)
            frame->Close(true);
        orva::test::PumpEvents();
        orva::SetSettingsStore(nullptr);
    }
    // The files the test writes into its folder before the frame is made: none here.
    virtual void WriteProject() {}
    // The program's main frame made and shown, as at start-up.
    void OpenFrame()
    {
        frame = new CMainFrame;
        ASSERT_TRUE(frame->Create());
        frame->Show();
        orva::test::PumpEvents();
        view = frame->View();
        view->m_mainFrame = frame;
        // A test that reads the frame's own status bar reads the new frame's.
        if (realStatusBar && orva::Seams().statusBar == realStatusBar.get())
            TellThroughTheStatusBar();
    }
    // A menu or tool-bar command as the user gives it: one the menu shows disabled cannot be
    // chosen, so giving it fails the test.
    void Command(int id) { orva::test::Command(*frame, id, frame->GetMenuBar()); }
    // A command the menu shows disabled, routed to the frame all the same: for the tests of
    // what a handler does when it is reached disabled (a key binding, a stale tool bar). One
    // the user can choose goes through Command.
    void CommandEvenIfDisabled(int id)
    {
        ASSERT_FALSE(UserCanChoose(id)) << "command " << id << " is offered: a user chooses it through Command";
        orva::test::SendCommand(*frame, id);
    }
    // Whether the command's update handler enables it.
    bool Enabled(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        return event.GetEnabled();
    }
    // Whether the menu (or the tool bar) shows the command enabled when it opens: its update
    // handler's word where it has one, else the item's own state; a command of no bar (a
    // tree's context menu) is offered whenever its menu is.
    bool UserCanChoose(int id) { return orva::test::UserCanChoose(*frame, id, frame->GetMenuBar()); }
    // The view's own update handler for a command: what its menu item and button show.
    wxUpdateUIEvent Update(int id)
    {
        wxUpdateUIEvent event(id);
        view->ProcessWindowEvent(event);
        return event;
    }
    // The check mark the command's update handler gives its menu item.
    bool Checked(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        return event.GetChecked();
    }
    // A mouse event in the view at client pixels (x, y).
    void Mouse(wxEventType type, int x, int y, bool left)
    {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.SetLeftDown(left);
        event.SetEventObject(view);
        view->ProcessWindowEvent(event);
    }
    // The client pixel of a point in stored mesh coordinates.
    wxPoint PixelOf(double x, double y)
    {
        double sx = 0, sy = 0, sz = 0;
        view->WorldToScreen(x - view->Global().m_originX, y - view->Global().m_originY, sx, sy, sz);
        return wxPoint(static_cast<int>(sx + 0.5), view->Global().m_viewportHeight - static_cast<int>(sy + 0.5));
    }
    // A button press and release at a client pixel, and on mesh node (i, j), 0-based.
    void ClickAt(const wxPoint& p)
    {
        Mouse(wxEVT_LEFT_DOWN, p.x, p.y, true);
        Mouse(wxEVT_LEFT_UP, p.x, p.y, false);
        orva::test::PumpEvents(1);
    }
    void ClickNode(int i, int j)
    {
        const CWHMeshNode* node = view->CaseManager()->m_mesh->GetNode(i, j);
        ASSERT_NE(node, nullptr);
        ClickAt(PixelOf(node->m_x, node->m_y));
    }
    // A polygon kept in the case as a user keeps one: Define a Polygon clicked at nodes
    // (i1, j1), (i2, j1), (i2, j2), 0-based, Save Polygon (its report's chooser cancelled),
    // Escape, and Define a Polygon again, which reads the kept ones back behind its new one,
    // given up by Escape: the polygon tools are offered while the view has a polygon.
    void KeepAPolygon(int i1, int j1, int i2, int j2)
    {
        Command(32948);
        ClickNode(i1, j1);
        ClickNode(i2, j1);
        ClickNode(i2, j2);
        Command(32956);
        orva::test::PressKey(view, WXK_ESCAPE);
        Command(32948);
        orva::test::PressKey(view, WXK_ESCAPE);
        orva::test::PumpEvents(1);
        ASSERT_TRUE(UserCanChoose(32950)) << "a kept polygon to delete";
    }
    // A bag type made in the "Sand Bag Inventory" (its length typed, "Create", OK): the
    // sandbag tools are offered once there is one.
    void MakeABagType()
    {
        Command(33106);
        wxDialog* inventory = view->m_leveeClosureDialog;
        ASSERT_NE(inventory, nullptr);
        orva::test::Type(inventory, 1531, "2");  // the bag's length
        orva::test::Press(inventory, 1526);      // "Create"
        orva::test::Press(inventory, wxID_OK);
        ASSERT_TRUE(UserCanChoose(33094)) << "a bag type to place";
    }
    // A click at the centre of cell (i, j) of the case mesh, where the grid-line tools pick
    // their line.
    void ClickCell(int i, int j)
    {
        const CWHStructuredMesh& m = *view->CaseManager()->m_mesh;
        double x = 0, y = 0;
        for (const CWHMeshNode* n : {m.GetNode(i, j), m.GetNode(i + 1, j), m.GetNode(i, j + 1), m.GetNode(i + 1, j + 1)}) {
            ASSERT_NE(n, nullptr);
            x += n->m_x / 4;
            y += n->m_y / 4;
        }
        ClickAt(PixelOf(x, y));
    }

    // A variable of the variable tree clicked, as the user picks what the view shows.
    void ShowVariable(const std::wstring& name)
    {
        CMyTree& tree = frame->VariableViewBar()->Tree();
        const orva::TreeItem item = orva::test::FindTreeItem(tree.Control(), name);
        ASSERT_NE(item, orva::kTreeNone) << orva::Narrow(name);
        tree.ClickLabel(orva::WxTreeControl::Id(item));
        orva::test::PumpEvents(2);
        ASSERT_EQ(view->Global().m_scalarVariable, name);
    }

    // A file written at a path, as a model program leaves it.
    static void Write(const std::string& path, std::string_view text) { ASSERT_TRUE(orva::test::WriteFileAt(path, text)) << path; }
    // Node `node`'s value of the case's field `name`; -999 without the field.
    double Value(const wchar_t* name, int node)
    {
        CWHScalarField* f = view->CaseManager()->m_fieldSet->GetScalarField(name);
        return f ? f->GetValue(node) : -999.0;
    }
    // A copy of the bundled example in the test's folder.
    void CopyExample()
    {
        std::filesystem::copy(orva::test::SourceDir() + "/examples/river_reach", folder / "river_reach",
                              std::filesystem::copy_options::recursive);
    }
    // Opens as File > Open, a recent file or a drop do: the document's open, then the
    // view's initial update only after an open that succeeded.
    bool OpenThroughTheDocument(const std::wstring& path)
    {
        if (!document.OnOpenDocument(path))
            return false;
        view->OnInitialUpdate();
        orva::test::PumpEvents();
        return true;
    }

    // What the commands tell goes to the frame's own status bar from now on (a frame made
    // again takes it over), so that a test reads the message pane as the user sees it.
    void TellThroughTheStatusBar()
    {
        realStatusBar = std::make_unique<orva::WxStatusBar>(frame->GetStatusBar());
        orva::Seams().statusBar = realStatusBar.get();
    }
    // The message pane's text as the pane shows it.
    std::wstring StatusShown() const
    {
        const auto* status = frame ? dynamic_cast<const CMainStatusBar*>(frame->GetStatusBar()) : nullptr;
        return status ? status->ShownText(CMainStatusBar::kMessagePane) : L"<no status bar>";
    }
    // And its whole text.
    std::wstring StatusText() const
    {
        const wxStatusBar* status = frame ? frame->GetStatusBar() : nullptr;
        return status ? status->GetStatusText(CMainStatusBar::kMessagePane).ToStdWstring() : L"<no status bar>";
    }

    orva::test::TempFolder folder;
    std::unique_ptr<orva::SettingsStore> store;
    orva::ScopedScriptedSeams seams;
    std::unique_ptr<orva::WxStatusBar> realStatusBar;
    CMainFrame* frame = nullptr;
    CORVA_GUIView* view = nullptr;
    CORVA_GUIDoc document;
};

class ExampleViewTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(OpenThroughTheDocument(ProjectGeometry()));
    }
    // The project the frame opens: a copy of the bundled example unless a test writes
    // another one.
    void WriteProject() override { CopyExample(); }
    virtual std::wstring ProjectGeometry() const { return ExampleKey() + L".geo"; }
    std::wstring ExampleKey() const { return orva::Widen(folder / "river_reach/river_reach"); }
    // A file of the example's case, by its extension, and its bytes.
    std::string CaseFile(const std::string& extension) const
    {
        return folder / ("river_reach/river_reach_Case-1/river_reach" + extension);
    }
    std::string Read(const std::string& extension) const { return orva::test::ReadFileAt(CaseFile(extension)); }
    // The example with two layers (three levels), as the 3D model-kind command makes it.
    void MakeThreeDimensional()
    {
        ViewServices().inputVerticalLayerCount = [](CORVA_GUIView&, double& value) {
            value = 2;  // two layers on three levels
            return true;
        };
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Command(33087);
        ASSERT_EQ(view->Global().m_modelKind, 6) << "the case is 3D once the levels are made";
        seams.messageBox.Clear();
    }
    // The node types of the example's mesh, for the generated result and history files.
    orva::test::results::NodeTypes MeshNodeTypes()
    {
        const CWHStructuredMesh& mesh = *view->CaseManager()->m_mesh;
        auto nodes = orva::test::results::NodeTypes::Uniform(mesh.GetI(), mesh.GetJ());
        for (int k = 0; k < mesh.GetNodeCount(); ++k)
            nodes.types[static_cast<std::size_t>(k)] = mesh.GetNode(k)->m_type;
        return nodes;
    }
    // Text `index` of the scene's "Title" set (0 the variable, 1 the time), and the time
    // title the renderer writes for a time.
    std::wstring Title(int index)
    {
        CGLTextSet* titles = view->m_renderer->FindTextSet(L"Title");
        CGLText* text = titles ? titles->FindText(index) : nullptr;
        return text ? text->GetText() : L"<none>";
    }
    std::wstring TimeTitle(double seconds)
    {
        std::wstring text;
        view->m_renderer->SetTimeTitle(seconds, text);
        return text;
    }
    // The view drawn into its back buffer and read back, RGB rows from the bottom.
    std::vector<unsigned char> Pixels()
    {
        int width = 0, height = 0;
        return orva::test::ViewPixels(*view, width, height);
    }
};
