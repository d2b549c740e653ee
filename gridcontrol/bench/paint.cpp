// The grid control's paint of a large grid into its back buffer: every cell's rectangle is
// computed and stored, the visible ones drawn. Target: a 1000 x 100 grid under 50 ms.
// Needs a display (run under xvfb-run): the back buffer is a wx bitmap.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "gridcontrol/control/quadrel_ctrl.h"
#include "gridcontrol/control/quadrel_painter.h"
#include "gridcontrol/window/wx_canvas.h"

namespace {

void BM_PaintLargeGrid(benchmark::State& state) {
  quadrel::CQuadrelCtrl ctrl;
  ctrl.setRowCount(static_cast<int>(state.range(0)));
  ctrl.setColCount(static_cast<int>(state.range(1)));
  for (int r = 0; r < ctrl.getRowCount(); ++r)
    for (int c = 0; c < ctrl.getColCount(); ++c) ctrl.setCellValue(r, c, std::to_string(r * 0.5 + c));
  ctrl.setSelectRowCol(3, 40, 2, 7);
  wxBitmap buffer(1200, 900, 24);
  for (auto _ : state) {
    wxMemoryDC dc(buffer);
    quadrel::WxQuadrelCanvas canvas(dc);
    quadrel::PaintControl(ctrl, canvas, {0, 0, 1200, 900});
    benchmark::DoNotOptimize(ctrl.getCellLeft(ctrl.getRowCount() - 1, ctrl.getColCount() - 1));
  }
}
BENCHMARK(BM_PaintLargeGrid)->Args({1000, 100})->Args({50, 10})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  wxApp::SetInstance(new wxApp);
  int wxArgc = 1;
  char* wxArgv[] = {argv[0], nullptr};
  if (!wxEntryStart(wxArgc, wxArgv)) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxEntryCleanup();
  return 0;
}
