#pragma once
// Base of the program's property sheets (Display Options, the parameter sheet) on
// wxPropertySheetDialog. How a sheet is built:
//
//     class CPSDisplayPmt : public CSheetBase {
//     public:
//         CPSDisplayPmt(wxWindow* parent, ...) : CSheetBase(parent, "Display Options")
//         {
//             AddPage(new CDisplayGeneralPmt(...));   // CPageBase subclasses, in sheet order
//             ...
//             SetStartPage(start);
//         }
//     protected:
//         void AfterApply(CPageBase& page) override;   // e.g. tell the view
//     };
//
// - Pages are created lazily: a page's template is loaded when it is first shown, or
//   when OK reaches it.
// - Leaving a page fetches and validates it (CPageBase::FetchAndValidate); a refused
//   value keeps the page open.
// - Apply (button 12321, enabled while any page is modified): fetch and store the active
//   page, clear its flag, then AfterApply. Override OnApplyNow for other rules.
// - OK: remember the active page and validate it; then, in StoreOrder(), make each page
//   active (which validates the page left), fetch and store it; a refusal makes the
//   remembered page active again and the sheet stays open; else the sheet ends with OK.
// - Cancel ends the sheet; what Apply already stored stays.
// The sheet is run with ShowModal by the runner its command's dialog seam installs.
#include <vector>

#include <wx/bookctrl.h>
#include <wx/propdlg.h>

#include "shell/page_base.h"

class CSheetBase : public wxPropertySheetDialog {
public:
    static constexpr int kApplyId = 12321;

    CSheetBase(wxWindow* parent, const wxString& caption);

    // Adds a page (made by new; the sheet's book owns the window).
    void AddPage(CPageBase* page);
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    CPageBase* Page(int index) const;
    int ActivePageIndex() const;
    CPageBase* ActivePage() const { return Page(ActivePageIndex()); }
    // The page shown first (before the sheet is shown); an index out of range: page 0.
    void SetStartPage(int index);

    // Makes page `index` active; the page left is validated first. False when it refused
    // a value (it stays active) or the new page could not be created.
    bool SetActivePage(int index);
    // Apply is enabled while a page is modified.
    void UpdateApply();

    // The handlers of Apply and OK, public so tests and subclasses can call them.
    virtual void OnApplyNow();
    virtual void OnOK();

    // Ends a modal run; shown modeless (ui tests) the sheet is hidden with the result.
    void EndSheet(int result);

    // The page steps a sheet's window-free logic asks for: a page never created has nothing
    // to validate or store, so it passes (and stores as done, 1); an index out of range fails.
    bool ExchangePage(int index) const;
    int StorePage(int index) const;
    void SetPageModified(int index, bool modified) const;

protected:
    // After Apply stored the active page.
    virtual void AfterApply(CPageBase& page) {}
    // The page indices in the order OK stores them; by default the sheet order.
    virtual std::vector<int> StoreOrder() const;

private:
    bool Activate(int index, bool validateLeft);
    void OnPageChanging(wxBookCtrlEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);

    std::vector<CPageBase*> m_pages;  // windows owned by the book
    int m_startPage = 0;
    bool m_shownOnce = false;
    bool m_changingByCode = false;
};
