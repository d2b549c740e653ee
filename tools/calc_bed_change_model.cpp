#include "tools/calc_bed_change_model.h"

#include "platform/data_exchange.h"

void CCalcBedChangeModel::OnInitDialog()
{
    m_deposition = m_depositionVolume * 0.001;
    m_erosion = m_erosionVolume * 0.001;
    m_totalArea = m_polygonArea * 0.001;
    m_totalChange = m_erosion + m_deposition;
    m_meanBedChange = m_totalArea != 0 ? m_totalChange / m_totalArea : 0.0;
    for (double* v : {&m_totalArea, &m_deposition, &m_meanBedChange, &m_erosion, &m_totalChange})
        *v = static_cast<float>(*v);
}

void CCalcBedChangeModel::Exchange(orva::DataExchange& dx)
{
    dx.Single(kTotalArea, m_totalArea);
    dx.Single(kDeposition, m_deposition);
    dx.Single(kMeanBedChange, m_meanBedChange);
    dx.Single(kErosion, m_erosion);
    dx.Single(kTotalChange, m_totalChange);
}
