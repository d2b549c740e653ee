#pragma once
// "View/Edit Point Discharge" (dialog 299) without its window: the discharge type, the
// number of ordinates, the 3D layers and the two profile editors. The type and the
// confirmed profiles change the discharge at once; Cancel puts back the kind, layers and
// series it had when the dialog opened.
#include <memory>
#include <string>

#include "platform/data_exchange.h"

class CWHBndNodeString;
class CWHFieldSet;

class CPointDischargeModel {
public:
    static constexpr int kTemplateId = 299;
    static constexpr int kOrdinates = 1370, kLowerLayer = 1939, kUpperLayer = 1938, kTypeList = 1392,
                         kChemicalProfile = 3, kDischargeProfile = 1761;
    static constexpr int kMaxOrdinates = 1000000;

    CPointDischargeModel(CWHBndNodeString& discharge, int ordinates, int modelKind);
    ~CPointDischargeModel();

    static const wchar_t* const kTypeTexts[4];

    void OnInitDialog();
    void OnSelchangeType(int selection);
    // The profile editors; false when the edits were refused or the editor cancelled.
    bool OnDischargeProfile(orva::IDialogControls& controls);
    bool OnChemicalProfile(orva::IDialogControls& controls);
    bool OnOK(orva::IDialogControls& controls);
    void OnCancel();
    void Exchange(orva::DataExchange& dx);

    bool OkEnabled() const { return m_okEnabled; }
    bool ChemicalEnabled() const { return m_chemicalEnabled; }
    bool DischargeEnabled() const { return m_dischargeEnabled; }
    bool LayersEnabled() const { return m_modelKind == 6; }

    int m_ordinates;
    int m_type = 0;
    int m_layerLow = 0;
    int m_layerHigh = 0;

private:
    bool EditProfile(orva::IDialogControls& controls, const wchar_t* valueName, const std::wstring& caption,
                     const std::wstring& yLabel);

    CWHBndNodeString& m_discharge;
    int m_modelKind;
    bool m_okEnabled = false, m_chemicalEnabled = false, m_dischargeEnabled = true;
    // What Cancel puts back.
    int m_openedKind, m_openedLow, m_openedHigh;
    std::unique_ptr<CWHFieldSet> m_openedSeries;
};
