// The sheet base with two pages made from templates in memory: lazy pages, validation
// when a page is left, Apply with the modified flags, and OK in the store order.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/bookctrl.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>
#include <wx/sstream.h>
#include <wx/xrc/xmlres.h>

#include "platform/scripted_seams.h"
#include "shell/sheet_base.h"
#include "shell/ui_resources.h"
#include "tests/support/build_paths.h"
#include "tests/ui/ui_test_support.h"

namespace {

// Runs CSheetBase with two CPageBase pages, each built from an in-memory panel with a single text
// control. A value goes from the shared Record into a page's member and then its control when the
// page is first shown, and returns through a fetch and Store on Apply or OK. Tests therefore check
// the Record to see what was really stored. Open must come first, as sheet is null until then, and
// messages land in the scripted seams instead of on the screen.
constexpr const char* kTemplates = R"(<?xml version="1.0" encoding="UTF-8"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxPanel" name="9001">
    <object class="wxTextCtrl" name="1001"><pos>7,7d</pos><size>50,14d</size></object>
  </object>
  <object class="wxPanel" name="9002">
    <object class="wxTextCtrl" name="1002"><pos>7,7d</pos><size>50,14d</size></object>
  </object>
</resource>)";

// The record both pages edit, and the order stores reached it.
struct Record {
    // The starting values pass both pages' checks (3 is within 0 to 10, 2.5 is not negative), so a
    // refusal can come only from a value the test typed.
    int count = 3;
    double factor = 2.5;
    // Holds template ids, added only by a store that succeeded; an empty list means no page wrote
    // to the record.
    std::vector<int> stores;
};

// A page of one edit; the value refused by the store (its own message) is `refused`.
class OneEditPage : public CPageBase {
public:
    // The page keeps a reference to the record, so the record must outlive it. `integer` decides
    // which of the two values the edit is bound to.
    OneEditPage(int templateId, int edit, Record& record, bool integer)
        : CPageBase(templateId, wxString::Format("Page %d", templateId)), m_edit(edit), m_record(record),
          m_integer(integer)
    {
    }
    // The integer is limited to 0 to 10 here, so a bad count is caught when the page is left. The
    // factor has no range, so -1 passes this step and is refused only in Store.
    void Exchange(orva::DataExchange& dx)
    {
        if (m_integer)
            dx.Int(m_edit, m_count, 0, 10);
        else
            dx.Double(m_edit, m_factor);
    }
    bool FetchAndValidate() override { return orva::FetchControls(*this, Controls()); }
    // Returns 1 when stored and 0 when refused. The check precedes every write, so a refusal
    // leaves both the record and its list of stores unchanged.
    int Store() override
    {
        if (!m_integer && m_factor < 0) {
            orva::ShowMessage(L"The factor must not be negative.", L"ORVA_GUI-Error");
            return 0;
        }
        if (m_integer)
            m_record.count = m_count;
        else
            m_record.factor = m_factor;
        m_record.stores.push_back(TemplateId());
        return 1;
    }
    int inits = 0;

protected:
    // The members are filled first because the controls are loaded from them. Edits are watched
    // only after loading, so that filling the control does not count as a user's change and enable
    // Apply.
    void OnInitPage() override
    {
        ++inits;
        m_count = m_record.count;
        m_factor = m_record.factor;
        orva::LoadControls(*this, Controls());
        MarkModifiedOnEdits();
    }

private:
    int m_edit;
    Record& m_record;
    bool m_integer;
    int m_count = 0;
    double m_factor = 0;
};

class TwoPageSheet : public CSheetBase {
public:
    // The order of the AddPage calls sets the page indexes: 0 is template 9001 and 1 is 9002.
    // StoreOrder and SetActivePage use these indexes.
    explicit TwoPageSheet(Record& record) : CSheetBase(nullptr, "Two Pages")
    {
        AddPage(first = new OneEditPage(9001, 1001, record, true));
        AddPage(second = new OneEditPage(9002, 1002, record, false));
    }
    OneEditPage* first;
    OneEditPage* second;
    int applied = 0;

protected:
    void AfterApply(CPageBase&) override { ++applied; }
    // The second page is stored first.
    std::vector<int> StoreOrder() const override { return {1, 0}; }
};

class SheetBaseTest : public testing::Test {
protected:
    // The templates are registered once for the whole suite. The document is released because
    // wxXmlResource takes ownership of what LoadDocument is given.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(LoadUiResources(orva::test::SourceDir() + "/resources"));
        auto document = std::make_unique<wxXmlDocument>();
        wxStringInputStream stream(kTemplates);
        ASSERT_TRUE(document->Load(stream));
        ASSERT_TRUE(wxXmlResource::Get()->LoadDocument(document.release(), "sheet_base_test"));
    }

    // Gives null while the page holding the edit has not been created, so show that page before
    // using the result.
    wxTextCtrl* Edit(int id) { return dynamic_cast<wxTextCtrl*>(sheet->FindWindow(id)); }
    bool ApplyEnabled() { return sheet->FindWindow(CSheetBase::kApplyId)->IsEnabled(); }

    void Open(int startPage = 0)
    {
        sheet = new TwoPageSheet(record);
        // Set before Show, so that the other page is not created on the way to the wanted one.
        sheet->SetStartPage(startPage);
        sheet->Show();
        orva::test::PumpEvents();
    }
    void TearDown() override
    {
        if (sheet)
            sheet->Destroy();
        // Destroy only schedules the deletion of a top-level window; pumping lets it happen while
        // the record and the seams still exist.
        orva::test::PumpEvents(1);
    }

    orva::ScopedScriptedSeams seams;
    Record record;
    TwoPageSheet* sheet = nullptr;
};

}

TEST_F(SheetBaseTest, PagesLoadWhenFirstShownAndApplyFollowsTheModifiedFlags)
{
    Open(1);
    EXPECT_EQ(sheet->ActivePageIndex(), 1);
    EXPECT_FALSE(sheet->first->IsCreated());
    EXPECT_EQ(sheet->second->inits, 1);
    EXPECT_EQ(Edit(1002)->GetValue(), "2.5");
    EXPECT_FALSE(ApplyEnabled());

    Edit(1002)->SetValue("4");  // a user's edit
    EXPECT_TRUE(sheet->second->IsModified());
    EXPECT_TRUE(ApplyEnabled());
    EXPECT_EQ(record.factor, 2.5);  // nothing reaches the record while editing

    sheet->OnApplyNow();
    EXPECT_EQ(record.factor, 4.0);
    // Only 9002 was edited, so 9001 is missing although StoreOrder names both pages.
    EXPECT_EQ(record.stores, std::vector<int>{9002});
    EXPECT_EQ(sheet->applied, 1);
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_FALSE(sheet->first->IsCreated());

    ASSERT_TRUE(sheet->SetActivePage(0));
    EXPECT_EQ(sheet->first->inits, 1);
    ASSERT_TRUE(sheet->SetActivePage(1));
    ASSERT_TRUE(sheet->SetActivePage(0));
    EXPECT_EQ(sheet->first->inits, 1);  // once only
}

TEST_F(SheetBaseTest, LeavingAPageWithABadValueKeepsItOpen)
{
    Open(0);
    Edit(1001)->SetValue("11");
    EXPECT_FALSE(sheet->SetActivePage(1));
    EXPECT_EQ(sheet->ActivePageIndex(), 0);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Please enter an integer between 0 and 10.");
    EXPECT_FALSE(sheet->second->IsCreated());

    // The upper limit itself is valid: 11 was refused, 10 lets the page go.
    Edit(1001)->SetValue("10");
    EXPECT_TRUE(sheet->SetActivePage(1));
}

TEST_F(SheetBaseTest, OkStoresEveryPageInItsOrderAndARefusalKeepsTheSheetOpen)
{
    Open(0);
    Edit(1001)->SetValue("7");
    sheet->OnOK();
    // Index order {1, 0} gives 9002, then 9001. The factor was never edited, so OK, unlike Apply,
    // does not skip unmodified pages.
    EXPECT_EQ(record.stores, (std::vector<int>{9002, 9001}));  // the never shown page too
    EXPECT_EQ(record.count, 7);
    EXPECT_FALSE(sheet->IsShown());
    EXPECT_EQ(sheet->GetReturnCode(), wxID_OK);
}

TEST_F(SheetBaseTest, OkStopsAtAFailedStoreOrABadValueAndStaysOpen)
{
    Open(0);
    ASSERT_TRUE(sheet->SetActivePage(1));
    Edit(1002)->SetValue("-1");
    ASSERT_TRUE(sheet->SetActivePage(0));
    // This count is valid, yet it must not reach the record: page 9002 is stored first, and its
    // refusal of -1 ends OK before 9001 has its turn.
    Edit(1001)->SetValue("5");
    sheet->OnOK();
    // The second page's store refused its value; the first was never stored.
    EXPECT_TRUE(sheet->IsShown());
    EXPECT_TRUE(record.stores.empty());
    EXPECT_EQ(record.count, 3);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-Error");

    Edit(1002)->SetValue("1");
    ASSERT_TRUE(sheet->SetActivePage(0));
    Edit(1001)->SetValue("x");
    sheet->OnOK();
    EXPECT_TRUE(sheet->IsShown());
    EXPECT_EQ(sheet->ActivePageIndex(), 0);
    // The factor is now valid and its page comes first in the store order, so an empty list shows
    // that the bad "x" stopped OK before any store ran.
    EXPECT_TRUE(record.stores.empty());
    EXPECT_EQ(seams.messageBox.Calls().back().text, L"Please enter an integer.");
}
