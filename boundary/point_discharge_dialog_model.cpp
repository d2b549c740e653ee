/*
 * Edits one point discharge through a dialog's state, working on the discharge itself rather than
 * on a draft. OnInitDialog derives the type and enable states from it, a change of type is written
 * at once, and both profile buttons go through EditProfile, which sizes the time and value series
 * to the ordinate count before a spreadsheet opens on them. OnOK therefore has just the layers
 * left to store, while OnCancel restores the state copied by the constructor.
 */
#include "boundary/point_discharge_dialog_model.h"

#include <algorithm>

#include "boundary/point_discharge_file.h"
#include "datastore/field_set.h"
#include "datastore/node_string.h"
#include "datastore/scalar_field.h"
#include "datastore/spread_sheet_model.h"
#include "platform/dialog_seam.h"

// The position in this table is the list selection and the type, and the discharge stores it
// negated as its kind: selection 2 becomes kind -2.
const wchar_t* const CPointDischargeModel::kTypeTexts[4] = {L"No Discharge", L"Water Intake only",
                                                             L"Chemical Injection Flow", L"Chemical Spill only"};

namespace {

// The copy keeps every series with its name, id and values; CopyFrom reverses the list
// order, so a copy of a copy has the original order again.
std::unique_ptr<CWHFieldSet> CopyOf(const CWHFieldSet* source)
{
    auto copy = std::make_unique<CWHFieldSet>();
    // Without a source the copy is an empty set, not null, so after a cancel EditProfile finds a
    // set and adds the series it misses.
    if (source)
        copy->CopyFrom(*source);
    return copy;
}

}

CPointDischargeModel::CPointDischargeModel(CWHBndNodeString& discharge, int ordinates, int modelKind)
    : m_ordinates(ordinates), m_discharge(discharge), m_modelKind(modelKind), m_openedKind(discharge.m_kind),
      m_openedLow(discharge.m_layerLow), m_openedHigh(discharge.m_layerHigh), m_openedSeries(CopyOf(discharge.m_series.get()))
{
}

// Defined here because destroying m_openedSeries needs the full CWHFieldSet type, which the header
// just declares.
CPointDischargeModel::~CPointDischargeModel() = default;

void CPointDischargeModel::OnInitDialog()
{
    m_type = -m_discharge.m_kind;
    m_okEnabled = false;
    m_chemicalEnabled = false;
    // An existing time series overrules the count passed to the constructor.
    if (m_discharge.m_series)
        if (CWHScalarField* time = m_discharge.m_series->GetScalarField(boundary::kDischargeTime))
            m_ordinates = time->GetValueCount();
    if (m_type == 1)
        m_okEnabled = true;
    else if (m_type == 2 || m_type == 3)
        m_okEnabled = m_chemicalEnabled = true;
    m_layerLow = m_discharge.m_layerLow;
    m_layerHigh = m_discharge.m_layerHigh;
}

void CPointDischargeModel::OnSelchangeType(int selection)
{
    m_type = selection;
    m_discharge.SetKind(-m_type);
    switch (m_type) {
    case 1: m_okEnabled = true; m_dischargeEnabled = true; m_chemicalEnabled = false; break;
    case 2: m_okEnabled = true; m_dischargeEnabled = true; m_chemicalEnabled = true; break;
    case 3: m_okEnabled = true; m_dischargeEnabled = false; m_chemicalEnabled = true; break;
    default: break;
    }
}

void CPointDischargeModel::Exchange(orva::DataExchange& dx)
{
    dx.Int(kOrdinates, m_ordinates, 0, kMaxOrdinates);
    dx.Int(kLowerLayer, m_layerLow, 0, 10000);
    dx.Int(kUpperLayer, m_layerHigh, 0, 10000);
}

bool CPointDischargeModel::EditProfile(orva::IDialogControls& controls, const wchar_t* valueName,
                                       const std::wstring& caption, const std::wstring& yLabel)
{
    if (!orva::FetchControls(*this, controls))
        return false;
    if (!m_discharge.m_series)
        m_discharge.ResetValueFieldSet();
    CWHFieldSet& series = *m_discharge.m_series;
    const int n = m_ordinates;
    CWHScalarField* time = series.GetScalarField(boundary::kDischargeTime);
    if (!time) {
        time = series.AddScalarSeries(boundary::kDischargeTime, series.GetScalarCount(), n);
    } else if (time->GetValueCount() != n) {
        // A changed count resizes the time series under its old id and refills it hourly: 3
        // ordinates give 0, 3600 and 7200 seconds.
        time->SetupSeries(boundary::kDischargeTime, time->GetId(), n);
        for (int i = 0; i < n; ++i)
            time->SetValue(i, i * 3600.0);
    }
    CWHScalarField* value = series.GetScalarField(valueName);
    if (!value)
        value = series.AddScalarSeries(valueName, series.GetScalarCount(), n);
    else if (value->GetValueCount() != n)
        value->SetupSeries(valueName, value->GetId(), n);
    // Adding the second series may have moved the first in the list, not in memory.
    time = series.GetScalarField(boundary::kDischargeTime);
    if (!time || !value)
        return false;
    CSpreadSheetModel editor(n, 2, caption, L"Time (sec)", yLabel, time, value, nullptr);
    if (orva::RunDialog(editor) != orva::kDialogOk)
        return false;
    // The editor's own row count is taken over and shown, so the next fetch does not read the old
    // number from the control.
    m_ordinates = editor.Ordinates();
    orva::LoadControls(*this, controls);
    return true;
}

bool CPointDischargeModel::OnDischargeProfile(orva::IDialogControls& controls)
{
    return EditProfile(controls, boundary::kDischargeFlow, L"Water Intake", L"Discharge (cms)");
}

bool CPointDischargeModel::OnChemicalProfile(orva::IDialogControls& controls)
{
    // Types 2 and 3 share the load series; the label alone tells a rate from a concentration.
    const std::wstring label = m_type == 3 ? L"Chemical Rate (g/s)" : L"Chemical (mg/l)";
    return EditProfile(controls, boundary::kDischargeLoad, label, label);
}

bool CPointDischargeModel::OnOK(orva::IDialogControls& controls)
{
    if (!orva::FetchControls(*this, controls))
        return false;
    m_discharge.m_layerLow = m_layerLow;
    m_discharge.m_layerHigh = m_layerHigh;
    return true;
}

void CPointDischargeModel::OnCancel()
{
    m_discharge.SetKind(m_openedKind);
    m_discharge.m_layerLow = m_openedLow;
    m_discharge.m_layerHigh = m_openedHigh;
    // Copied once more, which turns the list order reversed by the first copy back and leaves
    // m_openedSeries intact.
    m_discharge.m_series = CopyOf(m_openedSeries.get());
}
