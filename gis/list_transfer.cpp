#include "gis/list_transfer.h"

#include <algorithm>

namespace gis {

void CListTransfer::Show(orva::IDialogControls& controls, std::vector<std::wstring> offered,
                         std::vector<std::wstring> chosen)
{
    m_offered = std::move(offered);
    m_chosen = std::move(chosen);
    controls.SetItems(m_offeredList, m_offered);
    controls.SetItems(m_chosenList, m_chosen);
    if (!m_offered.empty())
        controls.SetState(m_offeredList, 0);
    if (!m_chosen.empty())
        controls.SetState(m_chosenList, 0);
}

bool CListTransfer::Add(const std::wstring& text)
{
    if (std::find(m_chosen.begin(), m_chosen.end(), text) != m_chosen.end())
        return false;
    m_chosen.push_back(text);
    return true;
}

void CListTransfer::AddSelected(orva::IDialogControls& controls)
{
    const int k = controls.GetState(m_offeredList);
    if (k < 0 || k >= static_cast<int>(m_offered.size()))
        return;
    if (Add(m_offered[static_cast<std::size_t>(k)]))
        ShowChosen(controls);
}

void CListTransfer::AddAll(orva::IDialogControls& controls)
{
    bool added = false;
    for (const std::wstring& text : m_offered)
        added = Add(text) || added;
    if (added)
        ShowChosen(controls);
}

void CListTransfer::RemoveSelected(orva::IDialogControls& controls)
{
    const int k = controls.GetState(m_chosenList);
    if (k < 0 || k >= static_cast<int>(m_chosen.size()))
        return;
    m_chosen.erase(m_chosen.begin() + k);
    ShowChosen(controls);
}

void CListTransfer::RemoveAll(orva::IDialogControls& controls)
{
    m_chosen.clear();
    ShowChosen(controls);
}

void CListTransfer::ShowChosen(orva::IDialogControls& controls)
{
    controls.SetItems(m_chosenList, m_chosen);
}

}
