/*
 * Builds the constants page's list view in code and fills it from the page model. The constructor
 * hands the base page a CWQDLGConstantModel on the record, AttachWindows creates the list with its
 * icon and four columns, and ShowModel rewrites the lines from the model's Rows(), so the list
 * follows the group last shown.
 */
#include "parameters/ui/wq_constant_list_page.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/xrc/xmlres.h>

#include "parameters/parameter_sheet_logic.h"
#include "parameters/wq_constant_page.h"

namespace {

constexpr int kIconSize = 20;

// A small marker for each list line; its height sets the rows' height.
wxBitmap ConstantIcon()
{
    wxBitmap bitmap(kIconSize, kIconSize);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(wxColour(0, 0, 128)));
    dc.SetBrush(wxBrush(wxColour(64, 128, 192)));
    dc.DrawRectangle(6, 6, 8, 8);
    // The bitmap must leave the memory DC before it is returned, since wxWidgets allows no other
    // use of a bitmap still selected there.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

}

CWQDLGConstantPage::CWQDLGConstantPage(CFFOrva2d_parameters* record)
    : CParameterPage(CWQDLGConstantModel::kTemplateId, PageInfo(ParameterPage::WqConstants).caption,
                     std::make_unique<CWQDLGConstantModel>(record))
{
}

void CWQDLGConstantPage::AttachWindows()
{
    m_list = new wxListCtrl(this, CWQDLGConstantModel::kList, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    // The control's number, printed as text, is the name of its placeholder in the XRC layout.
    wxXmlResource::Get()->AttachUnknownControl(wxString::Format("%d", CWQDLGConstantModel::kList), m_list, this);
    auto* images = new wxImageList(kIconSize, kIconSize, true, 1);
    images->Add(ConstantIcon(), *wxWHITE);
    // AssignImageList makes the list control own and delete the images; SetImageList would not.
    m_list->AssignImageList(images, wxIMAGE_LIST_SMALL);
    const std::pair<const char*, int> columns[] = {{"Constant", 205}, {"Default", 60}, {"Min", 45}, {"Max", 45}};
    for (int c = 0; c < 4; ++c)
        m_list->InsertColumn(c, columns[c].first, wxLIST_FORMAT_CENTRE, m_list->ConvertDialogToPixels(wxSize(columns[c].second, 0)).x);
}

void CWQDLGConstantPage::ShowModel()
{
    CParameterPage::ShowModel();
    if (!m_list)
        return;
    m_list->DeleteAllItems();
    // The cast holds because the constructor passes this very model type to the base page.
    const auto rows = static_cast<CWQDLGConstantModel&>(Model()).Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const long item = m_list->InsertItem(static_cast<long>(i), wxString(rows[i][0]), 0);
        for (int c = 1; c < 4; ++c)
            m_list->SetItem(item, c, wxString(rows[i][static_cast<std::size_t>(c)]));
    }
}
