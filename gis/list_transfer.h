#pragma once
// The two list boxes of a chooser dialog: the entries offered and the entries chosen, with
// the buttons that copy one or all of the offered entries over (never twice the same text)
// and that take one or all of the chosen entries away.
#include <string>
#include <vector>

#include "platform/data_exchange.h"

namespace gis {

class CListTransfer {
public:
    CListTransfer(int offeredList, int chosenList) : m_offeredList(offeredList), m_chosenList(chosenList) {}

    // Both lists filled, the first entry of each selected.
    void Show(orva::IDialogControls& controls, std::vector<std::wstring> offered, std::vector<std::wstring> chosen);
    // ">>": the selected offered entry, unless none is selected or the text is chosen already.
    void AddSelected(orva::IDialogControls& controls);
    // ">> All".
    void AddAll(orva::IDialogControls& controls);
    // "X": the selected chosen entry taken away.
    void RemoveSelected(orva::IDialogControls& controls);
    // "X All".
    void RemoveAll(orva::IDialogControls& controls);

    const std::vector<std::wstring>& Offered() const { return m_offered; }
    const std::vector<std::wstring>& Chosen() const { return m_chosen; }

private:
    bool Add(const std::wstring& text);
    void ShowChosen(orva::IDialogControls& controls);

    int m_offeredList;
    int m_chosenList;
    std::vector<std::wstring> m_offered;
    std::vector<std::wstring> m_chosen;
};

// The model of a chooser dialog whose buttons act on its two lists.
class CListChooserModel {
public:
    CListChooserModel(int offeredList, int chosenList) : m_lists(offeredList, chosenList) {}

    void OnAdd(orva::IDialogControls& controls) { m_lists.AddSelected(controls); }
    void OnAddAll(orva::IDialogControls& controls) { m_lists.AddAll(controls); }
    void OnRemove(orva::IDialogControls& controls) { m_lists.RemoveSelected(controls); }
    void OnRemoveAll(orva::IDialogControls& controls) { m_lists.RemoveAll(controls); }

protected:
    CListTransfer m_lists;
};

}
