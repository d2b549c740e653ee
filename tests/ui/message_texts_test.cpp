// The texts of messages a user meets through the real frame: a failed save keeps its own
// text and says on a second line which file and why, and a message with a count uses the
// count's number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/paths.h"
#include "playback/ui/history_player_dialog.h"
#include "tests/support/file_size_limit.h"
#include "tests/ui/example_view.h"

namespace r = orva::test::results;

namespace {

// The fixed first line of the failure message. The expected text adds a line break, the chosen
// path, a colon and the system's reason.
constexpr wchar_t kGeoSaveText[] = L"The \".geo\" file may be write protected or used by other application.";

class MessageTextsTest : public ExampleViewTest {
protected:
    static constexpr int kSaveAsGeometryFile = 33010, kFlowHistoryFile = 32777;

    std::wstring LastMessage() const
    {
        return seams.messageBox.Calls().empty() ? L"<none>" : seams.messageBox.Calls().back().text;
    }
    static std::string Bytes(const std::string& path)
    {
        // A file that cannot be opened reads as an empty string, so a lost file fails the
        // comparison with the old text instead of stopping the test here.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

}

TEST_F(MessageTextsTest, AGeometrySaveThatFailsNamesTheChosenFileAndTheSystemsReason)
{
    struct Case {
        const char* what;
        std::string name;
        bool diskFull;
        std::wstring reason;
    } cases[] = {
        {"a folder in the way", "taken.geo", false, L"Is a directory"},
        {"a full disk", "full.geo", true, L"File too large"},
    };
    // A folder under the very name the user will choose, so the save cannot put a file there.
    ASSERT_TRUE(orva::MakeDirectories(folder / "taken.geo"));
    // The stream is a temporary that closes at the end of this statement, so the old text is on
    // disk before the command runs.
    std::ofstream(folder / "full.geo") << "the user's old mesh";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seams.messageBox.Clear();
        const std::string path = folder / c.name;
        seams.fileChooser.QueueResult({orva::Widen(path)});
        if (c.diskFull) {
            // The limit lives only for this block, around the command and not the checks. The mesh
            // text must need more than 1024 bytes for this row to fail as meant.
            orva::test::FileSizeLimit limit(1024);
            Command(kSaveAsGeometryFile);
        } else {
            Command(kSaveAsGeometryFile);
        }
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Save Error");
        EXPECT_EQ(LastMessage(), std::wstring(kGeoSaveText) + L"\n" + orva::Widen(path) + L": " + c.reason);
    }
    EXPECT_EQ(Bytes(folder / "full.geo"), "the user's old mesh") << "a failed save keeps the old file";
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.geo"));
}

TEST_F(MessageTextsTest, AHistoryCutInsideItsSecondFrameSaysOneWholeFrameIsShown)
{
    r::FlowHistory flow;
    flow.nodes = MeshNodeTypes();
    flow.window = r::Window::Whole(flow.nodes);
    flow.values = [](int, int, int) {
        r::FlowValues v;
        v.surface = 101.0f;
        v.bed = 100.0f;
        return v;
    };
    // One whole frame is followed by 40 zero bytes, which begin a second frame without completing
    // it: hence "frame 2" and "1 whole frame" in the message.
    r::WriteFrames(CaseFile(".his"), 1, [&](int f) { return flow.Frame(f); }, std::string(40, '\0'));
    Command(kFlowHistoryFile);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(LastMessage(), L"The history file " + orva::Widen(CaseFile(".his")) +
                                 L" ends inside frame 2; only the 1 whole frame is shown.");
    ASSERT_NE(view->HistoryPlayer(), nullptr);
    EXPECT_EQ(view->HistoryPlayer()->Model().m_frameCount, 1);
}
