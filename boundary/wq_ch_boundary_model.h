#pragma once
// The logic of the "Water Quality and Chemicals" page of the boundary-condition sheet: the
// simulated constituents it lists, the companion strings of "WQBNDSTRING" and
// "CHBNDSTRING" with the sheet string's range, the series it creates for the editor and the
// case's longest series lengths it raises. The page window only moves values and runs the
// editor through the function it is given.
#include <functional>
#include <string>
#include <vector>

namespace orva {
class DataExchange;
}
class CFFOrva2d_eem;
class CFFOrva2d_parameters;
class CWHBndNodeString;
class CWHFieldSet;

class WqChBoundaryModel {
public:
    static constexpr int kDefaultOrdinates = 10;
    // The largest row count the editor takes.
    static constexpr int kMaxOrdinates = 1000000;
    // Controls of page 276.
    static constexpr int kConstituentCombo = 1290;
    static constexpr int kWqOrdinatesBox = 1296;
    static constexpr int kChOrdinatesBox = 1297;

    // What the "Spread Sheet" editor is run on: `rows` rows of the series `timeId` and
    // `loadId` of `series`, two columns.
    struct EditRequest {
        CWHFieldSet* series = nullptr;
        int timeId = 0;
        int loadId = 1;
        int rows = 0;
        std::wstring caption;
        std::wstring xLabel = L"Time (sec)";
        std::wstring yLabel = L"Load (mg/l)";
    };
    // Runs the editor modally; true for OK, with `rows` set to the editor's final row count.
    using Editor = std::function<bool(const EditRequest& request, int& rows)>;
    // The "Spread Sheet" editor through the dialog seam (orva::RunDialog of a
    // CSpreadSheetModel), the editor the page runs.
    static bool RunSpreadSheet(const EditRequest& request, int& rows);

    WqChBoundaryModel(CFFOrva2d_eem* manager, CWHBndNodeString* string) : m_eem(manager), m_string(string) {}

    // The combo's position and the two counts, which take 0 to kMaxOrdinates rows.
    void Exchange(orva::DataExchange& dx);

    // Takes the run-parameter record, lists the simulated constituents (first selected) and
    // finds or adds the chemical companion, whose series 0 gives the chemical count.
    void Initialise();

    // The list texts of the simulated constituents, in order of k.
    std::vector<std::wstring> ConstituentTexts() const;
    bool HasConstituents() const { return !m_constituents.empty(); }
    // The constituent k (0 to 7) at list position p; 0 outside the list.
    int ConstituentAt(int position) const;
    int Selection() const { return m_selection; }

    // The selection changed: an existing series 2k of the water-quality companion (not
    // added here) gives the water-quality count.
    void SelectConstituent(int position);

    // The buttons: find or add the companion, create the missing series (hourly times,
    // zero loads) with the box's count, run the editor, and after OK take its row count
    // into the box and raise the case's longest length. False when nothing was edited
    // (no set, or the editor was cancelled).
    bool EditWaterQualitySeries(const Editor& editor);
    bool EditChemicalSeries(const Editor& editor);

    int m_wqOrdinates = kDefaultOrdinates;  // box 1296
    int m_chOrdinates = kDefaultOrdinates;  // box 1297
    CFFOrva2d_eem* m_eem = nullptr;         // not owned
    CWHBndNodeString* m_string = nullptr;   // the sheet's string, not owned
    CFFOrva2d_parameters* m_parameters = nullptr;  // not owned

private:
    CWHBndNodeString* Companion(const wchar_t* setName) const;
    bool Edit(CWHBndNodeString* companion, int timeId, const std::wstring& timeName, int loadId,
              const std::wstring& loadName, int& ordinates, const std::wstring& caption, int& longest,
              const Editor& editor);

    std::vector<int> m_constituents;  // k of each list position
    int m_selection = -1;
};
