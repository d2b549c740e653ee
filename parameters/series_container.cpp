#include "parameters/series_container.h"

#include <utility>

CDLGContainer::CDLGContainer(int* ordinateCount, int* columnCount, std::wstring caption, std::wstring timeHeader,
                             std::wstring valueHeader, CWHScalarField* time, CWHScalarField* value)
    : m_caption(std::move(caption)), m_timeHeader(std::move(timeHeader)), m_valueHeader(std::move(valueHeader)),
      m_time(time), m_value(value), m_columnCount(columnCount ? *columnCount : 2),
      m_ordinateCount(ordinateCount ? *ordinateCount : 0)
{
    if (m_time && m_value)
        m_result = orva::RunDialog(*this);
}
