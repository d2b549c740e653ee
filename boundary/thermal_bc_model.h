#pragma once
// The "Thermal B.C." page of an inlet string (template 431) without its window: it works on
// the thermal companion string of the inlet (set "THBNDSTRING", same index range), which it
// finds or adds when first shown, imports "*.thg" profiles into the case folder and edits the
// five series in the series sheet (table kind 3).
#include <string>

#include "boundary/page_control_states.h"

namespace orva {
class DataExchange;
}
class CFFOrva2d_eem;
class CWHBndNodeString;

class CThermalBCModel {
public:
    static constexpr int kTemplateId = 431;
    static constexpr int kFactorBox = 1934, kImportProfile = 1935, kProfileBox = 1936, kViewEditProfile = 1937;
    static constexpr int kSheetKind = 3;

    CThermalBCModel(CFFOrva2d_eem* manager, CWHBndNodeString* string) : m_string(string), m_caseData(manager) {}

    // 1934 (0 to 1) and 1936.
    void Exchange(orva::DataExchange& dx);

    // Binds the page to the inlet's thermal string and opens the series sheet at once when
    // there are rows to show: those of the profile file named in the string when it opens,
    // else the string's own series.
    void Initialise();
    // Into the thermal string: the profile path and the factor. Always 1.
    int StoreValues();

    // True when the profile was imported (the page is then modified).
    bool OnImportProfile();
    void OnViewEditProfile();
    // Loads a profile file into the thermal string and opens the series sheet on it; after
    // the sheet's OK the file is rewritten when it lies in the case folder.
    void LoadAndEditProfile(const std::wstring& path);

    // The page decides no enabled states.
    const boundary::ControlStates& States() const { return m_states; }

    // False when the case has no thermal set: the page then edits nothing.
    bool Bound() const { return m_bound; }

    CWHBndNodeString* m_string = nullptr;  // the inlet, then its thermal string; not owned
    CFFOrva2d_eem* m_caseData = nullptr;   // not owned
    double m_interpolationFactor = 0;
    std::wstring m_profileFile;

private:
    void RaiseSeriesLength(int n);

    bool m_bound = false;
    boundary::ControlStates m_states;
};
