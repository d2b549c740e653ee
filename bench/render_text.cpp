// Drawing 1000 screen texts per frame, each with its make-font flag set as texts have by
// default: glyphs are made once and reused, so a frame does no font work, and the texts'
// bitmap glyphs go out in one draw.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "datastore/global_data.h"
#include "render/gl_text.h"
#include "render/render_context.h"
// The off-screen context of the render tests, compiled into this program.
#include "tests/support/render/offscreen_context.cpp"

namespace {

struct Scene {
    orva::test::OffscreenContext context{800, 600};
    CGlobalDataOwner global;
    std::unique_ptr<CGLViewResources> resources;
    std::unique_ptr<CGLTextSet> texts;

    Scene()
    {
        global->m_viewportWidth = 800;
        global->m_viewportHeight = 600;
        resources = std::make_unique<CGLViewResources>(global.Get());
        texts = std::make_unique<CGLTextSet>();
        for (int i = 0; i < 1000; ++i) {
            CGLText* t = texts->AddText(resources->Device(), L"Label " + std::to_wstring(i), i);
            t->SetPosition((i * 37) % 760, (i * 53) % 580, 0);
        }
    }
    ~Scene()
    {
        texts.reset();
        resources.reset();
    }
    // As the renderer draws the texts of a set: in one glyph batch.
    void Frame()
    {
        CGLGlyphBatch batch;
        for (int i = 0; i < 1000; ++i)
            texts->FindText(i)->Draw();
        FlushGlyphBatch();
        glFinish();
    }
};

void BM_Draw1000Texts(benchmark::State& state)
{
    Scene scene;
    if (!scene.context.Ok()) {
        state.SkipWithError("no off-screen OpenGL context");
        return;
    }
    scene.Frame();  // the first frame builds the glyphs
    for (auto _ : state) {
        scene.context.Clear();
        scene.Frame();
    }
}
BENCHMARK(BM_Draw1000Texts)->Unit(benchmark::kMillisecond);

// The clear and finish of a frame alone, the part of the numbers above that is not text.
void BM_ClearOnly(benchmark::State& state)
{
    Scene scene;
    if (!scene.context.Ok()) {
        state.SkipWithError("no off-screen OpenGL context");
        return;
    }
    for (auto _ : state) {
        scene.context.Clear();
        glFinish();
    }
}
BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMillisecond);

void BM_Draw1000OutlineTexts(benchmark::State& state)
{
    Scene scene;
    if (!scene.context.Ok()) {
        state.SkipWithError("no off-screen OpenGL context");
        return;
    }
    for (int i = 0; i < 1000; ++i)
        scene.texts->FindText(i)->SetOutlineFont(1);
    scene.Frame();
    for (auto _ : state) {
        scene.context.Clear();
        scene.Frame();
    }
}
BENCHMARK(BM_Draw1000OutlineTexts)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
