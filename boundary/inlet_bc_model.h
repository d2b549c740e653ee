#pragma once
// The "Flow and Sediment" page of an inlet string (template 275) without its window: what
// the page takes from the string when it is first shown, its radio, import and delete
// buttons with the enabled states they leave, and the store into the string.
#include <string>

#include "boundary/page_control_states.h"

namespace orva {
class DataExchange;
}
class CFFOrva2d_eem;
class CWHBndNodeString;

class CFlwSedBCModel {
public:
    static constexpr int kTemplateId = 275;
    static constexpr int kTotalDischarge = 1057, kHydrograph = 1058, kDischargeWs = 1759;
    static constexpr int kDischargeBox = 1059, kHydrographBox = 1060, kDischargeWsBox = 1760, kAngleBox = 1061;
    static constexpr int kDeleteFlow = 1066, kPlotHydrograph = 1068;
    static constexpr int kImportSbc = 1062, kImportBbc = 1063, kDeleteSediment = 1065;
    static constexpr int kSuspendedBox = 1084, kBedLoadBox = 1085;
    static constexpr int kCoastKind = 8;

    CFlwSedBCModel(CFFOrva2d_eem* manager, CWHBndNodeString* string) : m_eem(manager), m_string(string) {}

    // 1061, 1085, 1060, 1084, 1059, 1760.
    void Exchange(orva::DataExchange& dx);

    // Makes the string an inlet and takes its condition; a hydrograph that exists is shown
    // in the "Spread Sheet" editor at once.
    void Initialise();
    // Always 1.
    int StoreValues();

    // Each returns true when it marks the page modified.
    bool OnTotalDischarge();
    bool OnDischargeHydrograph();
    bool OnDischargeWaterSurface();
    bool OnImportSbcFile();
    bool OnImportBbcFile();
    bool OnDeleteFlowBC();
    bool OnDeleteSedimentBC();

    const boundary::ControlStates& States() const { return m_states; }

    CFFOrva2d_eem* m_eem = nullptr;         // not owned
    CWHBndNodeString* m_string = nullptr;   // not owned
    int m_flowType = 0;
    int m_sedimentType = 0;
    double m_flowAngle = 0;
    std::wstring m_bedLoadFile;
    std::wstring m_hydrographFile;
    std::wstring m_suspendedLoadFile;
    double m_discharge = 0;
    std::wstring m_dischargeWsFile;

private:
    bool ImportFlowSeries(bool waterSurface);
    bool ImportSediment(bool bedLoad);
    void ShowStored(const std::wstring& name) const;
    void SelectFlowChoice(int id);

    boundary::ControlStates m_states;
};
