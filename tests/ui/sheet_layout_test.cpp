// What a user sees of the templates at the toolkit's default font: every dialog and page
// made as the program makes it shows each label whole and keeps every control inside its
// window, and every page of every property sheet fits its sheet on a 1280 x 800 screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/xml/xml.h>

#include "datastore/case_data.h"
#include "parameters/parameter_sheet_logic.h"
#include "parameters/ui/ps_set_parameters.h"
#include "platform/dialog_seam.h"
#include "render/view/display_options.h"
#include "shell/dialog_base.h"
#include "shell/page_base.h"
#include "shell/ps_display_pmt.h"
#include "tests/support/build_paths.h"
#include "tests/ui/example_view.h"
#include "tests/ui/resource_templates.h"
#include "tests/ui/ui_test_support.h"

namespace {

constexpr int kScreenWidth = 1280, kScreenHeight = 800;

bool IsLabel(const wxWindow& window)
{
    return dynamic_cast<const wxStaticText*>(&window) || dynamic_cast<const wxCheckBox*>(&window) ||
           dynamic_cast<const wxRadioButton*>(&window) || dynamic_cast<const wxButton*>(&window);
}

// The shown controls of `window` (recursively) that lie outside the client area of their
// parent or whose label is wider than the control, as "what: why".
void LayoutFaults(const wxWindow& window, std::vector<std::string>& faults)
{
    const wxSize room = window.GetClientSize();
    for (const wxWindow* child : window.GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        const wxRect r = child->GetRect();
        if (r.x < 0 || r.y < 0 || r.GetRight() >= room.x || r.GetBottom() >= room.y)
            faults.push_back(DescribeWindow(*child) + ": outside " +
                             wxString::Format("%dx%d", room.x, room.y).utf8_string());
        const wxSize needs = child->GetBestSize();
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
            const wxSize size = dialog->GetSize();
            if (size.x > kScreenWidth || size.y > kScreenHeight)
                faults.push_back(wxString::Format("the dialog is %dx%d", size.x, size.y).utf8_string());
            dialog->Destroy();
        } else {
            auto* page = new CPageBase(static_cast<int>(id), "page");
            page->Create(host);
            ASSERT_TRUE(page->EnsureCreated());
            page->SetSize(page->GetBestSize());
            page->Layout();
            LayoutFaults(*page, faults);
            page->Destroy();
        }
        for (const std::string& fault : faults)
            ADD_FAILURE() << fault;
    }
    host->Destroy();
    orva::test::PumpEvents(2);
}

namespace {

class SheetLayoutTest : public ExampleViewTest {
protected:
    // Every page of the sheet made active in turn: the sheet fits the screen and each page's
    // controls lie inside the page as the sheet shows it.
    void CheckSheet(CSheetBase& sheet, const std::string& name)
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
        CheckSheet(*sheet, "Display Options");
        sheet->Destroy();
        orva::test::PumpEvents(1);
        return orva::kDialogCancel;
    });
    view->RunDisplayOptions(0, view->m_current2dPlane);
    EXPECT_EQ(runs, 1);
}
