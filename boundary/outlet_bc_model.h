#pragma once
// The "Flow and Sediment" page of an outlet string (template 187) without its window: the
// outlet's flow choice with its rating-curve and stage-hydrograph imports, the tidal-effects
// flag, the suspended-load import with its size-class check, and the store into the string.
#include <string>

#include "boundary/page_control_states.h"

namespace orva {
class DataExchange;
}
class CFFOrva2d_eem;
class CWHBndNodeString;

class COutletBCModel {
public:
    static constexpr int kTemplateId = 187;
    static constexpr int kOpenBoundary = 1069, kWaterSurfaceLevel = 1070, kRatingCurve = 1072,
                         kStageHydrograph = 1074;
    static constexpr int kWaterLevelBox = 1071, kRatingCurveBox = 1073, kStageHydrographBox = 1075,
                         kAngleBox = 1076;
    static constexpr int kDeleteFlow = 1077, kTidalEffects = 1209;
    static constexpr int kImportSbc = 1558, kImportBbc = 1559, kDeleteSediment = 1078;
    static constexpr int kSuspendedBox = 1560, kBedLoadBox = 1561;

    COutletBCModel(CFFOrva2d_eem* manager, CWHBndNodeString* string, int modelKind)
        : m_eem(manager), m_bndString(string), m_modelKind(modelKind)
    {
    }

    // 1076 and 1071 as numbers, 1073, 1075, 1560 and 1561 as texts.
    void Exchange(orva::DataExchange& dx);

    // Makes the string an outlet and takes its condition; a rating curve or stage
    // hydrograph that exists is shown in the "Spread Sheet" editor at once.
    void Initialise();
    // Always 1.
    int StoreValues();

    // Each returns true when it marks the page modified.
    bool OnOpenBoundary();
    bool OnWaterSurfaceLevel();
    bool OnRatingCurve();
    bool OnStageHydrograph();
    bool OnTidalEffects();
    bool OnImportSBCFile();
    bool OnDeleteSedimentBC();
    // "Delete Flow BC" only marks the page modified.
    bool OnDeleteFlowBC() { return true; }

    const boundary::ControlStates& States() const { return m_states; }

    CFFOrva2d_eem* m_eem = nullptr;            // not owned
    double m_flowAngle = 0;
    std::wstring m_ratingCurveFile;
    std::wstring m_stageHydrographFile;
    double m_waterLevel = 0;
    std::wstring m_suspendedLoadFile;
    std::wstring m_bedLoadFile;                // carried through; its group stays hidden
    CWHBndNodeString* m_bndString = nullptr;   // not owned
    int m_flowType = 0;
    int m_sedimentType = 0;
    int m_modelKind = 0;
    int m_tidalEffects = 0;

private:
    bool ImportTable(bool stage);
    void SelectFlow(int id);

    boundary::ControlStates m_states;
};
