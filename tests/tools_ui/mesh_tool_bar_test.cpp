// The mesh-editing bar 157 in the real frame: its buttons in order, which are offered and
// checked per model kind, the prompts of the mode tools, and the start-up's "--".
#include <wx/aui/auibar.h>
#include <wx/menu.h>

#include <map>
#include <vector>

#include "shell/orva_gui_app.h"
#include "tests/ui/example_view.h"
#include "tests/ui/shown_text.h"

namespace {

// The fixture reads the bar out of the live frame by its window id. The tests write the model
// kind, mode and geometry flag straight into the view, so they call Refresh before they read a
// button's enabled or toggled state.
class MeshToolBarTest : public ExampleViewTest {
protected:
    wxAuiToolBar& Bar()
    {
        auto* bar = dynamic_cast<wxAuiToolBar*>(frame->FindWindow(CMainFrame::kMeshEditingBar));
        EXPECT_NE(bar, nullptr);
        return *bar;
    }
    // The bar as its idle update leaves it.
    void Refresh()
    {
        // Events still queued run first, then the update handlers set each tool's state, and the
        // last pump lets whatever they queued finish. Without this the bar could still show the
        // state of the previous model kind.
        orva::test::PumpEvents(3);
        Bar().UpdateWindowUI();
        orva::test::PumpEvents(2);
    }
};

// Move Node, 32892, is the one id here that the table below judges by its own column; the other
// six share the lines column.
constexpr int kModeTools[] = {32888, 32889, 32886, 32887, 32892, 32894, 32893};

}

TEST_F(MeshToolBarTest, ButtonsInTheirOrderWithTheirPrompts)
{
    wxAuiToolBar& bar = Bar();
    std::vector<int> ids;
    // A separator is stored as 0, so the comparison below checks the grouping of the buttons as
    // well as their order.
    for (int k = 0; k < static_cast<int>(bar.GetToolCount()); ++k)
        ids.push_back(bar.FindToolByIndex(k)->GetKind() == wxITEM_SEPARATOR ? 0 : bar.FindToolByIndex(k)->GetId());
    EXPECT_EQ(ids, (std::vector<int>{32888, 32889, 32886, 32887, 33085, 32892, 32894, 32893, 0, 33047, 33048, 0, 32897,
                                     32925, 32898, 32899, 0, 33074}));
    EXPECT_EQ(bar.FindTool(32895), nullptr) << "Move K Line has no button";

    // The first text of a pair is the long help, which the menu item must share, and the second is
    // the short help. They differ only for 32888, "ADD I Line" against "Add I Line".
    const std::map<int, std::pair<const char*, const char*>> texts = {
        {32888, {"ADD I Line", "Add I Line"}},       {32886, {"Add J Line", "Add J Line"}},
        {32889, {"Delete I Line", "Delete I Line"}}, {32887, {"Delete J Line", "Delete J Line"}},
        {32894, {"Move I Line", "Move I Line"}},     {32893, {"Move J Line", "Move J Line"}},
        {32892, {"Move Node", "Move Node"}}};
    for (const auto& [id, text] : texts) {
        EXPECT_EQ(bar.FindTool(id)->GetLongHelp(), text.first) << id;
        EXPECT_EQ(bar.FindTool(id)->GetShortHelp(), text.second) << id;
        const wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->GetHelp(), text.first) << "the menu's prompt";
    }
    // Over a button its prompt goes to the status bar.
    const wxRect rect = bar.GetToolRect(32888);
    // The position is the middle of the button in the bar's own coordinates. The event is handled
    // before ProcessWindowEvent returns, so the status text can be read at once.
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    motion.SetEventObject(&bar);
    bar.ProcessWindowEvent(motion);
    EXPECT_TRUE(orva::test::ShowsText(frame->GetStatusBar()->GetStatusText(0), L"ADD I Line"));
}

TEST_F(MeshToolBarTest, OfferedAndCheckedPerModelKind)
{
    CGlobalData& g = view->Global();
    // Per model kind: the mode tools (Move Node last), the extensions, the generation.
    const struct {
        // Kind 7, for example, expects 32892 enabled but the six line tools, both extensions and
        // the generation disabled. Kind 4 expects only the generation out of these.
        int kind;
        bool lines, moveNode, extend, generate;
    } kinds[] = {
        {0, true, true, true, false},  {3, true, true, true, true},    {4, false, false, false, true},
        {6, true, true, true, false},  {7, false, true, false, false}, {8, true, true, true, true},
    };
    for (const auto& k : kinds) {
        g.m_modelKind = k.kind;
        Refresh();
        for (int id : kModeTools)
            EXPECT_EQ(Bar().GetToolEnabled(id), id == 32892 ? k.moveNode : k.lines) << id << " in kind " << k.kind;
        // The bar has no button for this id, so the command's own state is asked instead.
        EXPECT_FALSE(Enabled(32895)) << "Move K Line, kind " << k.kind;
        EXPECT_EQ(Bar().GetToolEnabled(33047), k.extend) << k.kind;
        EXPECT_EQ(Bar().GetToolEnabled(33048), k.extend) << k.kind;
        EXPECT_EQ(Bar().GetToolEnabled(33074), k.generate) << k.kind;
        EXPECT_EQ(Enabled(33139), k.kind != 7) << k.kind;
        EXPECT_EQ(Enabled(33148), k.kind != 7) << k.kind;
    }

    // The loop ends on kind 8; kind 0 also offers both the line moves and Move Node, which the two
    // commands below need.
    g.m_modelKind = 0;
    Command(32894);
    EXPECT_EQ(view->m_interactionMode, 17);
    Command(32892);
    EXPECT_EQ(view->m_interactionMode, 20);
    Refresh();
    EXPECT_TRUE(Bar().GetToolToggled(32892));
    EXPECT_FALSE(Bar().GetToolToggled(32894)) << "the mark moves to the tool chosen";
    for (int id : {32888, 32889, 32886, 32887, 32893})
        EXPECT_FALSE(Bar().GetToolToggled(id)) << id;
    // Move K Line's mark follows its mode, though it is never offered.
    view->m_interactionMode = 19;
    EXPECT_TRUE(Checked(32895));
    EXPECT_FALSE(Enabled(32895));

    // Without a geometry nothing of the bar's tools is offered, nor Save as Geometry File.
    g.m_geometryLoaded = 0;
    g.m_modelKind = 3;
    Refresh();
    for (int id : {32888, 32889, 32886, 32887, 32892, 32894, 32893, 33047, 33048, 33074})
        EXPECT_FALSE(Bar().GetToolEnabled(id)) << id;
    EXPECT_FALSE(Enabled(33010));
    EXPECT_FALSE(Enabled(33139));
}

TEST(StartupArguments, ALeadingDoubleDashIsDropped)
{
    using Args = std::vector<std::wstring>;
    // Only the marker goes: the argument after it keeps its own leading dash, so a file name such
    // as "-river.geo" arrives whole.
    EXPECT_EQ(CORVA_GUIApp::StartupArguments({L"--", L"-river.geo"}), (Args{L"-river.geo"}));
    EXPECT_EQ(CORVA_GUIApp::StartupArguments({L"/p/river.geo"}), (Args{L"/p/river.geo"}));
    // The marker alone leaves an empty list, the same result as no arguments.
    EXPECT_EQ(CORVA_GUIApp::StartupArguments({L"--"}), Args{});
    EXPECT_EQ(CORVA_GUIApp::StartupArguments({}), Args{});
}
