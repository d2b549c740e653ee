#pragma once
// The window-free side of one page of the parameter sheet: its members, loaded from the
// record when the page first becomes active, its data exchange, the control handlers and
// the store into the record. The page window (parameters/ui/parameter_page.h) forwards
// to it; tests drive it over orva::ScriptedControls.
#include <string>
#include <utility>
#include <vector>

#include "platform/data_exchange.h"

class CCellTable;

class IParameterPageModel {
public:
    virtual ~IParameterPageModel() = default;

    // Record into the members and the controls (lists selected, enabled states in Enables()).
    virtual void Init(orva::IDialogControls& controls) = 0;
    // The controls into the members; false after the exchange's message (a page with checks
    // across its controls adds them after the exchange).
    virtual bool Fetch(orva::IDialogControls& controls)
    {
        orva::DataExchange dx(controls, orva::DataExchange::Direction::Fetch);
        Exchange(dx);
        return dx.Finish();
    }
    void Load(orva::IDialogControls& controls)
    {
        orva::DataExchange dx(controls, orva::DataExchange::Direction::Load);
        Exchange(dx);
    }
    virtual void Exchange(orva::DataExchange& dx) = 0;
    // The page's own store step (StoreParameters or StoreValues): 1, or 0 after its message.
    virtual int Store() = 0;
    // A click, selection or text change of control `id`; true when it marks the page
    // modified.
    virtual bool OnControl(int id, orva::IDialogControls& controls)
    {
        (void)id;
        (void)controls;
        return false;
    }
    // Controls whose enabled state the page sets, with that state.
    virtual std::vector<std::pair<int, bool>> Enables() const { return {}; }
    // The page's grids: each placeholder's control id and the cells the model keeps, which
    // the page window shows (and shows again after Init and every handler).
    virtual std::vector<std::pair<int, CCellTable*>> Grids() { return {}; }
    // The page's lists (list and combo boxes) and their items, shown again after Init and
    // every handler; when the items changed, `selection` is the item selected then (-1 none).
    struct ListItems {
        int id;
        const std::vector<std::wstring>* items;
        int selection = -1;
    };
    virtual std::vector<ListItems> Lists() const { return {}; }
    // The sheet's mode, told before the page is first shown.
    virtual void SetSheetMode(int mode) { (void)mode; }
};
