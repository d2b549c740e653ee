// The View menu's show/hide switches on the example through the real frame: the pictures
// they leave, their check marks, and the legend's class count from the first load to a
// reopened project.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "render/renderer.h"
#include "render/view/display_toggles.h"
#include "tests/ui/example_view.h"

using namespace toggles;

namespace {

class ViewTogglesTest : public ExampleViewTest {
protected:
    // Pixels that differ between two pictures of the same size.
    static int Differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
    {
        if (a.size() != b.size())
            return -1;
        int n = 0;
        for (std::size_t k = 0; k + 2 < a.size(); k += 3)
            n += a[k] != b[k] || a[k + 1] != b[k + 1] || a[k + 2] != b[k + 2];
        return n;
    }
    // Pixels that differ inside the legend's box.
    int LegendDiffering(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
    {
        const CGLPlotLegend& legend = *view->m_renderer->Legend();
        const int width = view->Global().m_viewportWidth, height = view->Global().m_viewportHeight;
        if (a.size() != b.size() || a.size() != static_cast<std::size_t>(width) * height * 3)
            return -1;
        const int x0 = std::max(0, static_cast<int>(legend.m_x) - 2);
        const int x1 = std::min(width, static_cast<int>(legend.m_x + legend.m_width) + 3);
        const int y0 = std::max(0, static_cast<int>(legend.m_y - 1.05 * legend.m_height) - 2);
        const int y1 = std::min(height, static_cast<int>(legend.m_y) + 3);
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::size_t k = (static_cast<std::size_t>(y) * width + x) * 3;
                n += a[k] != b[k] || a[k + 1] != b[k + 1] || a[k + 2] != b[k + 2];
            }
        return n;
    }
    // The legend settles on its width over the first draws (each takes part of the last);
    // the pictures compared are those after it.
    std::vector<unsigned char> Settled()
    {
        for (int k = 0; k < 3; ++k)
            Pixels();
        return Pixels();
    }
    std::vector<unsigned char> After(const std::vector<int>& commands)
    {
        for (int id : commands)
            Command(id);
        return Pixels();
    }
    std::string Marks()
    {
        std::string marks;
        for (int id : {kShading, kContourLines, kFloodedContour, kFloodAndLines})
            marks += Checked(id) ? '1' : '0';
        return marks;
    }
};

TEST_F(ViewTogglesTest, AtStartOnlyColourShadingIsChecked)
{
    CGLStructuredMeshPlane* plane = view->m_renderer->CurrentPlane();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->m_showShading, 1);
    EXPECT_EQ(plane->m_showContours, 0);
    EXPECT_EQ(Marks(), "1000");
    // Flooded contours replace the shading, and the marks say so; pressed again, nothing.
    Command(kFloodedContour);
    EXPECT_EQ(Marks(), "0010");
    Command(kFloodedContour);
    EXPECT_EQ(Marks(), "0000");
}

TEST_F(ViewTogglesTest, ToggledTwiceEverySwitchGivesBackThePicture)
{
    // Every switch outside the exclusions between shading and contours.
    const int switches[] = {kBoundary,   kMesh,    kMeshColors, kVectors,  kUniformVectors,
                            kShading,    kContourLines, kDryArea, kPoints, kLegend,
                            kTitle,      kTime,    kAxes,       kContourColors};
    // Those the example shows a change for at the first press (it has no velocities, no
    // depths, no scatter points, and contour colours only matter while contours are drawn).
    const int visible[] = {kBoundary, kMesh, kMeshColors, kShading, kContourLines, kLegend, kTitle, kTime, kAxes};
    // The switches offered only under another: uniform vectors while vectors are drawn,
    // contour colours while contour lines are.
    auto under = [](int id) { return id == kUniformVectors ? kVectors : id == kContourColors ? kContourLines : 0; };
    const std::vector<unsigned char> start = Settled();
    ASSERT_FALSE(start.empty());
    const std::string startMarks = Marks();
    for (int id : switches) {
        if (under(id))
            Command(under(id));
        const std::vector<unsigned char> before = Pixels();
        const std::string beforeMarks = Marks();
        Command(id);
        const std::vector<unsigned char> once = Pixels();
        if (std::find(std::begin(visible), std::end(visible), id) != std::end(visible)) {
            EXPECT_GT(Differing(once, before), 100) << id;
        }
        Command(id);
        EXPECT_EQ(Differing(Pixels(), before), 0) << id;
        EXPECT_EQ(Marks(), beforeMarks) << id;
        if (under(id))
            Command(under(id));
        EXPECT_EQ(Differing(Pixels(), start), 0) << id;
        EXPECT_EQ(Marks(), startMarks) << id;
    }
}

TEST_F(ViewTogglesTest, SequencesAcrossShadingAndContoursGiveTheirPictures)
{
    const std::vector<unsigned char> start = Settled();
    const std::vector<unsigned char> flooded = After({kFloodedContour});  // shading hidden
    const std::vector<unsigned char> bare = After({kFloodedContour});    // nothing over the mesh
    const std::vector<unsigned char> lines = After({kShading, kContourLines});  // over the shading again
    Command(kContourLines);
    ASSERT_EQ(Differing(Pixels(), start), 0);
    EXPECT_GT(Differing(flooded, start), 1000);
    EXPECT_GT(Differing(bare, start), 1000);
    EXPECT_GT(Differing(bare, flooded), 1000);
    EXPECT_GT(Differing(lines, start), 100);

    const struct {
        std::vector<int> commands;
        const std::vector<unsigned char>* picture;
        const char* marks;  // shading, lines, flooded, flooded + lines
    } cases[] = {
        // Flooded, or flooded with lines, hide the shading: pressed twice they leave neither.
        {{kFloodedContour, kFloodedContour}, &bare, "0000"},
        {{kFloodAndLines, kFloodAndLines}, &bare, "0000"},
        // With contour lines on, flooded contour first hides all contours...
        {{kContourLines, kFloodedContour}, &start, "1000"},
        // ...and pressed again shows flooded contours.
        {{kContourLines, kFloodedContour, kFloodedContour}, &flooded, "0010"},
        // Showing the shading hides the contours.
        {{kFloodedContour, kShading}, &start, "1000"},
        {{kFloodAndLines, kShading}, &start, "1000"},
        {{kContourLines}, &lines, "1100"},
    };
    for (const auto& c : cases) {
        const std::vector<unsigned char> picture = After(c.commands);
        std::string name;
        for (int id : c.commands)
            name += std::to_string(id) + " ";
        EXPECT_EQ(Differing(picture, *c.picture), 0) << name;
        EXPECT_EQ(Marks(), c.marks) << name;
        // Back to the start: contours off, shading on.
        CGLStructuredMeshPlane* plane = view->m_renderer->CurrentPlane();
        if (plane->m_showContours)
            Command(plane->m_contourPlotType == 2 ? kFloodAndLines : kFloodedContour);
        if (!plane->m_showShading)
            Command(kShading);
        ASSERT_EQ(Differing(Pixels(), start), 0) << name;
    }
}

TEST_F(ViewTogglesTest, TheLegendShowsThePlanesLevelsBeforeSavingAndAfterReopening)
{
    CGLStructuredMeshPlane* plane = view->m_renderer->CurrentPlane();
    const int levels = plane->m_contourCount;
    EXPECT_EQ(view->m_renderer->Legend()->m_levelCount, levels);
    const std::vector<unsigned char> before = Settled();
    // A class per level: as many labels as levels, all inside the box.
    EXPECT_EQ(view->m_renderer->Legend()->m_labelY.size(), static_cast<std::size_t>(levels));
    Command(57603);  // Save
    const std::wstring project = ExampleKey() + L".orva";
    ASSERT_TRUE(orva::PathExists(orva::Narrow(project)));
    ASSERT_TRUE(view->ReadProjectFile(project));
    orva::test::PumpEvents();
    EXPECT_EQ(view->m_renderer->Legend()->m_levelCount, levels);
    EXPECT_EQ(view->m_renderer->CurrentPlane()->m_contourCount, levels);
    // The legend's own pixels (the mesh's colours come back from the stored range).
    EXPECT_EQ(LegendDiffering(Settled(), before), 0);
}

}
