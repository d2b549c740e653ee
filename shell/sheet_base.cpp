/*
 * Runs a tabbed sheet whose pages are created only when needed. A change of tab, by the user or
 * through SetActivePage, first checks the page being left, then creates the one entered. Apply
 * stores the active page alone, while OK walks through the pages in StoreOrder and closes the
 * sheet once they are stored. A page's position in m_pages is also its tab index in the book,
 * which the event handlers and page lookups rely on.
 */
#include "shell/sheet_base.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include "shell/dialog_base.h"

namespace {

// The size a page's template gives its panel ("320,249d" in dialog units) in the page's
// pixels; the default size when the template gives none.
wxSize TemplateSize(const wxWindow& page, int templateId)
{
    const wxXmlNode* node = wxXmlResource::Get()->GetResourceNode(wxString::Format("%d", templateId));
    for (const wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext()) {
        if (child->GetName() != "size")
            continue;
        wxString text = child->GetNodeContent().Strip(wxString::both);
        // EndsWith also cuts the suffix off: "320,249d" leaves "320,249", read as 320 by 249
        // dialog units.
        const bool dialogUnits = text.EndsWith("d", &text);
        long width = 0, height = 0;
        if (!text.BeforeFirst(',').ToLong(&width) || !text.AfterFirst(',').ToLong(&height))
            break;
        const wxSize size(static_cast<int>(width), static_cast<int>(height));
        return dialogUnits ? page.ConvertDialogToPixels(size) : size;
    }
    return wxDefaultSize;
}

}

CSheetBase::CSheetBase(wxWindow* parent, const wxString& caption)
{
    Create(parent, wxID_ANY, caption);
    CreateButtons(wxOK | wxCANCEL | wxAPPLY);
    if (wxWindow* apply = FindWindow(wxID_APPLY)) {
        // From here on the button is found by kApplyId, the id UpdateApply looks up.
        apply->SetId(kApplyId);
        apply->Disable();
    }
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnApplyNow(); }, kApplyId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndSheet(wxID_CANCEL); }, wxID_CANCEL);
    GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, &CSheetBase::OnPageChanging, this);
    GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, &CSheetBase::OnPageChanged, this);
    // The start page can't be made in this constructor, as the pages and the start index are set
    // later; the first show is when both are known.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        if (event.IsShown() && !m_shownOnce) {
            m_shownOnce = true;
            SetActivePage(m_startPage);
        }
        event.Skip();
    });
}

void CSheetBase::AddPage(CPageBase* page)
{
    page->Create(GetBookCtrl());
    // Pages are made when first shown: the sheet takes its size from every page's template
    // beforehand, so that no page made later is cut off.
    page->SetMinSize(TemplateSize(*page, page->TemplateId()));
    m_pages.push_back(page);
    GetBookCtrl()->AddPage(page, page->Caption());
    LayoutDialog();
}

CPageBase* CSheetBase::Page(int index) const
{
    // A book without a selection gives -1, which yields null like any index out of range.
    return index >= 0 && index < PageCount() ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

int CSheetBase::ActivePageIndex() const
{
    return GetBookCtrl()->GetSelection();
}

void CSheetBase::SetStartPage(int index)
{
    m_startPage = index >= 0 && index < PageCount() ? index : 0;
}

bool CSheetBase::SetActivePage(int index)
{
    return Activate(index, true);
}

// On false the selection is unchanged, since the check of the page left and the creation of the
// new one both come before the switch.
bool CSheetBase::Activate(int index, bool validateLeft)
{
    CPageBase* page = Page(index);
    if (!page)
        return false;
    const int active = ActivePageIndex();
    if (validateLeft && active != index && Page(active) && Page(active)->IsCreated() &&
        !Page(active)->FetchAndValidate())
        return false;
    if (!page->EnsureCreated())
        return false;
    if (active != index) {
        // While this is set, OnPageChanging does not check the page being left a second time.
        m_changingByCode = true;
        GetBookCtrl()->ChangeSelection(static_cast<std::size_t>(index));
        m_changingByCode = false;
    }
    return true;
}

void CSheetBase::OnPageChanging(wxBookCtrlEvent& event)
{
    CPageBase* left = Page(event.GetOldSelection());
    if (!m_changingByCode && left && left->IsCreated() && !left->FetchAndValidate()) {
        event.Veto();
        return;
    }
    event.Skip();
}

void CSheetBase::OnPageChanged(wxBookCtrlEvent& event)
{
    // Before the sheet is shown the book's own first selection creates nothing.
    if (CPageBase* page = Page(event.GetSelection()); page && m_shownOnce)
        page->EnsureCreated();
    event.Skip();
}

void CSheetBase::UpdateApply()
{
    bool any = false;
    for (CPageBase* page : m_pages)
        any = any || page->IsModified();
    if (wxWindow* apply = FindWindow(kApplyId))
        apply->Enable(any);
}

void CSheetBase::OnApplyNow()
{
    CPageBase* page = ActivePage();
    // The order matters: a page is stored only after its controls pass, and it stays modified if
    // Store returns 0.
    if (!page || !page->IsCreated() || !page->FetchAndValidate() || !page->Store())
        return;
    page->SetModified(false);
    AfterApply(*page);
}

std::vector<int> CSheetBase::StoreOrder() const
{
    std::vector<int> order;
    for (int i = 0; i < PageCount(); ++i)
        order.push_back(i);
    return order;
}

void CSheetBase::OnOK()
{
    // Kept so that OK can go back to this tab, without checking the page it leaves, when another
    // page can't be activated.
    const int remembered = ActivePageIndex();
    if (CPageBase* active = ActivePage(); active && active->IsCreated() && !active->FetchAndValidate())
        return;
    // Visiting a page creates it, so OK also stores pages the user never opened. Each is stored
    // before the next is visited: in the default order, a stop at page 2 leaves 0 and 1 stored.
    for (int index : StoreOrder()) {
        if (!SetActivePage(index)) {
            Activate(remembered, false);
            return;
        }
        CPageBase* page = Page(index);
        if (!page->FetchAndValidate() || !page->Store())
            return;
        page->SetModified(false);
    }
    EndSheet(wxID_OK);
}

void CSheetBase::EndSheet(int result)
{
    EndModalOrHide(*this, result);
}

// A page not created yet has no controls to read and passes; an index out of range fails.
bool CSheetBase::ExchangePage(int index) const
{
    CPageBase* page = Page(index);
    return page && (!page->IsCreated() || page->FetchAndValidate());
}

// Here an uncreated page and an index out of range both give 1, as a successful store does.
int CSheetBase::StorePage(int index) const
{
    CPageBase* page = Page(index);
    return page && page->IsCreated() ? page->Store() : 1;
}

void CSheetBase::SetPageModified(int index, bool modified) const
{
    if (CPageBase* page = Page(index))
        page->SetModified(modified);
}
