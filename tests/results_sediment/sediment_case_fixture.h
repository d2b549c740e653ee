#pragma once
// The case of the flow tests with a generated bed file and an initial bed, for the
// sediment result and history tests; the files the model writes come from the generator.
#include <string>
#include <vector>

#include "datastore/display_names.h"
#include "datastore/vector_field.h"
#include "platform/paths.h"
#include "tests/results_flow/flow_case_fixture.h"

namespace r = orva::test::results;
namespace dn = display_name;

class SedimentCase : public FlowCase {
public:
    SedimentCase(int ni, int nj, int classes = 2, int layers = 3) : FlowCase(ni, nj), classes(classes), layers(layers)
    {
        CWHScalarField* initial = manager.m_fieldSet->AddScalarField(L"Initial Bed Elevation", 0, ni, nj, 1);
        for (int k = 0; k < ni * nj; ++k)
            initial->SetValue(k, 1.0 + 0.01 * k);
    }
    void WriteBed() { Write("proj.bed", r::BedFileText(Nodes(), classes, layers, {0.25, 0.75})); }
    // A layout of this mesh whose node (i, j) in frame f carries values made of f, i, j.
    r::Sediment Layout(int mode) const
    {
        r::Sediment s;
        s.nodes = Nodes();
        s.window = r::Window::Whole(s.nodes);
        s.mode = mode;
        s.layers = layers;
        s.classes = classes;
        s.values = [](int f, int i, int j) {
            r::SedimentValues v;
            v.thickness = 0.125;
            v.composition = {0.5 + 0.01 * i, 0.25};
            v.d50 = 0.001 * (1 + i + 10 * j);
            v.bedChange = 0.5 * f - 0.1 * i - 0.05 * j;
            v.fractionalChanges = {0.125 * f, -0.25};
            v.bedLoad = 2.0 + f + i;
            v.bedLoadFractions = {1.5, 0.5 * j};
            v.suspended = 3.0 + f + j;
            v.suspendedFractions = {0.75 * i, 2.25};
            return v;
        };
        return s;
    }
    CWHScalarField* Component(const std::wstring& vector, int c)
    {
        CWHVectorField* v = manager.m_fieldSet->GetVectorField(vector);
        return v ? v->GetComponentAt(c) : nullptr;
    }
    double ComponentValue(const std::wstring& vector, int c, int i, int j)
    {
        CWHScalarField* f = Component(vector, c);
        return f ? f->GetValue(i + j * manager.m_ni) : -999.0;
    }

    int classes;
    int layers;
};

// A sediment case with its history and the paired flow history: frame f of the flow at
// time 100 f with a water surface of 10 + f, the sediment frames at the times given.
struct HistoryCase : SedimentCase {
    HistoryCase(int ni, int nj) : SedimentCase(ni, nj) {}

    std::string WriteHistories(int mode, const std::vector<double>& sedimentTimes, int flowFrames = 5,
                               const r::Window* window = nullptr, const std::string& sedSuffix = ".sed",
                               const std::string& flowSuffix = ".his")
    {
        WriteBed();
        r::FlowHistory flow;
        flow.nodes = Nodes();
        flow.window = window ? *window : r::Window::Whole(flow.nodes);
        flow.values = [](int f, int i, int) {
            r::FlowValues v;
            v.surface = 10.0f + float(f);
            v.bed = 1.0f + 0.5f * float(i);
            v.u = 0.1f * float(f);
            return v;
        };
        r::WriteFrames(CaseFile(flowSuffix), flowFrames, [&](int f) { return flow.Frame(f); });
        layout = Layout(mode);
        if (window)
            layout.window = *window;
        layout.time = [sedimentTimes](int f) { return sedimentTimes[static_cast<std::size_t>(f - 1)]; };
        const std::string path = CaseFile(sedSuffix);
        r::WriteFrames(path, static_cast<int>(sedimentTimes.size()), [&](int f) { return layout.Frame(f); });
        global->m_sedimentTransportMode = mode;
        return path;
    }
    double FlowSurface() { return Value(dn::kWaterSurface, 0, 0); }
    r::Sediment layout;
};
