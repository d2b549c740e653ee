// Grid-line and level edits of a 3D stack built here (5 levels, 6 x 4 nodes, sections both
// ways, section fields of three bases with a two-class vector, horizontal fields, planes
// in the three sets and filled slots): the sections added, discarded and renumbered, the
// slots re-pointed, the bed levels shifted, and a seeded sequence of edits undone to the
// stack as it was and restored to the edited one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <set>

#include "datastore/edit_record.h"
#include "datastore/sub_region.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "render/renderer.h"
#include "render/view/plane_controls.h"
#include "tests/render/render_fixture.h"
#include "tests/render_view/fake_plane_bar.h"
#include "tests/support/temp_folder.h"
#include "tools/grid_stack.h"

using grid_stack::kAlongI;
using grid_stack::kAlongJ;
using grid_stack::kLevels;

namespace {

// The three counts differ, so an edit that mixes up two directions gives a wrong size instead of
// passing unnoticed.
constexpr int L0 = 5, I0 = 6, J0 = 4;
const wchar_t* const kTags[3] = {L"_IJ_", L"_JK_", L"_KI_"};
const wchar_t* const kSets[3] = {L"Plane_IJ", L"Plane_JK", L"Plane_KI"};

std::wstring Num(const wchar_t* prefix, int n)
{
    return prefix + std::to_wstring(n);
}

// Everything the edits may change, copied for comparison.
struct Picture {
    struct Mesh {
        int id, I, J;
        std::vector<CWHMeshNode> nodes;
    };
    struct Field {
        int id, I, J, K;
        std::vector<std::vector<double>> columns;
    };
    // Keyed by name, so two pictures compare equal even if an edit and its undo leave the meshes
    // or fields stored in another order.
    std::map<std::wstring, Mesh> meshes;
    std::map<std::wstring, Field> fields;
    std::map<std::wstring, std::vector<std::pair<std::wstring, int>>> planes;
    std::vector<std::vector<int>> positions;
    // These are addresses, not copies: a slot counts as unchanged if it holds the same plane
    // object, so an undo may not swap in a new one.
    std::vector<std::vector<CGLStructuredMeshPlane*>> slots;
    int L = 0, I = 0, J = 0;
};

// Compares coordinates bit for bit, so a value that is merely close after an undo counts as a
// change. The members are compared one at a time because padding bytes inside a node could differ
// without meaning.
bool SameNodes(const std::vector<CWHMeshNode>& a, const std::vector<CWHMeshNode>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (std::memcmp(&a[k].m_x, &b[k].m_x, sizeof(double)) || std::memcmp(&a[k].m_y, &b[k].m_y, sizeof(double)) ||
            std::memcmp(&a[k].m_z, &b[k].m_z, sizeof(double)) || a[k].m_type != b[k].m_type)
            return false;
    return true;
}

// SetUp builds the stack, Apply edits it, and two helpers judge the result: Take with ExpectSame
// compares whole states, while ExpectSlotsBound checks that the slots point at the current data.
// Section numbers in names count from 0 but slot positions count from 1, so position 5 shows
// section 4.
class StackEditsTest : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        CGlobalData& g = Global();
        g.m_projectKey = orva::Widen(folder / "proj");
        g.m_caseName = L"Case-1";
        g.m_modelKind = 6;
        g.m_geometryLoaded = 1;
        g.m_levelCount = L0;
        g.m_meshImax = I0;
        g.m_meshJmax = J0;
        g.m_sizeClassCount = 2;
        g.m_scalarVariable = L"Concentration";
        storage.projectName = L"proj";
        folder.WriteFile("proj_Case-1/proj.fuz", "levels\n");

        data = wareHouse.AddDataSet(L"data", 0);
        data->AddFieldSet(g.m_projectKey, 0, I0, J0, 1);
        fields = data->GetFieldSet(g.m_projectKey);
        // The case mesh with an inactive corner, and a level mesh per level above it.
        auto x = [](int i, int j) { return 10.0 * i + 0.5 * j; };
        auto y = [](int i, int j) { return 7.0 * j + 0.3 * i; };
        // Linear in each index, so an interpolated node has a value that is easy to work out:
        // halfway between levels 2 and 3, z rises by exactly half of the step of 2.
        auto z = [](int k, int i, int j) { return 2.0 * k + 0.1 * i + 0.01 * j; };
        auto type = [](int i, int j) { return i == I0 - 1 && j == J0 - 1 ? -10000 : 0; };
        data->AddStructuredMesh(g.m_projectKey, 999, I0, J0, 1);
        CWHStructuredMesh* whole = data->GetStructuredMesh(g.m_projectKey);
        for (int j = 0; j < J0; ++j)
            for (int i = 0; i < I0; ++i)
                whole->SetNode(i + I0 * j, x(i, j), y(i, j), z(0, i, j), type(i, j));
        whole->BuildElements();
        for (int k = 0; k < L0; ++k) {
            data->AddStructuredMesh(Num(L"Mesh_IJ_", k), k, I0, J0, 1);
            CWHStructuredMesh* m = data->GetStructuredMesh(Num(L"Mesh_IJ_", k));
            for (int j = 0; j < J0; ++j)
                for (int i = 0; i < I0; ++i)
                    m->SetNode(i + I0 * j, x(i, j), y(i, j), z(k, i, j), type(i, j));
            m->BuildElements();
        }
        for (int i = 0; i < I0; ++i) {
            data->AddStructuredMesh(Num(L"Mesh_JK_", i), i, L0, J0, 1);
            CWHStructuredMesh* m = data->GetStructuredMesh(Num(L"Mesh_JK_", i));
            // The level runs fastest in a section: node (k, j) is k + 5 * j. The level count is
            // therefore the section's first dimension, and a level edit changes its GetI.
            for (int j = 0; j < J0; ++j)
                for (int k = 0; k < L0; ++k)
                    m->SetNode(k + L0 * j, x(i, j), y(i, j), z(k, i, j), type(i, j));
            m->BuildElements();
        }
        for (int j = 0; j < J0; ++j) {
            data->AddStructuredMesh(Num(L"Mesh_KI_", j), j, L0, I0, 1);
            CWHStructuredMesh* m = data->GetStructuredMesh(Num(L"Mesh_KI_", j));
            for (int i = 0; i < I0; ++i)
                for (int k = 0; k < L0; ++k)
                    m->SetNode(k + L0 * i, x(i, j), y(i, j), z(k, i, j), type(i, j));
            m->BuildElements();
        }

        // Horizontal fields, one the editing code does not name, and the bed levels.
        auto fill = [](CWHScalarField* f, double base) {
            // Steps of 0.25 have an exact binary form, so moved values can be compared with plain
            // equality.
            for (int n = 0; n < f->GetValueCount(); ++n)
                f->SetValue(n, base + 0.25 * n);
        };
        for (const wchar_t* name : {L"Initial Bed Elevation", L"Water Surface", L"Bed Temperature",
                                    L"Internal Bank Line", L"Some Other Field"})
        {
            const int id = ++ids;
            fill(fields->AddScalarField(name, id, I0, J0, 1), 100.0 * id);
        }
        CWHScalarField* bed = fields->AddScalarField(L"3D Bed Level", ++ids, I0, J0, 1);
        // Levels count from 1 here and repeat along the nodes: 1, 2, 3, 4, 5, 1 and so on.
        // BedLevelTest relies on node 3 holding 4.
        for (int n = 0; n < I0 * J0; ++n)
            bed->SetValue(n, 1 + n % L0);
        CWHVectorField* layers = fields->AddVectorField(L"Layer Thickness", ++ids, 2, I0, J0, 1);
        fill(layers->GetComponentAt(0), 7000);
        fill(layers->GetComponentAt(1), 8000);
        // Section fields of two scalar bases and the two-class vector base.
        const int dims[3][2] = {{I0, J0}, {L0, J0}, {L0, I0}};
        const int counts[3] = {L0, I0, J0};
        for (int f = 0; f < 3; ++f)
            for (int n = 0; n < counts[f]; ++n) {
                const std::wstring tag = kTags[f] + std::to_wstring(n);
                // This base numbers its sections -1, -2, -3 while the others use 0, 1, 2.
                // Renumbering has to keep each base's own scheme, so section 3 moved to 4 goes
                // from id -4 to -5 here and from 3 to 4 elsewhere.
                fill(fields->AddScalarField(L"Initial Bed Elevation" + tag, -(n + 1), dims[f][0], dims[f][1], 1),
                     10000 * f + 100 * n);
                // The bases are spaced so that no two section fields share a value:
                // Concentration_JK_3 runs from 10350 to 10354.75 and the bed elevation of that
                // section ends at 10304.75. Values moved to the wrong section or base are thus
                // noticed.
                fill(fields->AddScalarField(L"Concentration" + tag, n, dims[f][0], dims[f][1], 1),
                     10000 * f + 100 * n + 50);
                CWHVectorField* v =
                    fields->AddVectorField(L"Suspended Load Concentration" + tag, n, 2, dims[f][0], dims[f][1], 1);
                fill(v->GetComponentAt(0), 50000 + 10000 * f + 100 * n);
                fill(v->GetComponentAt(1), 90000 + 10000 * f + 100 * n);
            }

        renderer.Initialize(Device());
        CGLPlaneSet* base = renderer.AddPlaneSet(L"Plane_IJ", 0);
        // The plane of the whole case mesh, which ExpectSlotsBound finds again by the project key.
        // It belongs to no slot, so an edit has to re-point it separately.
        base->AddPlane(g.m_projectKey, 88888)->Initialize(g.m_projectKey, 0, 88888);
        renderer.AddPlaneSet(L"Plane_JK", 1);
        renderer.AddPlaneSet(L"Plane_KI", 2);
        for (auto& slots : storage.slots)
            slots.clear();
        // One empty entry per section, so the lists hold null entries after the filled slots. Code
        // that walks them has to skip nulls, as ExpectSlotsBound does.
        storage.slots[0].assign(L0, nullptr);
        storage.slots[1].assign(I0, nullptr);
        storage.slots[2].assign(J0, nullptr);
        controls = std::make_unique<C3DPlaneControls>(g, wareHouse, renderer, storage.State(), bar, host);
        // The sliding plane and a fixed one in every orientation, as the plot bar adds them.
        controls->OnAddPlane();
        controls->OnPlaneOrientation(0);
        AddFixedPlane(0, 4);
        controls->OnPlaneOrientation(1);
        AddFixedPlane(1, 5);
        controls->OnPlaneOrientation(2);
        AddFixedPlane(2, 3);
        // Planes named by their section, as the renumbering finds them.
        for (int f = 0; f < 3; ++f)
            for (int n = 1; n < counts[f]; n += 2)
                renderer.FindPlaneSet(kSets[f])->AddPlane(std::wstring(kSets[f]) + L"_" + std::to_wstring(n), 100 + n)->Initialize(
                    std::wstring(kSets[f]) + L"_" + std::to_wstring(n), 0, 100 + n);
    }

    // Writes the slider and the stored position directly instead of calling OnChangePlanePosition,
    // which would move the plane now selected. The sliding plane so keeps its place and the new
    // plane lands at the given position, counted from 1.
    void AddFixedPlane(int o, int position)
    {
        bar.slider = position;
        storage.positions[static_cast<std::size_t>(o)] = position;
        controls->OnAddPlane();
    }

    grid_stack::Counts Counts() const
    {
        const CGlobalData& g = const_cast<StackEditsTest*>(this)->Global();
        return {g.m_levelCount, g.m_meshImax, g.m_meshJmax};
    }
    // One edit as the view makes it: the stack, the planes (a discarded one kept in the
    // record), the counts.
    grid_stack::Change Apply(const std::function<grid_stack::Change(CGridStack&)>& edit, CWHEditRecorder* keep = nullptr)
    {
        // Built anew for each edit with the counts that hold before it; a stack kept from an
        // earlier edit would still have the old counts.
        CGridStack stack(*data, Global().m_projectKey, Counts());
        const grid_stack::Change change = edit(stack);
        // A refused edit leaves planes and counts alone, which the tests with bad arguments and a
        // damaged stack depend on.
        if (change.done) {
            // Runs after the data has changed but while the globals still hold the old counts. The
            // returned plane index is worth keeping if the edit is to be undone.
            const int discarded = controls->FollowStackEdit(change);
            if (keep)
                grid_stack::KeepDiscardedPlane(*keep, discarded);
            CGlobalData& g = Global();
            // The reference picks the count of the edited direction. The undo calls come through
            // here as well, so taking out an inserted line has to report a removal and putting one
            // back an insertion; otherwise the counts would drift from the data.
            int& count = change.family == kLevels ? g.m_levelCount : change.family == kAlongI ? g.m_meshImax : g.m_meshJmax;
            count += change.inserted ? 1 : -1;
        }
        return change;
    }

    Picture Take()
    {
        Picture p;
        for (const CWHStructuredMesh& m : data->StructuredMeshes())
            p.meshes[m.GetName()] = {m.GetId(), m.GetI(), m.GetJ(),
                                     std::vector<CWHMeshNode>(m.GetNodes(), m.GetNodes() + m.GetNodeCount())};
        for (const CWHScalarField& f : fields->Scalars())
            p.fields[f.GetName()] = {f.GetId(), f.GetI(), f.GetJ(), f.GetK(), {f.Values()}};
        for (const CWHVectorField& v : fields->Vectors()) {
            // The prefix keeps a vector field apart from a scalar field of the same name, as both
            // go into one map.
            Picture::Field& out = p.fields[L"vector " + v.GetName()];
            out = {v.GetId(), v.GetI(), v.GetJ(), v.GetK(), {}};
            // One column per size class, so a class that was missed or swapped shows up in the
            // comparison.
            for (int c = 0; c < v.GetComponentCount(); ++c)
                out.columns.push_back(v.GetComponentAt(c)->Values());
        }
        for (const wchar_t* set : kSets) {
            auto& list = p.planes[set];
            for (const CGLStructuredMeshPlane& plane : renderer.FindPlaneSet(set)->Planes())
                list.emplace_back(plane.GetName(), plane.GetId());
            // Sorted by name and then id, because a plane taken out and put back may stand
            // elsewhere in the set. The id also orders planes that share a name, such as the slot
            // planes called "Concentration".
            std::sort(list.begin(), list.end());
        }
        for (int o = 0; o < 3; ++o) {
            p.positions.push_back(storage.subRegions[static_cast<std::size_t>(o)]->Indices());
            std::vector<CGLStructuredMeshPlane*> slots = storage.slots[static_cast<std::size_t>(o)];
            // Empty entries at the end are dropped, so lists that differ just in the length of
            // their empty tail count as equal. An empty entry between filled ones stays and is
            // compared.
            while (!slots.empty() && !slots.back())
                slots.pop_back();
            p.slots.push_back(slots);
        }
        const CGlobalData& g = Global();
        p.L = g.m_levelCount, p.I = g.m_meshImax, p.J = g.m_meshJmax;
        return p;
    }

    void ExpectSame(const Picture& a, const Picture& b)
    {
        EXPECT_EQ(a.L, b.L);
        EXPECT_EQ(a.I, b.I);
        EXPECT_EQ(a.J, b.J);
        // With equal sizes, finding each name of a in b proves that b has no extra mesh. The
        // fields below are handled the same way.
        ASSERT_EQ(a.meshes.size(), b.meshes.size());
        for (const auto& [name, m] : a.meshes) {
            auto it = b.meshes.find(name);
            ASSERT_NE(it, b.meshes.end()) << orva::Narrow(name);
            EXPECT_EQ(m.id, it->second.id) << orva::Narrow(name);
            EXPECT_EQ(m.I, it->second.I) << orva::Narrow(name);
            EXPECT_EQ(m.J, it->second.J) << orva::Narrow(name);
            EXPECT_TRUE(SameNodes(m.nodes, it->second.nodes)) << orva::Narrow(name);
        }
        ASSERT_EQ(a.fields.size(), b.fields.size());
        for (const auto& [name, f] : a.fields) {
            auto it = b.fields.find(name);
            ASSERT_NE(it, b.fields.end()) << orva::Narrow(name);
            EXPECT_EQ(f.id, it->second.id) << orva::Narrow(name);
            EXPECT_EQ(f.I, it->second.I) << orva::Narrow(name);
            EXPECT_EQ(f.J, it->second.J) << orva::Narrow(name);
            EXPECT_EQ(f.columns, it->second.columns) << orva::Narrow(name);
        }
        // Comparing the plane lists, positions and slots last covers the view side: names and ids,
        // the section each slot shows, and the very objects in the slots.
        EXPECT_EQ(a.planes, b.planes);
        EXPECT_EQ(a.positions, b.positions);
        EXPECT_EQ(a.slots, b.slots);
    }

    // Every filled slot points into the mesh and the field of the section it shows.
    void ExpectSlotsBound()
    {
        for (int o = 0; o < 3; ++o) {
            const auto& slots = storage.slots[static_cast<std::size_t>(o)];
            const CWHSubRegion& positions = *storage.subRegions[static_cast<std::size_t>(o)];
            for (std::size_t s = 0; s < slots.size(); ++s) {
                if (!slots[s])
                    continue;
                // From a position counted from 1 to a section counted from 0: position 5 reads
                // Mesh_JK_4.
                const int n = positions.GetAt(static_cast<int>(s)) - 1;
                CWHStructuredMesh* mesh = data->GetStructuredMesh(grid_stack::MeshName(o, n));
                ASSERT_NE(mesh, nullptr);
                // Compares addresses, not contents: an edit may give a mesh new node storage, and
                // a plane still holding the old address would draw from freed memory.
                EXPECT_EQ(slots[s]->m_nodes, mesh->GetNodes()) << "orientation " << o << " slot " << s;
                EXPECT_EQ(slots[s]->m_nodeCount, mesh->GetNodeCount());
                // A slot's plane is named after the variable it shows, so "Concentration" with tag
                // and number gives Concentration_JK_4.
                CWHScalarField* shown = fields->GetScalarField(slots[s]->GetName() + kTags[o] + std::to_wstring(n));
                ASSERT_NE(shown, nullptr);
                EXPECT_EQ(slots[s]->m_values, shown->GetValues());
            }
        }
        CGLStructuredMeshPlane* whole = renderer.FindPlaneSetByIndex(0)->FindPlane(Global().m_projectKey);
        CWHStructuredMesh* mesh = data->GetStructuredMesh(Global().m_projectKey);
        EXPECT_EQ(whole->m_nodes, mesh->GetNodes());
        // The case plane takes its heights from the water surface field, whose values also change
        // place when a line is added or removed.
        EXPECT_EQ(whole->m_zValues, fields->GetScalarField(L"Water Surface")->GetValues());
    }

    // Dereferences without a check, so the field has to exist. Tests for an absent field ask
    // GetScalarField instead.
    CWHScalarField& Field(const std::wstring& name) { return *fields->GetScalarField(name); }

    orva::test::TempFolder folder;
    CWareHouse wareHouse;
    CWHDataSet* data = nullptr;
    CWHFieldSet* fields = nullptr;
    int ids = 0;
    CGLRenderer renderer;
    PlaneStateStorage storage;
    FakeBar bar;
    FakeHost host;
    std::unique_ptr<C3DPlaneControls> controls;
};

}

TEST_F(StackEditsTest, AnILineInsertedAfterLineTwoAddsSectionThreeAndRenumbersTheRest)
{
    const Picture before = Take();
    const double fi = 0.25;
    const grid_stack::Change change = Apply([&](CGridStack& s) { return s.InsertLine(true, 2, fi, nullptr); });
    ASSERT_TRUE(change.done);
    EXPECT_EQ(Global().m_meshImax, I0 + 1);

    // Sections 0 to 2 stay, the old 3 to 5 become 4 to 6 with their ids and fields.
    for (int i = 0; i <= 2; ++i)
        EXPECT_TRUE(SameNodes(before.meshes.at(Num(L"Mesh_JK_", i)).nodes, Take().meshes.at(Num(L"Mesh_JK_", i)).nodes));
    // Compares each moved section with the picture taken before the edit: nodes and values
    // unchanged, ids raised by one. The bed elevation ids go down instead, so old section 3 with
    // id -4 is now section 4 with -5.
    for (int i = 3; i <= 5; ++i) {
        const CWHStructuredMesh* moved = data->GetStructuredMesh(Num(L"Mesh_JK_", i + 1));
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(moved->GetId(), i + 1);
        const auto& old = before.meshes.at(Num(L"Mesh_JK_", i)).nodes;
        EXPECT_TRUE(SameNodes(old, std::vector<CWHMeshNode>(moved->GetNodes(), moved->GetNodes() + moved->GetNodeCount())));
        EXPECT_EQ(Field(Num(L"Concentration_JK_", i + 1)).Values(), before.fields.at(Num(L"Concentration_JK_", i)).columns[0]);
        EXPECT_EQ(Field(Num(L"Concentration_JK_", i + 1)).GetId(), i + 1);
        EXPECT_EQ(Field(Num(L"Initial Bed Elevation_JK_", i + 1)).GetId(), -(i + 2));
        EXPECT_EQ(fields->GetVectorField(Num(L"Suspended Load Concentration_JK_", i + 1))->GetId(), i + 1);
    }
    // The new section lies a quarter of the way from section 2 to the old section 3.
    const CWHStructuredMesh& made = *data->GetStructuredMesh(L"Mesh_JK_3");
    EXPECT_EQ(made.GetId(), 3);
    ASSERT_EQ(made.GetNodeCount(), L0 * J0);
    const auto& s2 = before.meshes.at(L"Mesh_JK_2").nodes;
    const auto& s3 = before.meshes.at(L"Mesh_JK_3").nodes;
    // The first node has x 20 in section 2 and 30 in section 3, so a ratio of 0.25 puts the new
    // node at 22.5.
    for (int k = 0; k < L0 * J0; ++k) {
        EXPECT_DOUBLE_EQ(made.GetNode(k)->m_x, s2[k].m_x + fi * (s3[k].m_x - s2[k].m_x));
        EXPECT_DOUBLE_EQ(made.GetNode(k)->m_z, s2[k].m_z + fi * (s3[k].m_z - s2[k].m_z));
    }
    const auto& c2 = before.fields.at(L"Concentration_JK_2").columns[0];
    const auto& c3 = before.fields.at(L"Concentration_JK_3").columns[0];
    CWHScalarField& c = Field(L"Concentration_JK_3");
    EXPECT_EQ(c.GetId(), 3);
    // Worked out: 10251.25 and 10351.25 lie 100 apart, so the new value is 10276.25.
    EXPECT_DOUBLE_EQ(c.GetValue(5), c2[5] + fi * (c3[5] - c2[5]));
    // The display range has to be computed from the new values; a range copied from section 2
    // would start too low.
    EXPECT_EQ(c.m_displayMin, *std::min_element(c.Values().begin(), c.Values().end()));
    EXPECT_EQ(Field(L"Initial Bed Elevation_JK_3").GetId(), -4);
    CWHVectorField* v = fields->GetVectorField(L"Suspended Load Concentration_JK_3");
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->GetComponentCount(), 2);
    // Column 1 is the second size class, which shows that each component is interpolated from its
    // own values and not from the first class.
    const auto& v2 = before.fields.at(L"vector Suspended Load Concentration_JK_2").columns[1];
    const auto& v3 = before.fields.at(L"vector Suspended Load Concentration_JK_3").columns[1];
    EXPECT_DOUBLE_EQ(v->GetComponentAt(1)->GetValue(7), v2[7] + fi * (v3[7] - v2[7]));

    // Every I x J mesh and field, and every KI section, has the new line; the unnamed
    // field too.
    EXPECT_EQ(data->GetStructuredMesh(Global().m_projectKey)->GetI(), I0 + 1);
    EXPECT_EQ(data->GetStructuredMesh(L"Mesh_IJ_4")->GetI(), I0 + 1);
    EXPECT_EQ(data->GetStructuredMesh(L"Mesh_KI_2")->GetJ(), I0 + 1);
    for (const wchar_t* name : {L"Some Other Field", L"3D Bed Level", L"Concentration_IJ_1", L"Bed Temperature"})
        EXPECT_EQ(Field(name).GetI(), I0 + 1) << orva::Narrow(name);
    EXPECT_EQ(Field(L"Concentration_KI_1").GetJ(), I0 + 1);
    EXPECT_EQ(fields->GetVectorField(L"Layer Thickness")->GetI(), I0 + 1);
    EXPECT_TRUE(data->GetStructuredMesh(L"Mesh_IJ_4")->GetWorkingCopy().empty()) << "no second copy kept";

    // Planes named by sections 3 and 5 now carry 4 and 6; the fixed JK slot at number 5
    // keeps its number and so shows the old section 4, now numbered 5.
    CGLPlaneSet& jk = *renderer.FindPlaneSet(L"Plane_JK");
    ASSERT_NE(jk.FindPlane(L"Plane_JK_4"), nullptr);
    // SetUp gave the planes the id 100 plus their section, so the id has to move along with the
    // name: 103 becomes 104.
    EXPECT_EQ(jk.FindPlane(L"Plane_JK_4")->GetId(), 104);
    EXPECT_NE(jk.FindPlane(L"Plane_JK_6"), nullptr);
    EXPECT_EQ(jk.FindPlane(L"Plane_JK_3"), nullptr);
    EXPECT_NE(jk.FindPlane(L"Plane_JK_1"), nullptr);
    EXPECT_EQ(storage.subRegions[1]->GetAt(1), 5);
    ExpectSlotsBound();
}

// Deleting I line d: every filled JK slot shows section d (counted from 1), or 2 for d 0.
class DeletedILineTest : public StackEditsTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(DeletedILineTest, PointsTheJKSlotsBeforeIt)
{
    const auto [line, shown] = GetParam();
    const Picture before = Take();
    CWHEditRecorder record;
    const int deleted = line;  // clang 14 cannot capture a structured binding
    // The recorder goes in twice: DeleteLine stores the removed data in it and Apply adds the
    // index of the discarded plane, which is read back below.
    ASSERT_TRUE(Apply([&](CGridStack& s) { return s.DeleteLine(true, deleted, &record); }, &record).done);
    EXPECT_EQ(Global().m_meshImax, I0 - 1);
    EXPECT_EQ(storage.subRegions[1]->Indices(), (std::vector<int>{shown, shown}));
    // The sections behind the gap moved down by one, so it is the last name that disappears,
    // whichever line was deleted.
    EXPECT_EQ(data->GetStructuredMesh(Num(L"Mesh_JK_", I0 - 1)), nullptr);
    EXPECT_EQ(fields->GetScalarField(Num(L"Concentration_JK_", I0 - 1)), nullptr);
    // Needs a section behind the deleted one, so the lines tested stop at 4 of 0 to 5.
    EXPECT_EQ(Field(Num(L"Concentration_JK_", line)).Values(), before.fields.at(Num(L"Concentration_JK_", line + 1)).columns[0]);
    EXPECT_EQ(Field(Num(L"Initial Bed Elevation_JK_", line)).GetId(), -(line + 1));
    // The plane named by the section behind the deleted one takes its number.
    CGLPlaneSet& jk = *renderer.FindPlaneSet(L"Plane_JK");
    if (line % 2 == 0) {
        ASSERT_NE(jk.FindPlane(Num(L"Plane_JK_", line)), nullptr);
        EXPECT_EQ(jk.FindPlane(Num(L"Plane_JK_", line))->GetId(), 100 + line);
    }
    // The plane named by the deleted section went with it, its index kept for the undo:
    // no two planes share a name.
    EXPECT_EQ(grid_stack::DiscardedPlaneOf(record), line % 2 ? 100 + line : grid_stack::kNoPlane);
    std::set<std::wstring> names;
    for (const CGLStructuredMeshPlane& plane : jk.Planes())
        EXPECT_TRUE(names.insert(plane.GetName()).second || plane.GetName() == L"Concentration") << orva::Narrow(plane.GetName());
    ExpectSlotsBound();
}

INSTANTIATE_TEST_SUITE_P(Lines, DeletedILineTest, testing::Values(std::pair{0, 2}, std::pair{3, 3}, std::pair{4, 4}, std::pair{1, 1}));

// A node with bed level 4 after a level edit: inserted (true) or deleted at a level.
struct BedCase {
    bool insert;
    // Counts from 0, while the bed level counts from 1: bed level 4 is mesh level 3.
    int level;
    double bed;
};
class BedLevelTest : public StackEditsTest, public testing::WithParamInterface<BedCase> {};

TEST_P(BedLevelTest, FollowsTheLevelEdit)
{
    const BedCase c = GetParam();
    const int node = 3;  // bed level 1 + 3 % 5
    ASSERT_EQ(Field(L"3D Bed Level").GetValue(node), 4);
    // The result is not checked for being done, because one of the cases is an insertion that the
    // stack refuses.
    Apply([&](CGridStack& s) { return c.insert ? s.InsertLevel(c.level, 0.5, nullptr) : s.DeleteLevel(c.level, nullptr); });
    EXPECT_EQ(Field(L"3D Bed Level").GetValue(node), c.bed);
}

// Inserting after mesh level 2 or 3 raises the bed from 4 to 5. Level 4 is the last, so inserting
// after it is refused and the bed stays 4. Deleting the bed's own level 3 lowers it to 3, and
// deleting the level above leaves it at 4.
INSTANTIATE_TEST_SUITE_P(Levels, BedLevelTest,
                         testing::Values(BedCase{true, 3, 5}, BedCase{true, 2, 5}, BedCase{true, 4, 4},
                                         BedCase{false, 3, 3}, BedCase{false, 4, 4}));

TEST_F(StackEditsTest, ALevelInsertedAQuarterOfTheWay)
{
    const Picture before = Take();
    ASSERT_TRUE(Apply([&](CGridStack& s) { return s.InsertLevel(2, 0.25, nullptr); }).done);
    EXPECT_EQ(Global().m_levelCount, 6);
    const CWHStructuredMesh& made = *data->GetStructuredMesh(L"Mesh_IJ_3");
    const auto& l2 = before.meshes.at(L"Mesh_IJ_2").nodes;
    const auto& l3 = before.meshes.at(L"Mesh_IJ_3").nodes;
    // Node 7 is i 1, j 1, so z is 4.11 on level 2 and 6.11 on level 3, which gives 4.61.
    EXPECT_DOUBLE_EQ(made.GetNode(7)->m_z, l2[7].m_z + 0.25 * (l3[7].m_z - l2[7].m_z));
    EXPECT_TRUE(SameNodes(l3, Take().meshes.at(L"Mesh_IJ_4").nodes));
    EXPECT_EQ(Take().meshes.at(L"Mesh_IJ_5").id, 5);
    const auto& c2 = before.fields.at(L"Concentration_IJ_2").columns[0];
    const auto& c3 = before.fields.at(L"Concentration_IJ_3").columns[0];
    // The neighbours hold 251 and 351 at this node, so the new level has 276.
    EXPECT_DOUBLE_EQ(Field(L"Concentration_IJ_3").GetValue(4), c2[4] + 0.25 * (c3[4] - c2[4]));
    EXPECT_EQ(Field(L"Concentration_IJ_5").Values(), before.fields.at(L"Concentration_IJ_4").columns[0]);
    // Every section has the new level as its I line 3.
    EXPECT_EQ(data->GetStructuredMesh(L"Mesh_JK_0")->GetI(), 6);
    EXPECT_EQ(data->GetStructuredMesh(L"Mesh_KI_3")->GetI(), 6);
    EXPECT_EQ(Field(L"Concentration_KI_3").GetI(), 6);
    ExpectSlotsBound();
}

TEST_F(StackEditsTest, BadLevelArgumentsChangeNothing)
{
    const Picture before = Take();
    // In order: a level below the first, a ratio above 1, a deletion below the first, and an
    // insertion after the last level, which has no next level to interpolate towards.
    for (auto edit : std::vector<std::function<grid_stack::Change(CGridStack&)>>{
             [](CGridStack& s) { return s.InsertLevel(-1, 0.5, nullptr); },
             [](CGridStack& s) { return s.InsertLevel(1, 1.5, nullptr); },
             [](CGridStack& s) { return s.DeleteLevel(-1, nullptr); },
             [](CGridStack& s) { return s.InsertLevel(L0 - 1, 0.5, nullptr); }})
        EXPECT_FALSE(Apply(edit).done);
    ExpectSame(before, Take());
}

TEST_F(StackEditsTest, ADamagedStackIsRefusedBeforeAnythingChanges)
{
    data->GetStructuredMesh(L"Mesh_KI_2")->SetDimensions(L0, I0 - 1);
    const Picture before = Take();
    CGridStack stack(*data, Global().m_projectKey, Counts());
    EXPECT_NE(stack.Damage().find(L"Mesh_KI_2"), std::wstring::npos);
    // Neither edit is aimed at Mesh_KI_2 itself, yet both have to be refused, since each would
    // have to change every KI section.
    EXPECT_FALSE(Apply([](CGridStack& s) { return s.InsertLine(true, 1, 0.5, nullptr); }).done);
    EXPECT_FALSE(Apply([](CGridStack& s) { return s.DeleteLevel(2, nullptr); }).done);
    ExpectSame(before, Take());
}

TEST_F(StackEditsTest, ASeededSequenceUndoneAndRestored)
{
    const Picture original = Take();
    struct Edit {
        int what;  // 0 I line, 1 J line, 2 level
        bool insert;
        int line;
        double ratio;
        std::unique_ptr<CWHEditRecorder> record;
    };
    // A fixed seed, and mt19937 has a defined output on every platform. Numbers are reduced with a
    // plain remainder because the library's distributions may differ between implementations.
    std::mt19937 random(20261217);
    std::vector<Edit> edits;
    for (int step = 0; step < 14; ++step) {
        const CGlobalData& g = Global();
        const int what = static_cast<int>(random() % 3);
        const int count = what == 0 ? g.m_meshImax : what == 1 ? g.m_meshJmax : g.m_levelCount;
        // Keeps each count between 3 and 8: at 3 an insertion is forced and at 8 a deletion. In
        // between a further random number decides.
        const bool insert = count <= 3 || (count < 8 && random() % 2 == 0);
        // An insertion needs a line behind it, so with 4 lines it picks 0 to 2, while a deletion
        // may pick 0 to 3.
        const int line = insert ? static_cast<int>(random() % static_cast<unsigned>(count - 1))
                                : static_cast<int>(random() % static_cast<unsigned>(count));
        const double ratio = (random() % 1000) / 1000.0;
        // The recorder lives on the heap, so its address stays the same when the edit is moved
        // into the vector.
        Edit e{what, insert, line, ratio, std::make_unique<CWHEditRecorder>()};
        CWHEditRecorder* keep = e.record.get();
        // A deletion re-points its family's slots: the record keeps their numbers.
        const int family = what == 0 ? kAlongI : what == 1 ? kAlongJ : kLevels;
        // Has to happen before Apply, because the deletion overwrites these numbers. They are
        // stored for insertions too but read back for deletions.
        for (int n : storage.subRegions[static_cast<std::size_t>(family)]->Indices())
            keep->m_valuesAfter.push_back(n);
        const grid_stack::Change change = Apply(
            [&](CGridStack& s) {
                if (what == 2)
                    return insert ? s.InsertLevel(line, ratio, keep) : s.DeleteLevel(line, keep);
                return insert ? s.InsertLine(what == 0, line, ratio, keep) : s.DeleteLine(what == 0, line, keep);
            },
            keep);
        ASSERT_TRUE(change.done) << "step " << step;
        edits.push_back(std::move(e));
        ExpectSlotsBound();
    }
    const Picture edited = Take();
    std::set<std::pair<int, bool>> kinds;
    for (const Edit& e : edits)
        kinds.emplace(e.what, e.insert);
    // Three directions times insert and delete make 6 kinds; a different seed or step count could
    // leave one untested.
    EXPECT_EQ(kinds.size(), 6u) << "the sequence inserts and deletes in all three directions";

    // Newest first, since each record fits the stack just as its own edit left it. Line numbers in
    // older edits would otherwise point at other lines.
    for (auto it = edits.rbegin(); it != edits.rend(); ++it) {
        const Edit& e = *it;
        // The slot numbers a deletion re-pointed come back before the planes are bound.
        if (!e.insert) {
            const int family = e.what == 0 ? kAlongI : e.what == 1 ? kAlongJ : kLevels;
            CWHSubRegion& list = *storage.subRegions[static_cast<std::size_t>(family)];
            list.Clear();
            for (double n : e.record->m_valuesAfter)
                list.Append(static_cast<int>(n));
        }
        const grid_stack::Change change = Apply([&](CGridStack& s) {
            if (e.what == 2)
                return e.insert ? s.TakeOutInsertedLevel(e.line, *e.record) : s.PutLevelBack(e.line, *e.record);
            return e.insert ? s.TakeOutInsertedLine(e.what == 0, e.line, *e.record)
                            : s.PutLineBack(e.what == 0, e.line, *e.record);
        });
        ASSERT_TRUE(change.done);
    }
    ExpectSame(original, Take());
    ExpectSlotsBound();

    // Repeats the edits from the restored start with the same lines and ratios and no recorders.
    // The result has to equal the first run bit for bit, which also shows that the undo left
    // nothing behind that changes a later edit.
    for (const Edit& e : edits)
        ASSERT_TRUE(Apply([&](CGridStack& s) {
                        if (e.what == 2)
                            return e.insert ? s.InsertLevel(e.line, e.ratio, nullptr) : s.DeleteLevel(e.line, nullptr);
                        return e.insert ? s.InsertLine(e.what == 0, e.line, e.ratio, nullptr)
                                        : s.DeleteLine(e.what == 0, e.line, nullptr);
                    }).done);
    ExpectSame(edited, Take());
    ExpectSlotsBound();
}
