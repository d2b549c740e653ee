/*
 * Sizes, fills and checks a sample's values, with the last slot kept out of the sum.
 */
#include "datastore/bed_sample.h"

#include <cmath>

void COrva2d_BedSample::SetClassCount(int n)
{
    if (n < 0)
        n = 0;
    m_classCount = n;
    m_values.assign(static_cast<std::size_t>(n) + 1, 0.0);
    m_values[n] = 0.4;
    m_allocated = 1;
}

void COrva2d_BedSample::SetValue(int i, double v)
{
    if (i < 0 || static_cast<std::size_t>(i) >= m_values.size())
        return;
    m_values[i] = v;
}

int COrva2d_BedSample::IsValid() const
{
    if (!m_allocated || m_values.size() < static_cast<std::size_t>(m_classCount) + 1)
        return 0;
    double sum = 0.0;
    for (int i = 0; i < m_classCount; ++i)
        sum += m_values[i];
    // A freshly sized sample fails, as its fractions are all zero, and so does one with no
    // classes.
    return std::fabs(sum - 1.0) <= 1e-5 ? 1 : 0;
}
