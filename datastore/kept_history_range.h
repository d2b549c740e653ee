#pragma once
// The history-wide ("third") range of fields held still while a frame is stored into them:
// the value setter widens it with every value, dry nodes' included, so without this each
// frame read would stretch the range the history scan found.
#include <span>
#include <utility>
#include <vector>

#include "datastore/scalar_field.h"

class KeptHistoryRange {
public:
    explicit KeptHistoryRange(std::span<CWHScalarField* const> fields)
    {
        for (CWHScalarField* f : fields)
            if (f)
                m_kept.push_back({f, {f->m_cumulativeMin, f->m_cumulativeMax}});
    }
    ~KeptHistoryRange()
    {
        for (const auto& [f, range] : m_kept) {
            f->m_cumulativeMin = range.first;
            f->m_cumulativeMax = range.second;
        }
    }
    KeptHistoryRange(const KeptHistoryRange&) = delete;
    KeptHistoryRange& operator=(const KeptHistoryRange&) = delete;

private:
    std::vector<std::pair<CWHScalarField*, std::pair<double, double>>> m_kept;
};
