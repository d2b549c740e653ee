// The tool-bar pictures, tool tips and status-bar prompts as the user sees them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <wx/artprov.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include "platform/settings.h"
#include "shell/bar_controls.h"
#include "shell/command_pictures.h"
#include "shell/command_table.h"
#include "shell/main_frame.h"
#include "shell/slider_tool_bar.h"
#include "shell/tool_bars.h"
#include "shell/ui_resources.h"
#include "tests/support/build_paths.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/shown_text.h"
#include "tests/ui/ui_test_support.h"

namespace {

// Holds one PNG for each picture and size, named like mesh_16.png. The baseline test reads the
// files and, when asked to update, writes them.
const std::string kBaselineFolder = orva::test::SourceDir() + "/tests/ui/pictures";

// The picture over white, as RGB bytes: transparency drawn the way a light bar shows it.
std::vector<unsigned char> OnWhite(const wxBitmap& bitmap)
{
    wxImage image = bitmap.ConvertToImage();
    const int pixels = image.GetWidth() * image.GetHeight();
    // wxImage keeps colour and alpha in separate arrays, so this copy holds three bytes a pixel
    // whether or not the picture is transparent.
    std::vector<unsigned char> rgb(image.GetData(), image.GetData() + 3 * pixels);
    if (image.HasAlpha()) {
        const unsigned char* alpha = image.GetAlpha();
        // Each channel is blended with white in whole numbers, and the 127 rounds to the nearest.
        // Black at alpha 128 gives (0 + 255 * 127 + 127) / 255 = 127; at alpha 0 any colour gives
        // 255.
        for (int p = 0; p < pixels; ++p)
            for (int c = 0; c < 3; ++c)
                rgb[3 * p + c] = static_cast<unsigned char>((rgb[3 * p + c] * alpha[p] + 255 * (255 - alpha[p]) + 127) / 255);
    }
    return rgb;
}

// Two bundles are compared by what they draw at 16 by 16 pixels, so a picture that draws exactly
// like the fallback counts as the fallback.
bool IsFallback(const wxBitmapBundle& bundle)
{
    const wxSize size(16, 16);
    return OnWhite(bundle.GetBitmap(size)) == OnWhite(FallbackPicture().GetBitmap(size));
}

// Share of pixels whose colour differs by more than `threshold` in some channel.
double DifferingShare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int threshold)
{
    // Pictures of different sizes, or empty ones, count as wholly different. This also keeps the
    // loop inside both arrays and the division below away from zero.
    if (a.size() != b.size() || a.empty())
        return 1.0;
    int differing = 0;
    // A pixel counts once, however many of its channels differ, and a difference equal to the
    // threshold does not count. In a 16 by 16 picture 7 differing pixels give 0.027 and 8 give
    // 0.031, so the limit of 0.03 used by the tests falls between them.
    for (size_t p = 0; p < a.size(); p += 3) {
        bool differs = false;
        for (int c = 0; c < 3; ++c)
            differs = differs || std::abs(int(a[p + c]) - int(b[p + c])) > threshold;
        differing += differs;
    }
    return double(differing) / double(a.size() / 3);
}

// What one button shows, copied out of its tool-bar item, so it stays valid after the bar is
// destroyed.
struct BarButton {
    wxString bar;
    int id;
    wxString tip;
    wxString prompt;
    wxBitmapBundle picture;
};

// The name goes into each entry so that a failure can say which bar the button is on. Items of
// other kinds, such as separators and embedded controls, are left out.
std::vector<BarButton> ButtonsOf(wxAuiToolBar& bar, const wxString& name)
{
    std::vector<BarButton> buttons;
    for (size_t i = 0; i < bar.GetToolCount(); ++i) {
        wxAuiToolBarItem* item = bar.FindToolByIndex(static_cast<int>(i));
        if (item->GetKind() == wxITEM_NORMAL || item->GetKind() == wxITEM_CHECK)
            buttons.push_back({name, item->GetId(), item->GetShortHelp(), item->GetLongHelp(), item->GetBitmapBundle()});
    }
    return buttons;
}

// Gives each test a real main frame of its own, with a settings store in a temporary folder, so
// that no test sees the settings another one left.
class CommandPicturesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadUiResources(orva::test::SourceDir() + "/resources"));
        store = std::make_unique<orva::SettingsStore>(folder / "settings.ini");
        // The program gets a plain pointer; the fixture keeps ownership. The store is set before
        // the frame is created, so the frame never runs without it.
        orva::SetSettingsStore(store.get());
        frame = new CMainFrame;
        ASSERT_TRUE(frame->Create());
        frame->Show();
        orva::test::PumpEvents();
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when an ASSERT in SetUp failed, so the frame may still be
        // null here. Closing a top-level window only schedules its deletion; pumping events lets
        // that happen while the settings store is still set.
        if (frame) {
            frame->Close(true);
            orva::test::PumpEvents();
        }
        // The members are destroyed after TearDown, so the program's pointer is taken back before
        // the store it points to goes.
        orva::SetSettingsStore(nullptr);
    }
    wxString MessagePane() const { return frame->GetStatusBar()->GetStatusText(CMainFrame::kMessagePane); }
    // Handles the event at once instead of queueing it, so the message pane can be read right
    // after the call.
    void Highlight(int id, wxMenu* menu)
    {
        wxMenuEvent event(wxEVT_MENU_HIGHLIGHT, id, menu);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }
    void CloseMenu(wxMenu* menu)
    {
        wxMenuEvent event(wxEVT_MENU_CLOSE, 0, menu);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }

    // Declared before the store, so it is destroyed after it and the folder outlives the store
    // that uses it.
    orva::test::TempFolder folder;
    std::unique_ptr<orva::SettingsStore> store;
    // A plain pointer, because wxWidgets deletes a top-level window itself after Close.
    CMainFrame* frame = nullptr;
};

}

// Gathers the buttons of the docked bars and of the player's bar into one list first, so that the
// same checks run on all of them.
TEST_F(CommandPicturesTest, EveryButtonOfEveryBarHasItsPictureTipAndPrompt)
{
    std::vector<BarButton> buttons;
    wxAuiPaneInfoArray& panes = frame->Aui().GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        if (auto* bar = dynamic_cast<wxAuiToolBar*>(panes.Item(i).window)) {
            const std::vector<BarButton> own = ButtonsOf(*bar, panes.Item(i).name);
            buttons.insert(buttons.end(), own.begin(), own.end());
        }
    }
    // The history player's bar lives in its dialog.
    wxAuiToolBar* player = CreateToolBarResource(frame, wxID_ANY, 184);
    ASSERT_NE(player, nullptr);
    const std::vector<BarButton> own = ButtonsOf(*player, "HistoryPlayer");
    buttons.insert(buttons.end(), own.begin(), own.end());
    // The entries are copies, so the bar can go before they are checked.
    player->Destroy();

    std::set<wxString> barsWithButtons;
    for (const BarButton& button : buttons) {
        SCOPED_TRACE(button.bar + wxString::Format(" %d ", button.id) + button.tip);
        barsWithButtons.insert(button.bar);
        ASSERT_TRUE(button.picture.IsOk());
        EXPECT_FALSE(IsFallback(button.picture));
        EXPECT_TRUE(button.picture.GetBitmap(wxSize(24, 24)).IsOk());
        // A tip made of blanks counts as missing. Trim changes the string in place, so it works on
        // a copy, first from the right and then from the left.
        EXPECT_FALSE(wxString(button.tip).Trim().Trim(false).empty());
        EXPECT_FALSE(button.prompt.empty());
    }
    // The loop above would pass on an empty list. Comparing the whole set catches a bar that lost
    // all its buttons as well as a new one not named here.
    EXPECT_EQ(barsWithButtons, (std::set<wxString>{"Standard", "View", "ViewTool", "Simulation", "MeshEditing",
                                                   "ImageEditing", "Shape", "PlotControl3D", "HistoryPlayer"}));

    // The slider bar's direction buttons carry their tips.
    EXPECT_EQ(g_xyIRadio->GetToolTipText(), "Select I Cross Section");
    EXPECT_EQ(g_xyMcsRadio->GetToolTipText(), "Select K Cross Section");
}

// Reads the texts off the tools in the bars first, then asks the lookup functions by command id.
TEST_F(CommandPicturesTest, TipsAndPromptsAreTheCommandsOwn)
{
    wxAuiToolBar* meshEditing = dynamic_cast<wxAuiToolBar*>(frame->FindWindow(CMainFrame::kMeshEditingBar));
    ASSERT_NE(meshEditing, nullptr);
    wxAuiToolBarItem* addILine = meshEditing->FindTool(32888);
    ASSERT_NE(addILine, nullptr);
    EXPECT_EQ(addILine->GetShortHelp(), "Add I Line");
    EXPECT_EQ(addILine->GetLongHelp(), "ADD I Line");
    wxAuiToolBar* viewTool = dynamic_cast<wxAuiToolBar*>(frame->FindWindow(CMainFrame::kViewToolBar));
    ASSERT_NE(viewTool, nullptr);
    EXPECT_EQ(viewTool->FindTool(32960)->GetShortHelp(), "Display Options");
    EXPECT_EQ(viewTool->FindTool(32771)->GetShortHelp(), "Zoom In");

    // Several entries, such as 33085 and 32908, have a tip and a prompt that differ, so mixing up
    // the two texts would fail.
    const struct {
        int id;
        const char* tip;
        const char* prompt;
    } cases[] = {
        {33085, "3D Vertical Distribution", "Vertical Distribution"},
        {32960, "Display Options", "Display Options"},
        {32908, "Adjust length of Inlet/Outlet Boundary", "Modify Inlet/Outlet Boundary"},
        {32929, "Show/Hide Bitmap Image", "Show/Hide Image"},
        {32931, "Play Frame", "Play Frame"},
        // Without a prompt of its own a button shows its tip.
        {33016, "Measure Distance bewteen Two Points", "Measure Distance bewteen Two Points"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommandTip(c.id), c.tip) << c.id;
        EXPECT_EQ(CommandPrompt(c.id), c.prompt) << c.id;
    }
    // An id that belongs to no command gives an empty tip.
    EXPECT_TRUE(CommandTip(12345).empty());
}

TEST_F(CommandPicturesTest, TheMenuShowsPromptsWhileHighlightedAndReadyAfter)
{
    wxMenuBar* menuBar = frame->GetMenuBar();
    ASSERT_NE(menuBar, nullptr);
    // Prompts from the table, else the menu text without its mnemonic, accelerator and
    // trailing blank.
    EXPECT_EQ(menuBar->FindItem(32960)->GetHelp(), "Display Options");
    EXPECT_EQ(menuBar->FindItem(32908)->GetHelp(), "Modify Inlet/Outlet Boundary");
    EXPECT_EQ(menuBar->FindItem(33085)->GetHelp(), "Vertical Distribution");
    EXPECT_EQ(menuBar->FindItem(32779)->GetHelp(), "Load Sediment Intermediate Results");
    // The prompt need not be the button's tip: the tip of 32771 is "Zoom In".
    EXPECT_EQ(menuBar->FindItem(32771)->GetHelp(), "Zoom");
    EXPECT_EQ(menuBar->FindItem(57601)->GetHelp(), "Open Geometry File...");
    // Looks at the direct items of each menu. Separators have no prompt, and entries that open a
    // submenu are passed over without going into it.
    for (size_t m = 0; m < menuBar->GetMenuCount(); ++m) {
        for (wxMenuItem* item : menuBar->GetMenu(m)->GetMenuItems()) {
            if (!item->IsSeparator() && !item->IsSubMenu()) {
                EXPECT_FALSE(item->GetHelp().empty()) << item->GetId();
            }
        }
    }

    // The state before anything is highlighted, to which the later steps must return.
    EXPECT_TRUE(orva::test::ShowsText(MessagePane(), L"Ready"));
    wxMenu* view = menuBar->GetMenu(menuBar->FindMenu("View"));
    ASSERT_NE(view, nullptr);
    Highlight(32960, view);
    EXPECT_TRUE(orva::test::ShowsText(MessagePane(), L"Display Options"));
    Highlight(32814, view);
    EXPECT_TRUE(orva::test::ShowsText(MessagePane(), L"Show/Hide Mesh"));
    // GTK reports the item left with no id: the bar says "Ready" again, as it does after
    // the menu has closed.
    Highlight(wxID_NONE, view);
    EXPECT_TRUE(orva::test::ShowsText(MessagePane(), L"Ready"));
    // Highlighted again first: the pane already says "Ready", so a close that did nothing would
    // otherwise pass.
    Highlight(32960, view);
    CloseMenu(view);
    EXPECT_TRUE(orva::test::ShowsText(MessagePane(), L"Ready"));

    // Popup items are found in their own menu.
    std::unique_ptr<wxMenu> run(LoadMenuResource(229));
    // No menu bar takes this menu over, so the test owns it and deletes it.
    ASSERT_NE(run, nullptr);
    Highlight(33015, run.get());
    EXPECT_TRUE(orva::test::ShowsText(MessagePane(), L"Refresh"));
    CloseMenu(run.get());
    EXPECT_TRUE(orva::test::ShowsText(MessagePane(), L"Ready"));
}

// Sends the mouse events straight to the bar, so the result does not depend on where the real
// pointer is.
TEST_F(CommandPicturesTest, AButtonUnderTheMouseShowsItsPrompt)
{
    auto* simulation = dynamic_cast<wxAuiToolBar*>(frame->FindWindow(CMainFrame::kSimulationBar));
    ASSERT_NE(simulation, nullptr);
    const wxRect rect = simulation->GetToolRect(32908);
    // An empty rectangle means the tool is absent or not laid out, and its middle would then hit
    // no button.
    ASSERT_FALSE(rect.IsEmpty());
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    move.SetEventObject(simulation);
    simulation->ProcessWindowEvent(move);
    EXPECT_TRUE(orva::test::ShowsText(MessagePane(), L"Modify Inlet/Outlet Boundary"));
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    leave.SetEventObject(simulation);
    simulation->ProcessWindowEvent(leave);
    EXPECT_TRUE(orva::test::ShowsText(MessagePane(), L"Ready"));
}

// Checks both directions: an entry that names a picture gets a real drawing, and a drawing in the
// SVG set is named by some entry.
TEST(CommandPictureTableTest, EveryPictureIsUsedAndEveryEntryHasOne)
{
    std::set<std::string> named;
    for (const CommandEntry& entry : CommandEntries()) {
        // A command may have no picture, and a null name must not be turned into a string.
        if (!entry.picture)
            continue;
        named.insert(entry.picture);
        EXPECT_FALSE(IsFallback(CommandPicture(entry.id))) << entry.id << " " << entry.picture;
    }
    // "stop": the Play button's picture while Play runs.
    named.insert("stop");
    for (const std::string& name : SvgPictureNames())
        EXPECT_TRUE(named.count(name)) << name << " is not the picture of any command";
    // The two lookups treat the unknown differently: a picture name gives an invalid bundle, while
    // a command id gives the fallback picture.
    EXPECT_FALSE(SvgPicture("no_such_picture").IsOk());
    EXPECT_TRUE(IsFallback(CommandPicture(12345)));
}

TEST(CommandPictureTableTest, SvgPicturesMatchTheirBaselinesAt16And24Pixels)
{
    // ORVA_UPDATE_PICTURE_BASELINES=1 writes the baselines of new or redrawn pictures.
    const bool update = std::getenv("ORVA_UPDATE_PICTURE_BASELINES") != nullptr;
    const std::vector<std::string> names = SvgPictureNames();
    // Keeps the test from passing on an empty or cut-down list, for which the loop would check
    // little or nothing.
    ASSERT_GT(names.size(), 100u);
    for (const std::string& name : names) {
        for (int pixels : {16, 24}) {
            SCOPED_TRACE(name + " at " + std::to_string(pixels));
            const wxBitmap bitmap = SvgPicture(name).GetBitmap(wxSize(pixels, pixels));
            ASSERT_TRUE(bitmap.IsOk());
            ASSERT_EQ(bitmap.GetSize(), wxSize(pixels, pixels));
            const std::string file = kBaselineFolder + "/" + name + "_" + std::to_string(pixels) + ".png";
            // The variable counts as set whatever its value, even 0. A run that updates compares
            // nothing, so look at the written files before keeping them.
            if (update) {
                wxFileName::Mkdir(kBaselineFolder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
                ASSERT_TRUE(bitmap.ConvertToImage().SaveFile(file, wxBITMAP_TYPE_PNG));
                continue;
            }
            wxImage baseline;
            ASSERT_TRUE(wxFileName::FileExists(file)) << file << " missing: run with ORVA_UPDATE_PICTURE_BASELINES=1";
            ASSERT_TRUE(baseline.LoadFile(file, wxBITMAP_TYPE_PNG));
            const std::vector<unsigned char> drawn = OnWhite(bitmap);
            // The baseline goes through the same blending as the drawing, so transparency kept in
            // the PNG does not show up as a difference.
            const std::vector<unsigned char> expected = OnWhite(wxBitmap(baseline));
            // Renderers differ a little in their edge shading, not in what they draw.
            EXPECT_LE(DifferingShare(drawn, expected, 48), 0.03);
            // Not blank: something dark enough to read stands on the white.
            int inked = 0;
            // A pixel is inked when its channels add up to less than 600, an average below 200.
            // More than 12 such pixels are needed at size 16 (256 / 20) and more than 28 at size
            // 24 (576 / 20).
            for (size_t p = 0; p < drawn.size(); p += 3)
                inked += drawn[p] + drawn[p + 1] + drawn[p + 2] < 3 * 200;
            EXPECT_GT(inked, pixels * pixels / 20);
        }
    }
}

TEST(CommandPictureTableTest, ADrawingThatChangedIsCaught)
{
    // The comparison sees a picture that is not the one of the baseline.
    const std::vector<unsigned char> mesh = OnWhite(SvgPicture("mesh").GetBitmap(wxSize(16, 16)));
    const std::vector<unsigned char> pan = OnWhite(SvgPicture("pan").GetBitmap(wxSize(16, 16)));
    // The same 48 and 0.03 as in the baseline test. Change them together, or this no longer shows
    // that the baseline test can fail.
    EXPECT_GT(DifferingShare(mesh, pan, 48), 0.03);
    EXPECT_EQ(DifferingShare(mesh, mesh, 48), 0.0);
}
