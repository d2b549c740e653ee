/*
 * Scales a polygon's volumes and area to thousands and passes the results to the dialog fields;
 * OnInitDialog must run before Exchange, or zeros are shown.
 */
#include "tools/calc_bed_change_model.h"

#include "platform/data_exchange.h"

void CCalcBedChangeModel::OnInitDialog()
{
    // Worked out in double precision, then each result converted.
    const double deposition = m_depositionVolume * 0.001;
    const double erosion = m_erosionVolume * 0.001;
    const double area = m_polygonArea * 0.001;
    const double total = erosion + deposition;
    m_deposition = static_cast<float>(deposition);
    m_erosion = static_cast<float>(erosion);
    m_totalArea = static_cast<float>(area);
    m_totalChange = static_cast<float>(total);
    // The thousands cancel out: 3000 deposited and -1000 eroded over 4000 give 2 / 4 = 0.5.
    m_meanBedChange = static_cast<float>(area != 0 ? total / area : 0.0);
}

void CCalcBedChangeModel::Exchange(orva::DataExchange& dx)
{
    dx.Float(kTotalArea, m_totalArea);
    dx.Float(kDeposition, m_deposition);
    dx.Float(kMeanBedChange, m_meanBedChange);
    dx.Float(kErosion, m_erosion);
    dx.Float(kTotalChange, m_totalChange);
}
