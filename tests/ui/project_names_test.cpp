// Projects whose file names hold characters XML does not allow in a name (an apostrophe, a
// double quote, an ampersand): the user opens the geometry, changes the view, saves the
// project, quits, starts again and opens the project file; the view comes back as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "render/renderer.h"
#include "render/view/display_toggles.h"
#include "tests/ui/example_view.h"
#include "tests/ui/roads/road_pictures.h"

namespace {

class ProjectNamesTest : public MainFrameTest, public testing::WithParamInterface<const char*> {
protected:
    static constexpr int kZoomIn = 32939, kSaveProject = 57603, kOpenProject = 33011;

    std::string Name() const { return GetParam(); }
    std::string Key() const { return folder / ("proj/" + Name()); }
    // The bundled example under the project name of the test.
    void WriteProject() override
    {
        namespace fs = std::filesystem;
        const fs::path example = orva::test::SourceDir() + "/examples/river_reach";
        ASSERT_TRUE(orva::MakeDirectories(Key() + "_Case-1"));
        fs::copy_file(example / "river_reach.geo", Key() + ".geo");
        fs::copy_file(example / "river_reach_Case-1/river_reach.geo", Key() + "_Case-1/" + Name() + ".geo");
    }
    void Restart()
    {
        frame->Close(true);
        orva::test::PumpEvents();
        OpenFrame();
    }
    std::vector<unsigned char> Pixels()
    {
        int width = 0, height = 0;
        return orva::test::ViewPixels(*view, width, height);
    }
};

}

TEST_P(ProjectNamesTest, SavedAndReopenedTheViewComesBack)
{
    ASSERT_TRUE(OpenThroughTheDocument(orva::Widen(Key() + ".geo")));
    ASSERT_EQ(view->Global().m_geometryLoaded, 1);
    Command(kZoomIn);
    Command(kZoomIn);
    Command(toggles::kMesh);
    const std::array<double, 6> window = view->m_viewExtent;
    const bool meshShown = view->m_renderer->CurrentPlane()->m_showMesh != 0;
    const std::vector<unsigned char> before = Pixels();
    ASSERT_FALSE(before.empty());

    Command(kSaveProject);
    for (const auto& call : seams.messageBox.Calls())
        ADD_FAILURE() << orva::Narrow(call.text);
    const std::string project = Key() + ".orva";
    ASSERT_TRUE(orva::IsRegularFile(project));
    EXPECT_GT(std::filesystem::file_size(project), 1000u);

    Restart();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(view->Global().m_geometryLoaded, 0);
    seams.fileChooser.QueueResult({orva::Widen(project)});
    Command(kOpenProject);
    for (const auto& call : seams.messageBox.Calls())
        ADD_FAILURE() << orva::Narrow(call.text);
    ASSERT_EQ(view->Global().m_geometryLoaded, 1);
    EXPECT_EQ(view->Global().m_projectKey, orva::Widen(Key()));
    // The file keeps the view window to six significant digits.
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(view->m_viewExtent[k], window[k], 5e-6 * std::abs(window[k]) + 1e-9) << k;
    EXPECT_EQ(view->m_renderer->CurrentPlane()->m_showMesh != 0, meshShown);
    const std::vector<unsigned char> after = Pixels();
    const int differing = orva::test::Differing(before, after, orva::test::kPictureTolerance);
    EXPECT_GE(differing, 0);
    EXPECT_LE(differing, view->Global().m_viewportWidth * view->Global().m_viewportHeight / 1000);
}

INSTANTIATE_TEST_SUITE_P(XmlRefusedCharacters, ProjectNamesTest, testing::Values("riv'er", "riv\"er", "riv&er"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.index == 0 ? "Apostrophe" : info.index == 1 ? "Quote" : "Ampersand");
                         });
