/*
 * Exchanges one bounded integer with its control; OK succeeds only when that fetch does.
 */
#include "tools/point_count_model.h"

#include "platform/data_exchange.h"

void CPointCountModel::Exchange(orva::DataExchange& dx)
{
    dx.Int(kPointCount, m_pointCount, 0, kMaximum);
}

bool CPointCountModel::OnOK(orva::IDialogControls& controls)
{
    return orva::FetchControls(*this, controls);
}
