#pragma once
// What the water-quality, chemical and cohesive readers share: the mesh check, the file
// error report, the ranges kept while a file or frame is read and the relative range mode
// of the frame readers.
#include <cstddef>
#include <string>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "platform/little_endian.h"
#include "platform/seams.h"

namespace constituent {

inline bool HasMesh(const CFFOrva2d_eem& m)
{
    return m.m_mesh && m.m_fieldSet && m.m_ni > 0 && m.m_nj > 0 && m.m_mesh->GetNodeCount() == m.m_ni * m.m_nj;
}

inline void Report(const std::wstring& text)
{
    orva::ShowMessage(text, L"ORVA_GUI-File Error", orva::MessageIcon::Warning);
}

template <class T>
T Decode(const char* bytes)
{
    return orva::DecodeLittleEndian<T>(bytes);
}

// Lowest and highest value per quantity; `fromZero` starts them at 0 so that every range
// includes 0, otherwise the first value sets both.
struct Spans {
    Spans(std::size_t count, bool fromZero)
        : minimum(count, fromZero ? 0.0 : CWHScalarField::kEmptyMin),
          maximum(count, fromZero ? 0.0 : CWHScalarField::kEmptyMax)
    {
    }
    void Widen(std::size_t k, double v)
    {
        if (v < minimum[k])
            minimum[k] = v;
        if (v > maximum[k])
            maximum[k] = v;
    }
    bool Empty(std::size_t k) const { return minimum[k] > maximum[k]; }
    std::vector<double> minimum, maximum;
};

// Range mode 0 shows each field over this frame's span (0 to 0 for a quantity the frame
// did not hold), mode 2 the range given; other modes leave the value setter's ranges.
inline void ApplyRangeMode(const std::vector<CWHScalarField*>& fields, const Spans& spans, int mode, double minimum,
                           double maximum)
{
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (!fields[k])
            continue;
        if (mode == 0)
            fields[k]->SetDisplayRange(spans.Empty(k) ? 0.0 : spans.minimum[k], spans.Empty(k) ? 0.0 : spans.maximum[k]);
        else if (mode == 2)
            fields[k]->SetDisplayRange(minimum, maximum);
    }
}

// Gives each field the whole history's span as data range and cumulative range.
inline void SetHistoryRanges(const std::vector<CWHScalarField*>& fields, const Spans& spans)
{
    for (std::size_t k = 0; k < fields.size(); ++k)
        if (fields[k] && !spans.Empty(k)) {
            fields[k]->SetDataRange(spans.minimum[k], spans.maximum[k]);
            fields[k]->m_cumulativeMin = spans.minimum[k];
            fields[k]->m_cumulativeMax = spans.maximum[k];
        }
}

}
