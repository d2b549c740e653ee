/*
 * Builds a file name from a boundary side and the one-based index range of a straight node string.
 */
#include "boundary/series_copy_names.h"

#include "datastore/node_string.h"

std::wstring SeriesCopyName(BoundarySide side, const CWHBndNodeString& s, const std::wstring& extension)
{
    const wchar_t* word = side == BoundarySide::Inlet ? L"Inlet" : side == BoundarySide::Outlet ? L"Outlet" : L"Coast";
    auto one = [](int v) { return std::to_wstring(static_cast<long long>(v) + 1); };
    // Zero-based i 4 to 4, j 0 to 9 gives "Inlet_J=1_10_At I=5"; a single node also lands here.
    if (s.m_i1 == s.m_i2)
        return word + (L"_J=" + one(s.m_j1) + L"_" + one(s.m_j2) + L"_At I=" + one(s.m_i2)) + extension;
    if (s.m_j1 == s.m_j2)
        return word + (L"_I=" + one(s.m_i1) + L"_" + one(s.m_i2) + L"_At J=" + one(s.m_j2)) + extension;
    return {};
}
