#pragma once
// The off-screen OpenGL context of the render targets: made once, before the fuzzing
// starts, and never destroyed, since Mesa's own teardown at process exit crashes when the
// context is destroyed after it.
#include <cstdlib>
#include <memory>

#include "tests/support/render/offscreen_context.h"

namespace orva::fuzz {

inline void MakeRenderContext()
{
    static orva::test::OffscreenContext* context = std::make_unique<orva::test::OffscreenContext>(32, 32).release();
    if (!context->Ok())
        std::abort();
}

}
