// What a user sees of the templates at the toolkit's default font: every dialog and page
// made as the program makes it shows its caption and each label whole (no other control
// over its text, no button over another, no box edge across a text) and keeps every
// control inside its window, and every page of every property sheet fits its sheet on a
// 1280 x 800 screen; the Display Options pages show each list's chosen entry and each
// read-only box's value whole too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

#include "datastore/case_data.h"
#include "parameters/parameter_sheet_logic.h"
#include "parameters/ui/ps_set_parameters.h"
#include "platform/dialog_seam.h"
#include "platform/wx/wx_message_box.h"
#include "render/view/display_options.h"
#include "shell/dialog_base.h"
#include "shell/page_base.h"
#include "shell/ps_display_pmt.h"
#include "shell/template_labels.h"
#include "shell/whole_text.h"
#include "tests/support/build_paths.h"
#include "tests/ui/example_view.h"
#include "tests/ui/resource_templates.h"
#include "tests/ui/ui_test_support.h"
#include "tests/ui/whole_texts.h"

namespace {

constexpr int kScreenWidth = 1280, kScreenHeight = 800;

bool IsLabel(const wxWindow& window)
{
    return dynamic_cast<const wxStaticText*>(&window) || dynamic_cast<const wxCheckBox*>(&window) ||
           dynamic_cast<const wxRadioButton*>(&window) || dynamic_cast<const wxButton*>(&window);
}

// Where a control's text is drawn: a static text's from its aligned side, a check box's or
// radio button's (with its indicator) from the left, a button's in its middle; all of a
// control that is not a label.
wxRect DrawnRect(const wxWindow& control)
{
    const wxRect r = control.GetRect();
    if (!IsLabel(control) || control.GetLabel().empty())
        return r;
    // The text's own size, whatever least size the template gave the control.
    auto& label = const_cast<wxWindow&>(control);
    const wxSize least = label.GetMinSize();
    label.SetMinSize(wxDefaultSize);
    label.InvalidateBestSize();
    wxSize text = label.GetBestSize();
    label.SetMinSize(least);
    label.InvalidateBestSize();
    if (dynamic_cast<const wxButton*>(&control))
        text = control.GetTextExtent(orva::test::LabelShown(&control));
    const int w = std::min(r.width, text.x), h = std::min(r.height, text.y);
    int x = r.x;
    const long style = control.GetWindowStyle();
    if (dynamic_cast<const wxButton*>(&control) || (style & wxALIGN_CENTRE_HORIZONTAL))
        x = r.x + (r.width - w) / 2;
    else if (style & wxALIGN_RIGHT)
        x = r.x + r.width - w;
    return {x, r.y + (r.height - h) / 2, w, h};
}

// Two rectangles overlap by more than a pixel or two each way (a glyph's side bearing).
bool Overlap(const wxRect& a, const wxRect& b)
{
    constexpr int kSlack = 2;
    return std::min(a.GetRight(), b.GetRight()) - std::max(a.x, b.x) >= kSlack &&
           std::min(a.GetBottom(), b.GetBottom()) - std::max(a.y, b.y) >= kSlack;
}

// A label's text that another control of its window covers (the later one is drawn over the
// earlier one), or that runs across the edge of the box holding its start.
void HiddenTextFaults(const wxWindow& window, std::vector<std::string>& faults)
{
    std::vector<const wxWindow*> shown, boxes;
    for (const wxWindow* child : window.GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        (dynamic_cast<const wxStaticBox*>(child) ? boxes : shown).push_back(child);
    }
    for (std::size_t a = 0; a < shown.size(); ++a) {
        const wxRect ra = DrawnRect(*shown[a]);
        for (std::size_t b = a + 1; b < shown.size(); ++b)
            if ((IsLabel(*shown[a]) || IsLabel(*shown[b])) && Overlap(ra, DrawnRect(*shown[b])))
                faults.push_back(DescribeWindow(*shown[a]) + ": meets " + DescribeWindow(*shown[b]));
        if (!IsLabel(*shown[a]))
            continue;
        for (const wxWindow* box : boxes) {
            wxRect inside = box->GetRect();
            inside.Inflate(2);
            if (inside.Contains(ra.GetTopLeft()) && !inside.Contains(ra))
                faults.push_back(DescribeWindow(*shown[a]) + ": across the edge of " + DescribeWindow(*box));
        }
    }
}

// The shown controls of `window` (recursively) that lie outside the client area of their
// parent, whose label is wider than the control, or whose text another control hides, as
// "what: why".
void LayoutFaults(const wxWindow& window, std::vector<std::string>& faults)
{
    HiddenTextFaults(window, faults);
    const wxSize room = window.GetClientSize();
    for (const wxWindow* child : window.GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        const wxRect r = child->GetRect();
        if (r.x < 0 || r.y < 0 || r.GetRight() >= room.x || r.GetBottom() >= room.y)
            faults.push_back(DescribeWindow(*child) + ": outside " +
                             wxString::Format("%dx%d", room.x, room.y).utf8_string());
        // A button's text needs no more than its own width (not the toolkit's default size).
        const wxSize needs = dynamic_cast<const wxButton*>(child) ? WholeTextSize(const_cast<wxWindow&>(*child))
                                                                   : child->GetBestSize();
        // A button or box draws its frame around the text: only a static text's height holds
        // text alone.
        const bool cutBelow = dynamic_cast<const wxStaticText*>(child) && needs.y > r.height + 2;
        if (IsLabel(*child) && !child->GetLabel().empty() && (needs.x > r.width || cutBelow))
            faults.push_back(DescribeWindow(*child) + ": its label needs " +
                             wxString::Format("%dx%d", needs.x, needs.y).utf8_string());
        if (!dynamic_cast<const wxStaticBox*>(child))
            LayoutFaults(*child, faults);
    }
}

// The grids under `window` (recursively) whose header or cells a user cannot read whole
// where the grid opens: a column narrower than its label's widest line or than a cell's
// text, a label row lower than its lines, or a list's columns running past its right edge.
void GridTextFaults(wxWindow& window, std::vector<std::string>& faults)
{
    for (wxWindow* child : window.GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        GridTextFaults(*child, faults);
        auto* grid = dynamic_cast<wxGrid*>(child);
        if (!grid)
            continue;
        const std::string what = DescribeWindow(*grid);
        wxClientDC dc(grid);
        int right = grid->GetRowLabelSize();
        for (int c = 0; c < grid->GetNumberCols(); ++c) {
            wxCoord w = 0, h = 0;
            dc.SetFont(grid->GetLabelFont());
            dc.GetMultiLineTextExtent(grid->GetColLabelValue(c), &w, &h);
            int need = w;
            if (h > grid->GetColLabelSize())
                faults.push_back(what + ": the label of column " + std::to_string(c) + " needs " + std::to_string(h) +
                                 " pixels of height, has " + std::to_string(grid->GetColLabelSize()));
            dc.SetFont(grid->GetDefaultCellFont());
            for (int r = 0; r < std::min(grid->GetNumberRows(), 50); ++r) {
                dc.GetTextExtent(grid->GetCellValue(r, c), &w, &h);
                need = std::max(need, static_cast<int>(w));
            }
            if (need > grid->GetColSize(c))
                faults.push_back(what + ": column " + std::to_string(c) + " (" + grid->GetColLabelValue(c).utf8_string() +
                                 ") needs " + std::to_string(need) + " pixels, has " + std::to_string(grid->GetColSize(c)));
            right += grid->GetColSize(c);
        }
        // A list of a few columns is read whole (a vertical scroll bar takes its width off the
        // client area); a wide sheet scrolls.
        if (grid->GetNumberCols() <= 3 && right > grid->GetClientSize().x)
            faults.push_back(what + ": its columns end at " + std::to_string(right) + ", its client area at " +
                             std::to_string(grid->GetClientSize().x));
    }
}

// The sizes of the boxes a template gives, in its order and in pixels of `window`'s font.
std::vector<wxSize> TemplateBoxSizes(const std::string& file, const wxString& name, const wxWindow& window)
{
    std::vector<wxSize> sizes;
    wxXmlDocument document;
    if (!document.Load(file))
        return sizes;
    for (wxXmlNode* node = document.GetRoot()->GetChildren(); node; node = node->GetNext()) {
        if (node->GetName() != "object" || node->GetAttribute("name") != name)
            continue;
        for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext()) {
            if (child->GetName() != "object" || child->GetAttribute("class") != "wxStaticBox")
                continue;
            for (wxXmlNode* part = child->GetChildren(); part; part = part->GetNext()) {
                long w = 0, h = 0;
                const wxString text = part->GetNodeContent();
                if (part->GetName() == "size" && text.EndsWith("d") && text.BeforeFirst(',').ToLong(&w) &&
                    text.AfterFirst(',').BeforeLast('d').ToLong(&h))
                    sizes.push_back(window.ConvertDialogToPixels(wxSize(static_cast<int>(w), static_cast<int>(h))));
            }
        }
    }
    return sizes;
}

// A box keeps the width its template gives it: what it holds is fitted inside it. (It may
// grow down where the toolkit's controls are taller than the template's rows, and to the
// right into room where nothing else of its window stands.)
void GrownBoxFaults(const wxWindow& window, const std::vector<wxSize>& sizes, std::vector<std::string>& faults)
{
    std::size_t n = 0;
    for (const wxWindow* child : window.GetChildren()) {
        if (!dynamic_cast<const wxStaticBox*>(child))
            continue;
        if (n >= sizes.size())
            return;
        const wxSize was = sizes[n++], now = child->GetSize();
        if (now.x <= was.x + 1)
            continue;
        const wxRect r = child->GetRect();
        const wxRect grown(r.x + was.x, r.y, now.x - was.x, r.height);
        for (const wxWindow* other : window.GetChildren())
            if (other != child && other->IsShown() && grown.Intersects(other->GetRect()) &&
                !r.Contains(other->GetRect().GetTopLeft()))
                faults.push_back(DescribeWindow(*child) +
                                 wxString::Format(": grew from %d wide over ", was.x).utf8_string() +
                                 DescribeWindow(*other));
    }
}

}

TEST(TemplateLayoutTest, EveryDialogAndPageShowsItsLabelsWholeInsideItsWindow)
{
    const std::string folder = orva::test::SourceDir() + "/resources";
    ASSERT_TRUE(LoadUiResources(folder));
    // Pages are made inside their sheet; a hidden frame stands in for it.
    auto* host = new wxFrame(nullptr, wxID_ANY, "pages");
    const std::vector<ResourceTemplate> templates = ResourceTemplates(folder);
    ASSERT_GT(templates.size(), 60u);
    for (const ResourceTemplate& t : templates) {
        SCOPED_TRACE(t.file + " " + t.name.utf8_string());
        long id = 0;
        ASSERT_TRUE(t.name.ToLong(&id));
        std::vector<std::string> faults;
        if (t.kind == "wxDialog") {
            auto* dialog = new CDialogBase;
            ASSERT_TRUE(dialog->CreateFromResource(nullptr, static_cast<int>(id)));
            LayoutFaults(*dialog, faults);
            orva::test::OverlappingButtonFaults(*dialog, faults);
            GrownBoxFaults(*dialog, TemplateBoxSizes(folder + "/" + t.file, t.name, *dialog), faults);
            const wxSize size = dialog->GetSize();
            if (size.x > kScreenWidth || size.y > kScreenHeight)
                faults.push_back(wxString::Format("the dialog is %dx%d", size.x, size.y).utf8_string());
            // The title bar shows the caption whole beside its buttons.
            if (const int fit = orva::CaptionFitWidth(*dialog, dialog->GetTitle()); size.x < fit)
                faults.push_back(wxString::Format("the caption \"%s\" needs %d pixels of %d", dialog->GetTitle(), fit,
                                                  size.x)
                                     .utf8_string());
            dialog->Destroy();
        } else {
            auto* page = new CPageBase(static_cast<int>(id), "page");
            page->Create(host);
            ASSERT_TRUE(page->EnsureCreated());
            page->SetSize(page->GetBestSize());
            page->Layout();
            LayoutFaults(*page, faults);
            orva::test::OverlappingButtonFaults(*page, faults);
            // The template's controls are those of the panel the page shows.
            if (!page->GetChildren().empty()) {
                const wxWindow& content = *page->GetChildren().front();
                GrownBoxFaults(content, TemplateBoxSizes(folder + "/" + t.file, t.name, content), faults);
            }
            page->Destroy();
        }
        for (const std::string& fault : faults)
            ADD_FAILURE() << fault;
    }
    host->Destroy();
    orva::test::PumpEvents(2);
}

// A label too narrow for its text, as the toolkit's font makes it, is widened without
// running under what follows it: a text field after it gives up some width, another label
// makes it take two lines, and a box around it keeps it inside, keeping its width: a button
// there grows to the left over a field's spare width or takes two lines.
TEST(TemplateLayoutTest, AWidenedLabelStaysClearOfWhatFollowsIt)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "labels", wxDefaultPosition, wxSize(600, 400));
    auto* panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 400));
    auto* fileLabel = new wxStaticText(panel, wxID_ANY, "Intermediate File", wxPoint(10, 10), wxSize(30, 20));
    auto* field = new wxTextCtrl(panel, wxID_ANY, "", wxPoint(44, 8), wxSize(240, 26));
    auto* wordy = new wxStaticText(panel, wxID_ANY, "Time Steps to reach steady state", wxPoint(10, 60),
                                   wxSize(60, 20));
    auto* after = new wxStaticText(panel, wxID_ANY, "Next", wxPoint(130, 60), wxSize(40, 20));
    auto* box = new wxStaticBox(panel, wxID_ANY, "Numerical", wxPoint(0, 120), wxSize(200, 60));
    auto* check = new wxCheckBox(panel, wxID_ANY, "Upstream water surface assignment", wxPoint(10, 145),
                                 wxSize(60, 20));
    // A button at the right edge of its box, beside a list: its text takes two lines.
    auto* sizeBox = new wxStaticBox(panel, wxID_ANY, "Define Size Class", wxPoint(300, 10), wxSize(250, 200));
    auto* list = new wxListBox(panel, wxID_ANY, wxPoint(310, 40), wxSize(100, 150));
    auto* wide = new wxButton(panel, wxID_ANY, "Delete Size Class", wxPoint(420, 100), wxSize(70, 28));
    // A button after a text field in its row: the field gives up some width.
    auto* valueBox = new wxStaticBox(panel, wxID_ANY, "Light", wxPoint(0, 220), wxSize(290, 60));
    auto* value = new wxTextCtrl(panel, wxID_ANY, "", wxPoint(10, 240), wxSize(200, 28));
    auto* select = new wxButton(panel, wxID_ANY, "Select...", wxPoint(214, 240), wxSize(30, 28));
    const int sizeBoxWidth = sizeBox->GetSize().x, valueBoxWidth = valueBox->GetSize().x;
    const int fieldRight = field->GetRect().GetRight();

    FitLabelsToTheirText(*panel);

    EXPECT_GE(fileLabel->GetSize().x, fileLabel->GetBestSize().x);
    EXPECT_LT(fileLabel->GetRect().GetRight(), field->GetRect().x);
    EXPECT_EQ(field->GetRect().GetRight(), fieldRight);
    EXPECT_LT(wordy->GetRect().GetRight(), after->GetRect().x);
    EXPECT_GE(wordy->GetSize().x, wordy->GetBestSize().x);
    EXPECT_GE(wordy->GetSize().y, wordy->GetBestSize().y);
    EXPECT_GT(wordy->GetSize().y, 20);
    EXPECT_LT(check->GetRect().GetRight(), box->GetRect().GetRight());
    EXPECT_GE(check->GetSize().x, check->GetBestSize().x);
    EXPECT_EQ(sizeBox->GetSize().x, sizeBoxWidth);
    EXPECT_TRUE(wide->GetLabelText().Contains("\n")) << wide->GetLabelText();
    EXPECT_LT(wide->GetRect().GetRight(), sizeBox->GetRect().GetRight());
    EXPECT_GT(wide->GetRect().x, list->GetRect().GetRight());
    EXPECT_EQ(valueBox->GetSize().x, valueBoxWidth);
    EXPECT_GE(select->GetSize().x, select->GetBestSize().x);
    EXPECT_LT(select->GetRect().GetRight(), valueBox->GetRect().GetRight());
    EXPECT_LT(value->GetRect().GetRight(), select->GetRect().x);
    std::vector<std::string> faults;
    LayoutFaults(*panel, faults);
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
    frame->Destroy();
    orva::test::PumpEvents(1);
}

namespace {

class SheetLayoutTest : public ExampleViewTest {
protected:
    // Every page of the sheet made active in turn: the sheet fits the screen and each page's
    // controls lie inside the page as the sheet shows it; with `chosenTexts`, each list's
    // chosen entry and each box's value (editable ones as they open) are shown whole too.
    void CheckSheet(CSheetBase& sheet, const std::string& name, bool chosenTexts = false)
    {
        sheet.Show();
        orva::test::PumpEvents();
        for (int i = 0; i < sheet.PageCount(); ++i) {
            SCOPED_TRACE(name + " page " + sheet.Page(i)->Caption().utf8_string());
            ASSERT_TRUE(sheet.SetActivePage(i));
            orva::test::PumpEvents(1);
            const wxSize size = sheet.GetSize();
            EXPECT_LE(size.x, kScreenWidth);
            EXPECT_LE(size.y, kScreenHeight);
            std::vector<std::string> faults;
            LayoutFaults(*sheet.Page(i), faults);
            orva::test::OverlappingButtonFaults(*sheet.Page(i), faults);
            GridTextFaults(*sheet.Page(i), faults);
            if (chosenTexts)
                orva::test::CutTextFaults(*sheet.Page(i), faults, true);
            for (const std::string& fault : faults)
                ADD_FAILURE() << fault;
        }
    }
};

}

TEST_F(SheetLayoutTest, EveryPageOfEveryParameterSheetFitsItsSheet)
{
    CFFOrva2d_parameters* record = view->CaseManager()->m_parameters.get();
    ASSERT_NE(record, nullptr);
    const struct {
        int mode, modelKind;
    } sheets[] = {{0, 0}, {0, CParameterSheetLogic::kReducedFlowKind}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 6}, {6, 8}};
    for (const auto& s : sheets) {
        int mode = s.mode, kind = s.modelKind;
        if (!IsParameterModeOffered(mode, kind))
            continue;
        auto* sheet = new CPSSetParameters(L"Parameters", L"Case-1", &mode, record, &kind);
        CheckSheet(*sheet, "mode " + std::to_string(s.mode) + " kind " + std::to_string(s.modelKind));
        sheet->Destroy();
        orva::test::PumpEvents(1);
    }
}

TEST_F(SheetLayoutTest, EveryPageOfTheDisplayOptionsFitsItsSheet)
{
    int runs = 0;
    orva::ScriptedDialog<DisplayOptionsRequest> user([&](DisplayOptionsRequest& request) {
        ++runs;
        auto* sheet = new CPSDisplayPmt(frame, request);
        CheckSheet(*sheet, "Display Options", true);
        sheet->Destroy();
        orva::test::PumpEvents(1);
        return orva::kDialogCancel;
    });
    view->RunDisplayOptions(0, view->m_current2dPlane);
    EXPECT_EQ(runs, 1);
}
