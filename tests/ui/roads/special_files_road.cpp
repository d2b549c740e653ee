// The road of a user whose case holds a named pipe where its boundary-string file belongs
// (a program that meant to write it through the pipe never came): the project opens through
// File > Open Project File as it opens without that file, its run's results shown and no
// boundary strings listed, instead of waiting for good at "Loading Mesh..." for a writer;
// and so does the project's mesh opened as File > Open opens it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "examples/river_reach_run.h"
#include "tests/support/example_run.h"
#include "tests/support/tree_search.h"
#include "tests/ui/example_view.h"

namespace {

constexpr int kOpenProject = 33011;

class SpecialFilesRoad : public MainFrameTest {
protected:
    void WriteProject() override
    {
        std::string error;
        ASSERT_TRUE(orva::test::MakeExampleWithRun(folder.Path(), error)) << error;
        std::filesystem::remove(Nsg());
        ASSERT_EQ(::mkfifo(Nsg().c_str(), 0644), 0);
    }
    std::string Project() const { return folder / "river_reach/river_reach"; }
    std::string Nsg() const { return folder / "river_reach/river_reach_Case-1/river_reach.nsg"; }

    // What the user sees of the open case: the shown result, the File View's case items and
    // the reach drawn in the legend's colours.
    void ExpectTheCaseWithoutItsStrings()
    {
        const CGlobalData& g = view->Global();
        ASSERT_EQ(g.m_geometryLoaded, 1);
        for (const auto& call : seams.messageBox.Calls())
            ADD_FAILURE() << orva::Narrow(call.caption + L": " + call.text);
        orva::ITreeControl& tree = frame->FileViewBar()->Tree().Control();
        const orva::TreeItem caseItem = orva::test::FindTreeItem(tree, L"Case-1");
        ASSERT_NE(caseItem, orva::kTreeNone);
        EXPECT_NE(orva::test::FindTreeItem(tree, L"Mesh", caseItem), orva::kTreeNone);
        EXPECT_EQ(orva::test::FindTreeItem(tree, L"Boundary Conditions", caseItem), orva::kTreeNone);
        EXPECT_TRUE(std::filesystem::is_fifo(Nsg())) << "the pipe is left as it is";
        int width = 0, height = 0;
        const std::vector<unsigned char> pixels = orva::test::ViewPixels(*view, width, height);
        int coloured = 0;
        for (std::size_t k = 0; k + 2 < pixels.size(); k += 3)
            coloured += std::max({pixels[k], pixels[k + 1], pixels[k + 2]}) -
                            std::min({pixels[k], pixels[k + 1], pixels[k + 2]}) > 120;
        EXPECT_GT(coloured, width * height / 100) << "the reach is drawn";
    }
};

}

TEST_F(SpecialFilesRoad, ACaseWithAPipeForItsStringFileOpensAsWithoutIt)
{
    seams.fileChooser.QueueResult({orva::Widen(Project() + ".orva")});
    Command(kOpenProject);
    EXPECT_EQ(view->Global().m_flowResultState, 3);
    EXPECT_EQ(view->Global().m_scalarVariable, river_reach_run::kShownVariable);
    ExpectTheCaseWithoutItsStrings();

    // The project's mesh opened again as File > Open opens it.
    seams.messageBox.Clear();
    ASSERT_TRUE(OpenThroughTheDocument(orva::Widen(Project() + ".geo")));
    ExpectTheCaseWithoutItsStrings();
}
