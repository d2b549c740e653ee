#include "gis/measured_sections.h"

#include <cmath>

#include "datastore/data_set.h"
#include "datastore/display_names.h"
#include "datastore/progress_bar.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "probe/cell_sampler.h"

namespace gis {

namespace {

constexpr double kWeightBias = 1e-20;

}

const wchar_t* CompareFieldName(int code)
{
    namespace dn = display_name;
    static const wchar_t* const kNames[kCompareFieldCount] = {dn::kInitialBedElevation, dn::kBedElevation,
                                                              L"Flw Bed Elevation"};
    return code >= 0 && code < kCompareFieldCount ? kNames[code] : nullptr;
}

void ResampleSections(const CWHUnStructuredMesh& cloud, const CWHStructuredMesh& mesh, const double* values,
                      std::vector<CWHPolyLine>& twins, const std::function<void()>& step)
{
    const int sections = cloud.GetPolyLineCount();
    twins.resize(static_cast<std::size_t>(sections));
    const long long samples = 2LL * mesh.GetI();
    const probe::CCellSampler cells(mesh);
    const CWHMeshElement* elements = mesh.GetElements();
    const CWHMeshNode* nodes = mesh.GetNodes();
    for (int k = 0; k < sections; ++k) {
        CWHPolyLine& twin = twins[static_cast<std::size_t>(k)];
        twin = CWHPolyLine();
        const auto& points = cloud.GetPolyLine(k)->Points();
        if (!points.empty() && samples >= 2 && values) {
            const CWHMeshNodeE& first = points.front();
            const CWHMeshNodeE& last = points.back();
            int inMesh = 0;
            for (long long s = 0; s < samples; ++s) {
                // lerp is exact at both ends, so the first and last samples are the
                // section's own end points.
                const double t = static_cast<double>(s) / static_cast<double>(samples - 1);
                const double x = std::lerp(first.m_x, last.m_x, t);
                const double y = std::lerp(first.m_y, last.m_y, t);
                const int element = cells.Locate(x, y);
                if (element < 0)
                    continue;
                double sum = 0, weights = 0;
                for (int m = 0; m < 4; ++m) {
                    const int node = elements[element].m_nodes[m];
                    const double w = 1.0 / (std::hypot(nodes[node].m_x - x, nodes[node].m_y - y) + kWeightBias);
                    sum += w * values[node];
                    weights += w;
                }
                twin.AddPoint(x, y, sum / weights, inMesh);
                ++inMesh;
            }
        }
        if (step)
            step();
    }
}

}

CMeasuredSections::CMeasuredSections(int count) : m_twins(static_cast<std::size_t>(count > 0 ? count : 0)) {}

bool CMeasuredSections::Interpolate(CWareHouse& wareHouse, const std::wstring& projectKey, int compareField)
{
    CWHDataSet* data = wareHouse.GetDataSet(0);
    const CWHUnStructuredMesh* cloud = data ? data->GetPointCloudById(0) : nullptr;
    const CWHStructuredMesh* mesh = data ? data->GetStructuredMesh(projectKey) : nullptr;
    CWHFieldSet* fields = data ? data->GetFieldSet(projectKey) : nullptr;
    const wchar_t* name = gis::CompareFieldName(compareField);
    const CWHScalarField* field = fields && name ? fields->GetScalarField(name) : nullptr;
    if (!cloud || cloud->GetPolyLineCount() < 1 || !mesh || !field || !field->GetValues() ||
        field->GetValueCount() < mesh->GetNodeCount())
        return false;
    CProgressBar progress(L"Interpolating CS ...", cloud->GetPolyLineCount(), 1);
    gis::ResampleSections(*cloud, *mesh, field->GetValues(), m_twins, [&] { progress.StepIt(); });
    return true;
}
