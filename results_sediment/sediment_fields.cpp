/*
 * Looks up or makes the fields that show a sediment result on the current mesh, and writes decoded
 * node values into them. Ensure makes the fields fit the mesh and class count, takes its pointers
 * from Bound and enters them in the manager's slot tables; Bound alone only looks fields up. Store
 * then writes one node at a time through those pointers and widens a Ranges object. The order
 * scalars, composition, bed-load fractions, suspended fractions, fractional changes is shared by
 * the name tables, the slot entries and the range entries, so a change to one has to be made in
 * the others.
 */
#include "results_sediment/sediment_fields.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "datastore/case_data.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/file_scan.h"
#include "datastore/global_data.h"
#include "datastore/scalar_field.h"
#include "datastore/vector_field.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "platform/text_reader.h"

namespace sediment_fields {

namespace {

namespace dn = display_name;

// Index k belongs to slot and id kBedElevation + k, and to Fields::scalar[k]. Store relies on it
// too: 3 is the suspended load and 4 the bed load.
constexpr const wchar_t* kScalarNames[5] = {dn::kBedElevation, dn::kBedChange, dn::kD50Distribution,
                                            dn::kSuspendedLoadConcentration, dn::kBedLoadTransportRate};

// One class vector: its field name, the id it is added with and its block of component entries.
// Blocks start at 1 because block 0 (C entries behind the 2L) belongs to the bed file.
struct VectorRow {
    const wchar_t* name;
    int id;
    int entry;  // the component entries start at 2L + entry x C
};
// The values a saved result writes back as it read them; no variable shows them, and the
// mesh edits carry them along as they carry every field.
constexpr wchar_t kLayersKept[] = L"Sdm Bed Layers";
constexpr wchar_t kBedLoadSecondKept[] = L"Sdm Bed Load Record 2";
constexpr wchar_t kSuspendedSecondKept[] = L"Sdm Suspended Load Record 2";

// Components a kept vector needs: with L = 3 and C = 4 the layers take 3 x 5 = 15, a second record
// 5. The name is compared by address, so callers have to pass the constant itself, not an equal
// text.
int KeptCount(const wchar_t* name, int layers, int classes)
{
    return name == kLayersKept ? layers * (1 + classes) : 1 + classes;
}

// The row order has to match the `lists` array in Ensure, which is indexed by the same number.
constexpr VectorRow kVectors[] = {
    {dn::kFinalBedComposition, 3, 1},
    {dn::kBedLoadFractionalTransportRate, 5, 2},
    {dn::kSuspendedLoadFractionalConcentration, 4, 3},
    {dn::kFractionalBedChanges, 22, 4},
};

// The list has `classes` entries whatever the vector holds; a missing vector or component leaves
// null there, which the callers have to test before storing.
std::vector<CWHScalarField*> Components(CWHVectorField* vector, int classes)
{
    std::vector<CWHScalarField*> list(static_cast<std::size_t>(classes), nullptr);
    if (vector)
        for (int c = 0; c < classes && c < vector->GetComponentCount(); ++c)
            list[static_cast<std::size_t>(c)] = vector->GetComponentAt(c);
    return list;
}

bool HasMesh(const CFFOrva2d_eem& m)
{
    return m.m_mesh && m.m_fieldSet && m.m_ni > 0 && m.m_nj > 0;
}

}

// The path is handed back even when the result is false. Only the first 200 bytes are looked at,
// cut at the first line break, so a value further along a longer first line does not count.
bool BedFileHasValues(const std::wstring& resultPath, std::wstring& bedPath)
{
    const std::string name = g_pGlobalData ? orva::FileNamePart(orva::Narrow(g_pGlobalData->m_projectKey)) : "";
    bedPath = orva::Widen(orva::JoinPath(orva::ParentFolder(orva::Narrow(resultPath)), name + ".bed"));
    orva::RegularFileInput in(orva::Narrow(bedPath));
    char text[200] = {};
    in.read(text, sizeof text);
    const std::string_view start(text, static_cast<std::size_t>(in.gcount()));
    return file_scan::CountValues(start.substr(0, start.find_first_of("\r\n"))) > 0;
}

double Fields::BedBase(int node) const
{
    if (flowBed)
        return flowBed->GetValue(node);
    return initialBed ? initialBed->GetValue(node) : 0.0;
}

// Missing scalars come back null and missing vectors as C nulls, while kept lists come back empty,
// which Store takes as nothing to write. Without a field set the component lists are empty as
// well.
Fields Bound(CFFOrva2d_eem& m, int classes)
{
    Fields f;
    if (!m.m_fieldSet)
        return f;
    CWHFieldSet& set = *m.m_fieldSet;
    for (std::size_t k = 0; k < 5; ++k)
        f.scalar[k] = set.GetScalarField(kScalarNames[k]);
    f.flowBed = set.GetScalarField(L"Flw Bed Elevation");
    f.initialBed = set.GetScalarField(dn::kInitialBedElevation);
    f.composition = Components(set.GetVectorField(dn::kFinalBedComposition), classes);
    f.bedLoadFractions = Components(set.GetVectorField(dn::kBedLoadFractionalTransportRate), classes);
    f.suspendedFractions = Components(set.GetVectorField(dn::kSuspendedLoadFractionalConcentration), classes);
    f.fractionalChanges = Components(set.GetVectorField(dn::kFractionalBedChanges), classes);
    // Kept values of another shape than the header's are not this file's.
    auto kept = [&](const wchar_t* name) {
        CWHVectorField* v = set.GetVectorField(name);
        const int count = KeptCount(name, m.m_bedLayerCount, classes);
        return v && count > 0 && v->GetComponentCount() == count && v->GetI() == m.m_ni && v->GetJ() == m.m_nj
                   ? Components(v, count)
                   : std::vector<CWHScalarField*>();
    };
    f.layers = kept(kLayersKept);
    f.bedLoadSecond = kept(kBedLoadSecondKept);
    f.suspendedSecond = kept(kSuspendedSecondKept);
    return f;
}

// Needs m_bedLayerCount set beforehand, since it sizes the kept layers and places the component
// entries. The shown fields are replaced as one group, the kept vectors one by one.
bool Ensure(CFFOrva2d_eem& m, int classes, double time, Fields& fields)
{
    if (!HasMesh(m) || classes < 1)
        return false;
    CWHFieldSet& set = *m.m_fieldSet;
    const CWHScalarField* bed = set.GetScalarField(dn::kBedElevation);
    // The mesh dimensions are tested on the bed elevation alone; the other shown fields are made
    // and removed together with it.
    bool keep = bed && bed->GetI() == m.m_ni && bed->GetJ() == m.m_nj;
    // Vectors of another class count (the classes changed since they were made) go too.
    for (const VectorRow& row : kVectors) {
        const CWHVectorField* v = set.GetVectorField(row.name);
        keep = keep && v && v->GetComponentCount() == classes;
    }
    if (!keep) {
        for (const wchar_t* name : kScalarNames)
            set.RemoveScalarField(name);
        for (const VectorRow& row : kVectors)
            set.RemoveVectorField(row.name);
        // Adds the scalars with ids 19 to 23, the same numbers as their slots.
        for (std::size_t k = 0; k < 5; ++k)
            set.AddScalarField(kScalarNames[k], kBedElevation + static_cast<int>(k), m.m_ni, m.m_nj, 1);
        for (const VectorRow& row : kVectors)
            set.AddVectorField(row.name, row.id, classes, m.m_ni, m.m_nj, 1);
    }
    // Checked apart from the shown fields, so a new layer count remakes only the layers: from L =
    // 3 to 2 with C = 4 their components go from 15 to 10. With no layers the vector is removed
    // and not added again.
    for (const wchar_t* name : {kLayersKept, kBedLoadSecondKept, kSuspendedSecondKept}) {
        const CWHVectorField* v = set.GetVectorField(name);
        const int count = KeptCount(name, m.m_bedLayerCount, classes);
        if (v && v->GetComponentCount() == count && v->GetI() == m.m_ni && v->GetJ() == m.m_nj)
            continue;
        set.RemoveVectorField(name);
        if (count > 0)
            set.AddVectorField(name, -1, count, m.m_ni, m.m_nj, 1);
    }
    // Bound only after the removals and additions, so that the pointers are those of the fields
    // now in the set.
    fields = Bound(m, classes);
    for (CWHScalarField* f : fields.scalar)
        if (!f)
            return false;
    if (m.m_fieldSlots.size() < static_cast<std::size_t>(CFFOrva2d_eem::kResultFieldSlotCount))
        m.m_fieldSlots.resize(CFFOrva2d_eem::kResultFieldSlotCount, nullptr);
    for (std::size_t k = 0; k < 5; ++k) {
        m.m_fieldSlots[kBedElevation + k] = fields.scalar[k];
        fields.scalar[k]->SetTime(time);
    }
    // Null when the flow result has no bed, which also clears a pointer left from an earlier
    // result.
    m.m_fieldSlots[kFlowBed] = fields.flowBed;

    // The component entries stand behind the bed file's 2L + C.
    const std::size_t L = static_cast<std::size_t>(m.m_bedLayerCount);
    const std::size_t C = static_cast<std::size_t>(classes);
    // Five blocks of C: the bed file's own and the four vectors. With L = 3 and C = 4 that is 26
    // entries, the composition at 10 to 13 and the fractional changes at 22 to 25.
    if (m.m_sedimentFieldSlots.size() < 2 * L + 5 * C)
        m.m_sedimentFieldSlots.resize(2 * L + 5 * C, nullptr);
    const std::vector<CWHScalarField*>* lists[] = {&fields.composition, &fields.bedLoadFractions,
                                                   &fields.suspendedFractions, &fields.fractionalChanges};
    for (std::size_t v = 0; v < 4; ++v)
        for (std::size_t c = 0; c < C; ++c) {
            CWHScalarField* component = (*lists[v])[c];
            if (!component)
                return false;
            m.m_sedimentFieldSlots[2 * L + static_cast<std::size_t>(kVectors[v].entry) * C + c] = component;
            component->SetName(L"Class " + std::to_wstring(c + 1));
            component->SetLabel(m.m_meshName);
            component->SetTime(time);
        }
    return true;
}

// The lists of `f` must hold non-null fields, as Ensure leaves them when it returns true. The
// composition list's length is taken as the class count for the other lists and for the value
// arrays.
void Store(const Fields& f, int node, const NodeValues& v, Ranges& r)
{
    const std::size_t C = f.composition.size();
    const double base = f.BedBase(node);
    // Without a flow bed, a base of 10.0 and a change of -0.25 store 9.75, while range entry 0 is
    // widened by 10.0. A flow bed is stored back unchanged, since the change is not added to it.
    f.scalar[0]->SetValue(node, f.flowBed ? base : base + v.change);
    r.Widen(0, base);
    f.scalar[1]->SetValue(node, v.change);
    r.Widen(1, v.change);
    f.scalar[2]->SetValue(node, v.d50);
    r.Widen(2, v.d50);
    auto classes = [&](const std::vector<CWHScalarField*>& list, const double* values, std::size_t entry) {
        for (std::size_t c = 0; c < C; ++c) {
            list[c]->SetValue(node, values[c]);
            r.Widen(entry + c, values[c]);
        }
    };
    // Range blocks start behind the five scalars: with C = 4 composition has 5 to 8, bed load 9 to
    // 12, suspended load 13 to 16 and fractional changes 17 to 20.
    classes(f.composition, v.composition, 5);
    classes(f.fractionalChanges, v.fractionalChanges, 5 + 3 * C);
    // The list's length decides how many values are read, so the array must be at least that long;
    // a null array or an empty list writes nothing.
    auto kept = [&](const std::vector<CWHScalarField*>& list, const double* values) {
        if (values)
            for (std::size_t e = 0; e < list.size(); ++e)
                list[e]->SetValue(node, values[e]);
    };
    kept(f.layers, v.layers);
    // A pair the record lacks leaves its fields at their former values and its range entries
    // unwidened.
    if (v.hasBedLoad) {
        f.scalar[4]->SetValue(node, v.bedLoad);
        r.Widen(4, v.bedLoad);
        classes(f.bedLoadFractions, v.bedLoadFractions, 5 + C);
        kept(f.bedLoadSecond, v.bedLoadSecond);
    }
    if (v.hasSuspended) {
        f.scalar[3]->SetValue(node, v.suspended);
        r.Widen(3, v.suspended);
        classes(f.suspendedFractions, v.suspendedFractions, 5 + 2 * C);
        kept(f.suspendedSecond, v.suspendedSecond);
    }
}

// Five scalars and four blocks of C, so 21 entries for C = 4. An entry that is never widened keeps
// the empty bounds.
Ranges::Ranges(int classes)
    : minimum(5 + 4 * static_cast<std::size_t>(classes), CWHScalarField::kEmptyMin),
      maximum(5 + 4 * static_cast<std::size_t>(classes), CWHScalarField::kEmptyMax)
{
}

}
