// The coastal structure index a plane draws its structures from: an index of one value that
// holds no structure anywhere (a new case's) is bound without making its array; any other
// index is bound to its values, also one made whole or edited since the last binding.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "datastore/data_set.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "render/mesh_plane.h"
#include "render/plane_binding.h"

namespace {

struct IndexCase {
    const char* what;
    std::function<void(CWHScalarField&)> make;
    bool noStructures;  // bound without an array, none drawn
};

class StructureIndexBinding : public ::testing::TestWithParam<IndexCase> {};

TEST_P(StructureIndexBinding, BindsAnArrayUnlessNoStructureIsAnywhere)
{
    CWHDataSet data;
    data.AddStructuredMesh(L"key", 0, 3, 2, 1);
    data.AddFieldSet(L"key", 0, 3, 2, 1);
    CWHScalarField* index = data.GetFieldSet(L"key")->AddScalarField(display_name::kCoastalStructureIndex, 59, 3, 2, 1);
    GetParam().make(*index);
    const bool pendingBefore = index->IsPending();
    CGLStructuredMeshPlane plane;
    plane.m_sources.mesh = L"key";
    plane.m_sources.structureIndex = PlaneField::Scalar(display_name::kCoastalStructureIndex);
    BindPlane(plane, PlaneStore{&data, L"key"});

    EXPECT_EQ(plane.m_noStructures, GetParam().noStructures);
    if (GetParam().noStructures) {
        EXPECT_EQ(plane.m_structureIndex, nullptr);
        EXPECT_EQ(index->IsPending(), pendingBefore) << "the index's array was made for nothing";
    } else {
        EXPECT_EQ(plane.m_structureIndex, index->GetValues());
    }

    // A structure added afterwards is drawn from the next binding on.
    index->SetValue(4, 1.0);
    BindPlane(plane, PlaneStore{&data, L"key"});
    EXPECT_FALSE(plane.m_noStructures);
    ASSERT_EQ(plane.m_structureIndex, index->GetValues());
    EXPECT_EQ(plane.m_structureIndex[4], 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Indexes, StructureIndexBinding,
    ::testing::Values(IndexCase{"zeros", [](CWHScalarField&) {}, true},
                      IndexCase{"one negative value",
                                [](CWHScalarField& f) { f.Setup(f.GetName(), f.GetId(), 3, 2, 1, -1.0); }, true},
                      IndexCase{"a structure everywhere",
                                [](CWHScalarField& f) { f.Setup(f.GetName(), f.GetId(), 3, 2, 1, 2.0); }, false},
                      IndexCase{"zeros made whole", [](CWHScalarField& f) { f.GetValues(); }, false},
                      IndexCase{"one structure", [](CWHScalarField& f) { f.SetValue(1, 3.0); }, false}),
    [](const ::testing::TestParamInfo<IndexCase>& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

}
