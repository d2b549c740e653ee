/*
 * Chooses which mesh and field make up the exported topography, then writes them as text: the
 * number of active nodes, followed by a line of x, y and value for each. The choice starts from
 * the project's own mesh and scalar, and a selected plane of a 3D model switches to that slice's
 * mesh and field. Callers have to check the source's mesh and field for null before writing, as
 * the writer takes both by reference.
 */
#include "gis/topography_database.h"

#include <algorithm>

#include "datastore/data_set.h"
#include "datastore/global_data.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/vector_field.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "playback/display_variable_rules.h"
#include "results_flow/export_text_file.h"

namespace gis {

namespace {

constexpr int kDecimals = 8;
// Nodes formatted per round: the text of one round is held in memory at once.
constexpr std::size_t kNodesPerRound = 1 << 16;

// The component of that name, else the first; null when the vector has none.
const CWHScalarField* ComponentOf(CWHVectorField& vector, const std::wstring& name)
{
    const CWHScalarField* component = vector.GetComponent(name);
    return component ? component : vector.GetComponentAt(0);
}

// The lists of variables a slice shows as the 2D field (IJ) or as its bed slice (JK, KI)
// hold "Bed Elevation" here too.
bool TakesTwoDField(const std::wstring& s)
{
    return s == L"Bed Elevation" || display_rules::ShowsTwoDOnIJ(s);
}

bool TakesBedSlice(const std::wstring& s)
{
    return s == L"Bed Elevation" || display_rules::ShowsBedOnVertical(s);
}

bool IsLayerVector(const CGlobalData& g, const std::wstring& v)
{
    // These vectors are looked up without a slice suffix. The two fractional ones count only while
    // fraction results are present.
    return v == L"Layer Thickness" || v == L"Layer Sample" ||
           ((v == L"Bed Load Fractional Transport Rate" || v == L"Fractional Bed Changes") &&
            g.m_fractionResultState != 0);
}

}

TopographySource ChooseTopographySource(const CGlobalData& global, CWareHouse& wareHouse, const TopographyPlane& plane)
{
    CWHDataSet* data = wareHouse.GetDataSet(0);
    if (!data)
        return {};
    const std::wstring& s = global.m_scalarVariable;
    const std::wstring& v = global.m_vectorVariable;
    CWHFieldSet* fields = data->GetFieldSet(global.m_projectKey);
    TopographySource source;
    source.mesh = data->GetStructuredMesh(global.m_projectKey);
    // This is the answer for a view without a slice, and what the vector branches below keep when
    // their vector is missing.
    source.field = fields ? fields->GetScalarField(s) : nullptr;

    if (global.m_modelKind == k3DModelKind && plane.selected) {
        // An orientation outside 0 to 2 is treated as 0, and the plane position counts from 1, so
        // position 1 gives index 0.
        const int o = plane.orientation >= 0 && plane.orientation < 3 ? plane.orientation : 0;
        const int n = plane.position - 1;
        const std::wstring suffix = display_rules::SliceSuffix(o, n);
        source.mesh = data->GetStructuredMesh(display_rules::SliceMeshName(o, n));
        if (fields) {
            // A vector the case does not hold leaves the scalar found above.
            const CWHScalarField* chosen = nullptr;
            if (v == L"Suspended Load Fractional Concentration" && global.m_sediment3dResultState != 0) {
                if (CWHVectorField* vector = fields->GetVectorField(v + suffix))
                    chosen = vector->GetComponentAt(0);
            } else if (IsLayerVector(global, v)) {
                if (CWHVectorField* vector = fields->GetVectorField(v))
                    chosen = ComponentOf(*vector, s);
            } else if (o == 0) {
                // Unlike the vector branches, this assigns the result even when it is null. A
                // missing slice scalar thus drops the one found above, and the fallback after this
                // block can try the vector instead.
                chosen = fields->GetScalarField(TakesTwoDField(s) ? s : s + suffix);
                source.field = chosen;
            } else {
                // On the vertical planes a bed variable is replaced by the slice's initial bed
                // elevation; other names just get the suffix.
                chosen = fields->GetScalarField(TakesBedSlice(s) ? L"Initial Bed Elevation" + suffix : s + suffix);
                source.field = chosen;
            }
            if (chosen)
                source.field = chosen;
        }
    }
    // The last resort is a component of the current vector, looked up by its plain name even for a
    // slice.
    if (!source.field && fields)
        if (CWHVectorField* vector = fields->GetVectorField(v))
            source.field = ComponentOf(*vector, s);
    // A field must have a value for each mesh node, or it is dropped: 900 values on a mesh of 1000
    // nodes leave the field null. Extra values are accepted.
    if (source.field && (!source.mesh || !source.field->GetValues() ||
                         source.field->GetValueCount() < source.mesh->GetNodeCount()))
        source.field = nullptr;
    return source;
}

bool WriteTopographyDatabase(const std::wstring& path, const CWHStructuredMesh& mesh, const CWHScalarField& field)
{
    const CWHMeshNode* nodes = mesh.GetNodes();
    const double* values = field.GetValues();
    const std::size_t count = static_cast<std::size_t>(std::min(mesh.GetNodeCount(), field.GetValueCount()));
    const int inactive = mesh.GetInactiveCode();
    // The count is the first line of the file, so the active nodes are counted in a pass of their
    // own. The test here and the one in the writing loop must stay the same, or the count would
    // not match the lines.
    long long written = 0;
    for (std::size_t k = 0; k < count; ++k)
        written += nodes[k].m_type != inactive;

    CExportTextFile file;
    if (!file.Open(path))
        return false;
    orva::AppendInt(file.Text(), written);
    file.Text() += '\n';
    for (std::size_t first = 0; first < count; first += kNodesPerRound) {
        const std::size_t end = std::min(count, first + kNodesPerRound);
        // The range given to the callback is relative to the round, hence the added first. With
        // 100000 nodes the second round starts at 65536 and covers 34464 of them, so its index 0
        // is node 65536.
        file.FormatInOrder(end - first, [&](std::size_t begin, std::size_t stop, std::string& text) {
            for (std::size_t k = first + begin; k < first + stop; ++k) {
                const CWHMeshNode& node = nodes[k];
                if (node.m_type == inactive)
                    continue;
                orva::AppendFixed(text, node.m_x, kDecimals);
                text += '\t';
                orva::AppendFixed(text, node.m_y, kDecimals);
                text += '\t';
                orva::AppendFixed(text, values[k], kDecimals);
                text += '\n';
            }
        });
    }
    // Failures while writing are not checked per round; the result of Commit is what the caller
    // gets.
    return file.Commit();
}

}
