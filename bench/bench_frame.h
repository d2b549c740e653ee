#pragma once
// The real main frame for the ui benchmarks: made, shown at a size and given a geometry file
// the way the framework opens one (the document's open, then the view's initial update),
// closed when this goes; and a flow history of the opened case, written for its mesh and
// opened as a click on it in the project tree opens it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "platform/number_format.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_doc.h"
#include "shell/orva_gui_view.h"
#include "tests/support/result_files.h"
#include "tests/ui/ui_test_support.h"

namespace bench_frame {

// Aborts the benchmark when the file does not open: no figure would mean anything.
class OpenedFrame {
public:
    OpenedFrame(const std::string& geometry, int width, int height)
    {
        frame = new CMainFrame;
        if (!frame->Create())
            std::abort();
        frame->SetSize(width, height);
        frame->Show();
        orva::test::PumpEvents();
        view = frame->View();
        view->m_mainFrame = frame;
        if (!document.OnOpenDocument(orva::Widen(geometry)))
            std::abort();
        view->OnInitialUpdate();
        orva::test::PumpEvents();
    }
    ~OpenedFrame()
    {
        frame->Close(true);
        orva::test::PumpEvents();
    }
    OpenedFrame(const OpenedFrame&) = delete;
    OpenedFrame& operator=(const OpenedFrame&) = delete;

    CORVA_GUIDoc document;
    CMainFrame* frame = nullptr;
    CORVA_GUIView* view = nullptr;
};

// A flow history of `frames` frames of the case's whole mesh with its node types and the
// given values, written at `path`: the bytes of one frame.
inline std::int64_t WriteFlowHistory(const CFFOrva2d_eem& manager, const std::string& path, int frames,
                                     orva::test::results::FlowValueFn values)
{
    namespace r = orva::test::results;
    r::FlowHistory flow;
    flow.nodes = r::NodeTypes::Uniform(manager.m_ni, manager.m_nj);
    for (int k = 0; k < manager.m_ni * manager.m_nj; ++k)
        flow.nodes.types[static_cast<std::size_t>(k)] = manager.m_mesh->GetNode(k)->m_type;
    flow.window = r::Window::Whole(flow.nodes);
    flow.values = std::move(values);
    r::WriteFrames(path, frames, [&](int f) { return flow.Frame(f); });
    return flow.FrameSize();
}

// What the project tree does at a click on case 1's history `path`, in the player's Local
// range mode: its display step shows the first frame.
inline void RequestHistory(CORVA_GUIView& view, const std::wstring& path)
{
    constexpr int kHistorySubKind = 5;
    CGlobalData& g = view.Global();
    view.m_historyRangeMode = 0;
    g.m_previousCaseName = g.m_caseName;
    g.m_requestKind = 1;
    g.m_requestSubKind = kHistorySubKind;
    g.m_requestPath = path;
    g.m_caseIndex = 1;
    view.OnUpdate(nullptr, CORVA_GUIView::kHintOpenRequest, nullptr);
}

}  // namespace bench_frame
