#pragma once
// A 3D case of 4 x 3 nodes and 3 levels with its slices (a mesh and the fields "Initial Bed
// Elevation", "Concentration" and "Pressure" per slice), the plane sets of the case and of
// the three orientations, its level file, and the view's plane members, for the tests
// that work on the 3D planes.
#include <string>

#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "render/renderer.h"
#include "render/view/plane_controls.h"
#include "tests/render/render_fixture.h"
#include "tests/render_view/fake_plane_bar.h"
#include "tests/support/temp_folder.h"

class PlaneStackFixture : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        CGlobalData& g = Global();
        g.m_projectKey = orva::Widen(folder / "proj");
        g.m_caseName = L"Case-1";
        g.m_modelKind = 6;
        g.m_geometryLoaded = 1;
        g.m_levelCount = 3;
        g.m_meshImax = 4;
        g.m_meshJmax = 3;
        g.m_scalarVariable = L"Concentration";
        storage.projectName = L"proj";
        folder.WriteFile("proj_Case-1/proj.fuz", "levels\n");

        CWHDataSet* data = wareHouse.AddDataSet(L"data", 0);
        data->AddFieldSet(g.m_projectKey, 0, 4, 3, 1);
        fields = data->GetFieldSet(g.m_projectKey);
        auto slice = [&](const wchar_t* tag, int count, int ni, int nj) {
            for (int p = 0; p < count; ++p) {
                const std::wstring suffix = std::wstring(tag) + std::to_wstring(p);
                data->AddStructuredMesh(L"Mesh" + suffix, 100 + p, ni, nj, 1);
                data->GetStructuredMesh(L"Mesh" + suffix)->BuildElements();
                for (const wchar_t* v : {L"Initial Bed Elevation", L"Concentration", L"Pressure"}) {
                    CWHScalarField* f = fields->AddScalarField(v + suffix, ++ids, ni, nj, 1);
                    for (int k = 0; k < ni * nj; ++k)
                        f->SetValue(k, p * 10 + k);
                }
            }
        };
        slice(L"_IJ_", 3, 4, 3);
        slice(L"_JK_", 4, 3, 3);
        slice(L"_KI_", 3, 3, 4);

        renderer.Initialize(Device());
        casePlane = renderer.AddPlaneSet(L"project", 0)->AddPlane(g.m_projectKey, 0);
        for (int o = 0; o < 3; ++o) {
            static const wchar_t* const sets[3] = {L"Plane_IJ", L"Plane_JK", L"Plane_KI"};
            renderer.AddPlaneSet(sets[o], o + 1);
        }
    }

    orva::test::TempFolder folder;
    CWareHouse wareHouse;
    CGLRenderer renderer;
    CWHFieldSet* fields = nullptr;
    CGLStructuredMeshPlane* casePlane = nullptr;
    int ids = 0;
    PlaneStateStorage storage;
    FakeBar bar;
    FakeHost host;
};
