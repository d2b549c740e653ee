/*
 * Turns the state flags of the loaded results into a list of variable names and keeps the user's
 * choice from it. The names are built once, at construction; OnInitDialog hands them to the
 * inherited list pair, and OnOK copies the chosen side out, so m_chosen is empty until then.
 */
#include "gis/shape_exporter_model.h"

#include "datastore/display_names.h"

CShapeExporterModel::CShapeExporterModel(const Results& results)
    : CListChooserModel(kAvailable, kToExport), m_offered(OfferedNames(results))
{
}

std::vector<std::wstring> CShapeExporterModel::OfferedNames(const Results& r)
{
    std::vector<std::wstring> names;
    auto add = [&names](std::initializer_list<const wchar_t*> group) {
        for (const wchar_t* name : group)
            names.emplace_back(name);
    };
    if (r.flowState != 0) {
        add({L"Water Surface", L"Water Depth", L"Velocity Magnitude"});
        // Model kinds 3 and 4 offer peak values and arrival time in place of the discharge, shear,
        // viscosity and Froude names.
        if (r.modelKind == 3 || r.modelKind == 4)
            add({L"Peak Water Depth", L"Peak Velocity", L"Peak Point Discharge", L"Arrival Time"});
        else
            add({L"Total Specific Discharge", L"Total Shear Stress", L"Eddy Viscosity", L"Froude Number"});
    }
    if (r.sedimentState != 0) {
        add({L"Bed Elevation", L"Bed Change", L"D50 Distribution"});
        const int mode = r.sedimentTransportMode;
        // Mode 3 passes both tests and offers both loads; 2 and 5 offer the suspended one only, 1
        // and 4 the bed load only.
        if (mode == 2 || mode == 3 || mode == 5)
            add({L"Suspended Load Concentration"});
        if (mode == 1 || mode == 3 || mode == 4)
            add({L"Bed Load Transport Rate"});
    }
    if (r.waterQualityState != 0)
        add({L"Ammonia Nitrogen (NH3)", L"Nitrate Nitrogen (NO3)", L"Inorganic Phosphorus (PO4)",
             L"Phytoplankton (PHYTO)", L"Carbonaceous BOD (CBOD)", L"Dissolved Oxygen (DO)", L"Organic Nitrogen (ON)",
             L"Organic Phosphorus (OP)"});
    if (r.chemicalState != 0)
        add({L"Concentration in mg/l (water)", L"Dissolved Fraction (water)", L"Particulate Fraction (water)",
             display_name::kSourceTermsWater, L"Dissolved Fraction (bed)", L"Particulate Fraction (bed)"});
    return names;
}

void CShapeExporterModel::OnInitDialog(orva::IDialogControls& controls)
{
    // The second list is the starting choice, so every offered name begins under "To Export".
    m_lists.Show(controls, m_offered, m_offered);
}

void CShapeExporterModel::OnOK()
{
    m_chosen = m_lists.Chosen();
    m_chosenCount = static_cast<int>(m_chosen.size());
}
