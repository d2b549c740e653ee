// The four files of the cohesive-sediment module: CR LF line ends, doubles in fixed
// notation with 10 decimals; readers take whitespace-separated values in order.
#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "datastore/field_set.h"
#include "parameters/module_counts.h"
#include "parameters/module_shared_state.h"
#include "parameters/parameter_record.h"
#include "parameters/parameter_text.h"
#include "parameters/series_columns.h"
#include "platform/text_reader.h"

using parameter_io::FindSeries;
using parameter_io::RecreateSeries;
using parameter_io::SeriesValue;
using parameter_io::SetSeriesValue;
using parameter_io::TextBuilder;
using parameter_io::ValueReader;

namespace {

// Saves and loads the size classes, bed samples, consolidation values and floc values of the
// cohesive sediment. The sample file does not hold the number of size classes, so that count must
// be right before samples are read or written, and ReadCohesiveSizeClasses has to run before
// ReadCohesiveSamples. Classes and samples share the field set m_cohesiveSeries, which whichever
// reader first needs it creates. The layer count is also passed on to a state shared outside this
// class.
constexpr int kDecimals = 10;
constexpr const char* kLineEnd = "\r\n";

// The vector series of the samples in the order the reader creates them.
enum SampleVector { kSuspendedFraction, kDryDensity, kShearStrength, kLayerAge, kLayerThickness, kBedFraction };
// The order must follow SampleVector: its values index the pointers fetched by these names, and
// the component counts in the reader are listed in the same order.
const wchar_t* const kSampleVectors[] = {L"SUS_FRACTION",  L"DRY_DENSITY",   L"SHEAR_STRENGTH",
                                         L"LAY_AGE",       L"LAY_THICKNESS", L"BED_FRACTION"};
const wchar_t* const kSampleScalars[] = {L"NSUR", L"CRITIC_DEP", L"SUS_CON"};

// Sample i of component c; 0 where the series has no such component or value.
double ComponentValue(CWHVectorField* series, int c, int i)
{
    const CWHScalarField* component = series ? series->GetComponentAt(c) : nullptr;
    return component ? SeriesValue(*component, i) : 0.0;
}

void StoreComponentValue(CWHVectorField* series, int c, int i, double v)
{
    // A value for a missing component is dropped without an error, so the reader still moves on by
    // one value and keeps its place.
    if (CWHScalarField* component = series ? series->GetComponentAt(c) : nullptr)
        SetSeriesValue(*component, i, v);
}

}

// ---- all four ------------------------------------------------------------------------

void CFFOrva2d_parameters::ReadCohesiveFiles()
{
    ReadCohesiveSizeClasses();
    ReadCohesiveSamples();
    ReadConsolidation();
    ReadFlocParameters();
}

int CFFOrva2d_parameters::WriteCohesiveFiles()
{
    int written = 0;
    // The results are added up instead of joined with &&, so a failure in one file does not keep
    // the later ones from being written.
    written += WriteCohesiveSizeClasses();
    written += WriteCohesiveSamples();
    written += WriteConsolidation();
    written += WriteFlocParameters();
    return written == 4 ? 1 : 0;
}

// ---- ".cs_sgp" -----------------------------------------------------------------------

int CFFOrva2d_parameters::WriteCohesiveSizeClasses()
{
    TextBuilder t(kDecimals, kLineEnd);
    t.Row(m_cohesiveClassCount);
    const CWHScalarField* classes = m_cohesiveSeries ? FindSeries(*m_cohesiveSeries, L"CS_SGP") : nullptr;
    if (classes) {
        for (int i = 0; i < m_cohesiveClassCount; ++i)
            t.Row(SeriesValue(*classes, i));
    }
    // CommitFile stands first in the condition so that it runs even without the series; the file
    // then holds just the count, and the result is 0.
    return CommitFile(FilePath(".cs_sgp"), t.Text()) && classes ? 1 : 0;
}

void CFFOrva2d_parameters::ReadCohesiveSizeClasses()
{
    const std::string path = FilePath(".cs_sgp");
    std::string text;
    if (!orva::ReadWholeFile(path, text))
        return;
    ValueReader r(text);
    int n = 0;
    if (!r.Get(n) || !parameter_io::RowsFitFile(path, L"cohesive size classes", n, 1, r.Remaining()))
        return;
    m_cohesiveClassCount = n;
    // With a count of 0 the series of an earlier read is not deleted; the count alone says that
    // there are no classes.
    if (n == 0)
        return;
    if (!m_cohesiveSeries)
        m_cohesiveSeries = std::make_unique<CWHFieldSet>();
    CWHScalarField* classes = RecreateSeries(*m_cohesiveSeries, L"CS_SGP", n);
    for (int i = 0; i < n; ++i) {
        double v = 0;
        if (!r.Get(v))
            return;
        SetSeriesValue(*classes, i, v);
    }
}

// ---- ".cs_sample" --------------------------------------------------------------------

int CFFOrva2d_parameters::WriteCohesiveSamples()
{
    const std::string path = FilePath(".cs_sample");
    TextBuilder t(kDecimals, kLineEnd);
    t.Row(m_cohesiveLayerCount);
    t.Row(m_cohesiveSampleCount);
    bool complete = m_cohesiveSeries != nullptr;
    const CWHScalarField* scalars[3] = {};
    CWHVectorField* vectors[6] = {};
    // The first missing series ends both loops through complete. The file is then still written,
    // with the two counts and no samples.
    for (int s = 0; complete && s < 3; ++s)
        complete = (scalars[s] = FindSeries(*m_cohesiveSeries, kSampleScalars[s])) != nullptr;
    for (int v = 0; complete && v < 6; ++v)
        complete = (vectors[v] = m_cohesiveSeries->GetVectorField(kSampleVectors[v])) != nullptr;
    if (!complete) {
        CommitFile(path, t.Text());
        return 0;
    }
    const int n = m_cohesiveClassCount;
    for (int i = 0; i < m_cohesiveSampleCount; ++i) {
        t.Row(SeriesValue(*scalars[0], i));
        t.Row(SeriesValue(*scalars[1], i));
        t.ValueThenTab(SeriesValue(*scalars[2], i));
        for (int k = 0; k < n; ++k)
            t.ValueThenTab(ComponentValue(vectors[kSuspendedFraction], k, i));
        t.EndLine();
        for (int j = 0; j < m_cohesiveLayerCount; ++j) {
            t.ValueThenTab(ComponentValue(vectors[kDryDensity], j, i));
            t.ValueThenTab(ComponentValue(vectors[kShearStrength], j, i));
            // Layers and classes are folded into one component index, k + j * n. With 3 classes,
            // class 1 of layer 2 is component 2 * 3 + 1 = 7. The reader must use the same formula
            // and the same class count.
            for (int k = 0; k < n; ++k)
                t.ValueThenTab(ComponentValue(vectors[kBedFraction], k + j * n, i));
            t.EndLine();
            t.Row(ComponentValue(vectors[kLayerAge], j, i), ComponentValue(vectors[kLayerThickness], j, i));
        }
    }
    return CommitFile(path, t.Text()) ? 1 : 0;
}

void CFFOrva2d_parameters::ReadCohesiveSamples()
{
    const std::string path = FilePath(".cs_sample");
    std::string text;
    if (!orva::ReadWholeFile(path, text))
        return;
    ValueReader r(text);
    int layers = 0, samples = 0;
    if (!r.Get(layers))
        return;
    // A file that ends after the layer count is accepted for that one value; the sample count and
    // the series stay as they were.
    if (!r.Get(samples)) {
        m_cohesiveLayerCount = layers;
        parameter_io::SetSharedCohesiveBedLayerCount(layers);
        return;
    }
    // Counted in doubles: a hostile count must not overflow before it is refused.
    const double n = std::max(0, m_cohesiveClassCount);
    const double l = std::max(0, layers);
    // Three scalars and n suspended fractions, then for each layer four values and n bed
    // fractions. With 3 classes and 2 layers that is 3 + 3 + 2 * 7 = 20 values per sample.
    const double valuesPerSample = 3.0 + n + l * (4.0 + n);
    // A value takes at least one character, so this is an upper limit for the samples. With 1000
    // characters left and 20 values per sample, more than 50 samples are refused.
    const double fit = static_cast<double>(r.Remaining()) / valuesPerSample;
    if (samples < 0 || samples > fit) {
        parameter_io::ReportCountOutOfRange(path, L"cohesive bed samples", samples, 0, static_cast<long long>(fit));
        return;
    }
    // layers * classCount is computed in int further down, so the product has to fit. With no
    // samples no series are created and the test is not needed.
    if (samples > 0 && l * n > INT_MAX) {
        parameter_io::ReportCountOutOfRange(path, L"cohesive bed layers", layers, 0,
                                            static_cast<long long>(INT_MAX / std::max(1.0, n)));
        return;
    }
    // Stored after both checks, so a refused file changes neither the members nor the shared layer
    // count.
    m_cohesiveLayerCount = layers;
    m_cohesiveSampleCount = samples;
    parameter_io::SetSharedCohesiveBedLayerCount(layers);
    if (samples == 0)
        return;

    if (!m_cohesiveSeries)
        m_cohesiveSeries = std::make_unique<CWHFieldSet>();
    CWHFieldSet& set = *m_cohesiveSeries;
    CWHScalarField* scalars[3];
    for (int s = 0; s < 3; ++s)
        scalars[s] = RecreateSeries(set, kSampleScalars[s], samples);
    // The six old vector series are removed before the first new one is added. Since
    // GetVectorCount is asked again for each new series, they are appended one behind the other in
    // table order.
    for (const wchar_t* name : kSampleVectors)
        set.RemoveVectorField(name);
    const int classCount = m_cohesiveClassCount;
    // One entry per SampleVector value: classes for the suspended fractions, layers for the next
    // four, and layers times classes for the bed fractions.
    const int components[6] = {classCount, layers, layers, layers, layers, layers * classCount};
    CWHVectorField* vectors[6];
    for (int v = 0; v < 6; ++v)
        vectors[v] = set.AddVectorSeries(kSampleVectors[v], set.GetVectorCount(), components[v], samples);

    auto next = [&r](double& v) { return r.Get(v); };
    double v = 0;
    // The order of the reads is the file's, not that of SampleVector: within a layer the bed
    // fractions stand between shear strength and age. When a value is missing the method returns;
    // what was stored before stays, and the counts are already set.
    for (int i = 0; i < samples; ++i) {
        for (CWHScalarField* scalar : scalars) {
            if (!next(v))
                return;
            SetSeriesValue(*scalar, i, v);
        }
        for (int k = 0; k < classCount; ++k) {
            if (!next(v))
                return;
            StoreComponentValue(vectors[kSuspendedFraction], k, i, v);
        }
        for (int j = 0; j < layers; ++j) {
            if (!next(v))
                return;
            StoreComponentValue(vectors[kDryDensity], j, i, v);
            if (!next(v))
                return;
            StoreComponentValue(vectors[kShearStrength], j, i, v);
            for (int k = 0; k < classCount; ++k) {
                if (!next(v))
                    return;
                StoreComponentValue(vectors[kBedFraction], k + j * classCount, i, v);
            }
            if (!next(v))
                return;
            StoreComponentValue(vectors[kLayerAge], j, i, v);
            if (!next(v))
                return;
            StoreComponentValue(vectors[kLayerThickness], j, i, v);
        }
    }
}

// ---- ".cs_consld" and ".cs_pmt" ------------------------------------------------------

int CFFOrva2d_parameters::WriteConsolidation()
{
    TextBuilder t(kDecimals, kLineEnd);
    t.Row(m_consolidatedDryDensity);
    t.Row(m_consolidationTime);
    t.Row(m_bedStrengthCoefficient);
    t.Row(m_bedDryDensityCoefficient);
    return CommitFile(FilePath(".cs_consld"), t.Text()) ? 1 : 0;
}

void CFFOrva2d_parameters::ReadConsolidation()
{
    std::string text;
    if (!orva::ReadWholeFile(FilePath(".cs_consld"), text))
        return;
    ValueReader r(text);
    // The four values carry no names, so this order has to match WriteConsolidation.
    r.Get(m_consolidatedDryDensity);
    r.Get(m_consolidationTime);
    r.Get(m_bedStrengthCoefficient);
    r.Get(m_bedDryDensityCoefficient);
}

int CFFOrva2d_parameters::WriteFlocParameters()
{
    TextBuilder t(kDecimals, kLineEnd);
    // The order of this list is the file format; the list in ReadFlocParameters must be changed
    // along with it.
    for (double v : {m_flocSize, m_flocSettlingB1, m_flocSettlingB2, m_flocErosionA0, m_flocErosionM, m_flocErosionN})
        t.Row(v);
    return CommitFile(FilePath(".cs_pmt"), t.Text()) ? 1 : 0;
}

void CFFOrva2d_parameters::ReadFlocParameters()
{
    std::string text;
    if (!orva::ReadWholeFile(FilePath(".cs_pmt"), text))
        return;
    ValueReader r(text);
    // The list holds addresses because the elements of an initializer list are const copies;
    // reading into those could not reach the members.
    for (double* v : {&m_flocSize, &m_flocSettlingB1, &m_flocSettlingB2, &m_flocErosionA0, &m_flocErosionM,
                      &m_flocErosionN})
        r.Get(*v);
}
