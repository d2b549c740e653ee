#pragma once
// One bed-material sample: the fractions of n size classes followed by the porosity.
// The chemical samples reuse it as a plain value array.
#include <vector>

class COrva2d_BedSample {
public:
    virtual ~COrva2d_BedSample() = default;

    // Drops the values, keeps n (negative counts as 0) and makes room for n + 1 values
    // with the porosity (the last) at 0.4. The fractions are set afterwards.
    void SetClassCount(int n);
    // Value i: a fraction for i < n, the porosity for i = n. Indices outside the
    // allocated values are ignored.
    void SetValue(int i, double v);
    // 1 when the n fractions sum to 1 within 1e-5.
    int IsValid() const;

    int m_classCount = 0;
    std::vector<double> m_values;  // empty until SetClassCount
    int m_allocated = 0;
};
