#pragma once
// The "Coast Offshore B.C." page of a coast string (template 395) without its window: a
// constant water surface elevation or a stage-hydrograph series copied as "Coast_...shg".
#include <string>

#include "boundary/page_control_states.h"

namespace orva {
class DataExchange;
}
class CFFOrva2d_eem;
class CWHBndNodeString;

class CCoastBCModel {
public:
    static constexpr int kTemplateId = 395;
    static constexpr int kWaterSurfaceElevation = 1713, kTimeSeries = 1714;
    static constexpr int kElevationBox = 1715, kSeriesBox = 1716;

    CCoastBCModel(CFFOrva2d_eem* manager, CWHBndNodeString* string) : m_eem(manager), m_bndString(string) {}

    // 1716 as text, 1715 as a number.
    void Exchange(orva::DataExchange& dx);

    // Makes the string a coast string and takes its condition; a series file that exists is
    // shown in the "Spread Sheet" editor at once.
    void Initialise();
    // Always 1.
    int StoreValues();

    // Neither marks the page modified except a taken file (true).
    bool OnWaterSurfaceElevation();
    bool OnTimeSeries();

    const boundary::ControlStates& States() const { return m_states; }

    CFFOrva2d_eem* m_eem = nullptr;           // not owned
    CWHBndNodeString* m_bndString = nullptr;  // not owned
    int m_flowType = 0;                       // 0 constant elevation, 1 time series
    std::wstring m_seriesFile;
    double m_waterLevel = 0;

private:
    void Select(int id);

    boundary::ControlStates m_states;
};
