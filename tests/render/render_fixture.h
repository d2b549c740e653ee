#pragma once
// A render test's world: an off-screen context, the shared state and the view's OpenGL
// resources made on it the way the main view makes them.
#include <gtest/gtest.h>

#include <memory>

#include "datastore/global_data.h"
#include "render/render_context.h"
#include "tests/support/render/offscreen_context.h"

class RenderFixture : public ::testing::Test {
protected:
    explicit RenderFixture(int width = 200, int height = 150) : m_context(width, height) {}

    void SetUp() override
    {
        ASSERT_TRUE(m_context.Ok()) << "no off-screen OpenGL context";
        m_global->m_viewportWidth = m_context.Width();
        m_global->m_viewportHeight = m_context.Height();
        m_resources = std::make_unique<CGLViewResources>(m_global.Get());
        m_context.Clear();
    }
    void TearDown() override { m_resources.reset(); }

    CGLGlyphDevice* Device() { return m_resources->Device(); }
    CGlobalData& Global() { return m_global.Get(); }
    std::vector<unsigned char> Pixels() { return m_context.ReadAll(); }
    // Pixels of a rectangle that are not the white background.
    int Inked(int x0, int y0, int x1, int y1)
    {
        return orva::test::CountPixels(Pixels(), m_context.Width(), x0, y0, x1, y1, 1, 1, 1, false, 40);
    }

    orva::test::OffscreenContext m_context;
    CGlobalDataOwner m_global;
    std::unique_ptr<CGLViewResources> m_resources;
};
