/*
 * Drives the mouse and key steps for legend, texts and contour labels without a window. The
 * fixture joins a real renderer to a fake host that turns pixels into world coordinates, answers
 * the edit dialogs and counts calls. Tests send presses, drags and releases in window pixels, with
 * y downwards, and then read the state of the legend or text set, where y runs upwards.
 */
#include <gtest/gtest.h>

#include "datastore/warehouse.h"
#include "platform/scripted_seams.h"
#include "render/renderer.h"
#include "render/view/annotation_steps.h"
#include "tests/render/render_fixture.h"

namespace {

class FakeAnnotationHost : public IAnnotationHost {
public:
    FakeAnnotationHost(CGLGlyphDevice* device, int height) : m_device(device), m_height(height) {}
    // One world unit a pixel, y upwards.
    void ScreenToWorld(double x, double y, double& wx, double& wy, double& wz) override
    {
        // Flips y: with a height of h, a pixel 40 below the top lies at h - 40.
        wx = x, wy = m_height - y, wz = 0;
    }
    void Redraw() override { ++redraws; }
    void SetFastDraw(bool on) override { fast = on; }
    CGLGlyphDevice* Device() override { return m_device; }
    bool EditLegend() override { return ++legendEdits, true; }
    bool EditText(CGLText& text) override
    {
        ++textEdits;
        // The text is changed even when accept is false, so only the return value tells the steps
        // that the user cancelled.
        text.SetText(answer);
        return accept;
    }
    void PickShape(int kind, int, int) override { shapeKind = kind; }

    CGLGlyphDevice* m_device;
    int m_height;
    int redraws = 0, legendEdits = 0, textEdits = 0, shapeKind = -1;
    bool fast = false, accept = true;
    std::wstring answer = L"Bridge";
};

class AnnotationStepsTest : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        // The renderer is initialised before the steps receive it. They also hold on to the host,
        // which is declared before them and so is destroyed after them.
        renderer.Initialize(Device());
        host = std::make_unique<FakeAnnotationHost>(Device(), Global().m_viewportHeight);
        steps = std::make_unique<CAnnotationSteps>(Global(), wareHouse, renderer, *host);
    }
    CGLTextSet& Texts() { return *renderer.FindTextSet(L"Text"); }

    CWareHouse wareHouse;
    CGLRenderer renderer;
    std::unique_ptr<FakeAnnotationHost> host;
    std::unique_ptr<CAnnotationSteps> steps;
};

TEST_F(AnnotationStepsTest, LegendIsSelectedAndDraggedWithYUpwards)
{
    CGLPlotLegend& legend = *renderer.Legend();
    legend.SetPosition(20, 140);  // top-left corner, y upwards
    const int h = Global().m_viewportHeight;
    steps->SelectDown(30, h - 100);  // inside the legend box
    EXPECT_EQ(legend.m_selected, 1);
    EXPECT_EQ(host->shapeKind, 0);
    std::array<int, 2> down{30, h - 100}, last = down;
    // Moves 10 pixels right and 10 up the window, so the corner goes from (20, 140) to (30, 150).
    steps->SelectDrag(40, h - 110, down, last);
    EXPECT_DOUBLE_EQ(legend.m_x, 30);
    EXPECT_DOUBLE_EQ(legend.m_y, 150);
    EXPECT_TRUE(host->fast);

    steps->SelectDown(190, 5);  // elsewhere: no longer selected
    EXPECT_EQ(legend.m_selected, 0);
}

TEST_F(AnnotationStepsTest, AddTextKeepsTheTextOnlyAfterOkWithAString)
{
    steps->AddTextRelease(50, 40, {50, 40});
    ASSERT_EQ(Texts().Count(), 1);
    CGLText* text = Texts().FindText(0);
    EXPECT_EQ(text->GetText(), L"Bridge");
    EXPECT_DOUBLE_EQ(text->m_worldX, 50);
    EXPECT_DOUBLE_EQ(text->m_y, Global().m_viewportHeight - 40);

    host->answer = L"";  // OK with an empty string
    steps->AddTextRelease(60, 40, {60, 40});
    host->answer = L"Weir";
    host->accept = false;  // Cancel
    steps->AddTextRelease(70, 40, {70, 40});
    EXPECT_EQ(Texts().Count(), 1);
    // The dialog opened all three times, but only the first text was kept.
    EXPECT_EQ(host->textEdits, 3);
}

TEST_F(AnnotationStepsTest, DeleteKeyAsksOncePerSelectedText)
{
    for (int k = 0; k < 3; ++k)
        steps->AddTextRelease(20 + 40 * k, 40, {20 + 40 * k, 40});
    Texts().FindText(0)->m_selected = 1;
    Texts().FindText(2)->m_selected = 1;
    orva::ScopedScriptedSeams seams;
    // Two answers suffice for three texts, because the unselected middle one raises no question.
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    seams.messageBox.QueueAnswer(orva::kAnswerNo);
    steps->DeleteKey();
    ASSERT_EQ(seams.messageBox.Calls().size(), 2u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Are you sure you want to delete the selected text?");
    EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA-GUI-Question");
    // A deleted text is hidden and keeps its place, so the indices of the others do not shift.
    EXPECT_EQ(Texts().FindText(0)->m_visible, 0);
    EXPECT_EQ(Texts().FindText(1)->m_visible, 1);
    EXPECT_EQ(Texts().FindText(2)->m_visible, 1);

    // A double click edits every selected text, one after the other.
    host->textEdits = 0;
    steps->SelectDoubleClick(5, 5);
    EXPECT_EQ(host->textEdits, 2);
    EXPECT_EQ(host->legendEdits, 0);
}

TEST_F(AnnotationStepsTest, ContourLabelWithoutAMeshIsNotCreated)
{
    // The warehouse holds no data set here. An unchanged redraw count shows that the step gave up
    // before drawing.
    const int redraws = host->redraws;
    steps->AddContourLabel(10, 10);
    EXPECT_EQ(host->redraws, redraws);
}

}
