// The history player's file-making tools through the real window: a generated flow history
// of the example case, its frames saved as pictures, packed into a movie split into parts
// (read back with ffprobe) with TIFF pictures numbered across the parts, and one frame
// saved as a flow result file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/aui/auibar.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "datastore/case_data.h"
#include "platform/message_text.h"
#include "platform/paths.h"
#include "playback/ui/history_player_dialog.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/folder_hashes.h"
#include "tests/support/tool_output.h"
#include "tests/support/tree_search.h"
#include "tests/ui/example_view.h"
#include "tests/ui/history_player_steps.h"
#include "tests/ui/shown_text.h"

namespace r = orva::test::results;

namespace {

class FrameExportTest : public ExampleViewTest {
protected:
    void SetUp() override
    {
        ExampleViewTest::SetUp();
        r::FlowHistory history;
        history.nodes = MeshNodeTypes();
        history.window = r::Window::Whole(history.nodes);
        history.values = [](int f, int i, int) {
            return r::FlowValues{0.5f * float(f) + 0.001f * float(i), 0.1f, 0.01f, 3.0f + 0.1f * float(f), 1.0f,
                                 0.2f, 0.3f, 0};
        };
        r::WriteFrames(CaseFile(".his"), 12, [&](int f) { return history.Frame(f); });
        ViewServices().exportTiffWithWorldFile = [this](CORVA_GUIView&, const std::wstring& bmp, const std::wstring& tiff,
                                                        const std::wstring& world, std::wstring*) {
            EXPECT_TRUE(std::filesystem::exists(orva::Narrow(bmp)));
            tiffs.push_back(tiff);
            worlds.push_back(world);
            // The disk fills up once this many pictures are made.
            if (static_cast<int>(tiffs.size()) == fullAfterTiffs)
                full = std::make_unique<orva::test::FileSizeLimit>(4096);
            return true;
        };
        view->Global().m_scalarVariable.clear();
        view->LoadDataFile(2, orva::Widen(CaseFile(".his")), 4);
        Command(32778);
        player = view->HistoryPlayer();
    }
    void Type(int id, const char* text)
    {
        auto* box = dynamic_cast<wxTextCtrl*>(player->FindWindow(id));
        ASSERT_NE(box, nullptr) << id;
        box->ChangeValue(text);
    }
    void Tool(int id) { orva::test::PressPlayerTool(*player, id); }
    std::string Picture(int n) const
    {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "-%05d.BMP", n);
        return folder / ("river_reach/river_reach" + std::string(suffix));
    }
    static std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::wstring Status() const { return seams.statusBar.GetPaneText(0); }
    std::string Frames(const std::string& path)
    {
        return orva::test::ToolOutput("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                      "stream=nb_read_frames,codec_name,r_frame_rate -of csv=p=0 '" + path + "' 2>&1");
    }

    void CheckTiffBox()
    {
        auto* tiffBox = dynamic_cast<wxCheckBox*>(player->FindWindow(1461));
        ASSERT_NE(tiffBox, nullptr);
        EXPECT_TRUE(tiffBox->IsEnabled());
        tiffBox->SetValue(true);
        wxCommandEvent checked(wxEVT_CHECKBOX, 1461);
        checked.SetEventObject(tiffBox);
        checked.SetInt(1);
        tiffBox->GetEventHandler()->ProcessEvent(checked);
    }

    CDLGHistoryEditor* player = nullptr;
    std::vector<std::wstring> tiffs, worlds;
    int fullAfterTiffs = -1;
    std::unique_ptr<orva::test::FileSizeLimit> full;
};

TEST_F(FrameExportTest, ImagesByFrameNumberMovieInPartsAndFrameDataThroughThePlayersToolBar)
{
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->ToolBar(), nullptr);
    Type(1047, "1");
    Type(1048, "9");
    Type(1049, "3");
    Type(1598, "2");
    Tool(32932);  // Next reads the boxes, as the exports expect

    // A picture the user made earlier under the name the movie's first picture would take.
    const std::string own = Picture(0);
    std::ofstream(own, std::ios::binary) << "the user's own picture";

    // "Export Image": frames 1, 5 and 9 under their frame numbers, told in the status bar.
    Tool(32937);
    ASSERT_TRUE(seams.messageBox.Calls().empty());
    std::vector<std::string> exported;
    for (int n : {1, 5, 9}) {
        EXPECT_TRUE(std::filesystem::exists(Picture(n))) << Picture(n);
        exported.push_back(Bytes(Picture(n)));
    }
    EXPECT_FALSE(std::filesystem::exists(Picture(2)));
    EXPECT_EQ(Status(), L"3 pictures written in " + orva::Widen(folder / "river_reach") +
                            L": river_reach-00001.BMP ... river_reach-00009.BMP");

    // "Create AVI" with TIFF pictures: pictures 0-2, two parts of 2 and 1 frames. Its work
    // pictures live in a private temporary folder that goes with the command.
    const std::string scratch = folder / "tmp";
    std::filesystem::create_directories(scratch);
    const char* oldTmp = std::getenv("TMPDIR");
    const std::string savedTmp = oldTmp ? oldTmp : "";
    setenv("TMPDIR", scratch.c_str(), 1);
    CheckTiffBox();
    const std::string movie = folder / "movie.avi";
    seams.fileChooser.QueueResult({orva::Widen(movie)});
    Tool(32938);
    if (oldTmp)
        setenv("TMPDIR", savedTmp.c_str(), 1);
    else
        unsetenv("TMPDIR");
    ASSERT_TRUE(seams.messageBox.Calls().empty());
    ASSERT_FALSE(seams.fileChooser.Requests().empty());
    EXPECT_EQ(seams.fileChooser.Requests().back().filter, L"AVI Files (*.avi)|*.avi||");
    EXPECT_EQ(Bytes(own), "the user's own picture");
    for (std::size_t k = 0; k < exported.size(); ++k)
        EXPECT_EQ(Bytes(Picture(int(k) * 4 + 1)), exported[k]) << "exported picture " << k;
    EXPECT_FALSE(std::filesystem::exists(Picture(2)));
    EXPECT_TRUE(std::filesystem::is_empty(scratch)) << "the work pictures are removed with their folder";
    EXPECT_FALSE(std::filesystem::exists(movie));
    EXPECT_EQ(Status(), L"2 movie parts written in " + orva::Widen(folder.Path()) +
                            L": movie_Part-0.avi, movie_Part-1.avi (3 frames, each also a TIFF picture with its "
                            L"world file)");
    EXPECT_EQ(tiffs, (std::vector<std::wstring>{orva::Widen(folder / "movie-00000.tif"),
                                                 orva::Widen(folder / "movie-00001.tif"),
                                                 orva::Widen(folder / "movie-00002.tif")}));
    EXPECT_EQ(worlds.back(), orva::Widen(folder / "movie-00002.tfw"));
    if (orva::test::HasTool("ffprobe")) {
        EXPECT_EQ(Frames(folder / "movie_Part-0.avi"), "rawvideo,10/1,2\n");
        EXPECT_EQ(Frames(folder / "movie_Part-1.avi"), "rawvideo,10/1,1\n");
    }

    // "Extract Frame Data": the frame on show as a flow result file.
    const std::string result = folder / "frame.flw";
    seams.fileChooser.QueueResult({orva::Widen(result)});
    Tool(32936);
    EXPECT_EQ(seams.fileChooser.Requests().back().caption, L"Save as Flow Result File");
    EXPECT_TRUE(std::filesystem::exists(result));
    EXPECT_GT(std::filesystem::file_size(result), 0u);
    EXPECT_EQ(Status(), L"Result file written: " + orva::Widen(result) + L" (frame " +
                            std::to_wstring(player->Model().m_currentFrame) + L")");

    // Saved as a run's result in the case folder, it shows in the project tree at once.
    orva::ITreeControl* tree = view->CaseManager()->m_projectTree;
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(orva::test::FindTreeItem(*tree, L"Run-7"), orva::kTreeNone);
    seams.fileChooser.QueueResult({orva::Widen(CaseFile("_Run-7(0).flw"))});
    Tool(32936);
    ASSERT_TRUE(std::filesystem::exists(CaseFile("_Run-7(0).flw")));
    const orva::TreeItem listed = orva::test::FindTreeItem(*tree, L"Run-7");
    ASSERT_NE(listed, orva::kTreeNone);
    EXPECT_EQ(tree->GetItemText(tree->GetParent(listed)), L"Flow Final Results");
}

TEST_F(FrameExportTest, FilesOfAnEarlierExportAreReplacedOnlyAfterAsking)
{
    ASSERT_NE(player, nullptr);
    // Every file under the test's folder with its size and time of writing.
    auto listing = [this] {
        std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
            if (entry.is_regular_file())
                files[entry.path().string()] = {entry.file_size(), entry.last_write_time()};
        return files;
    };
    TellThroughTheStatusBar();
    Type(1047, "1");
    Type(1048, "9");
    Type(1049, "3");
    Type(1598, "2");
    Tool(32932);

    // The first export asks nothing; the same frames again are asked about, and No keeps
    // every file as it was.
    Tool(32937);
    ASSERT_TRUE(seams.messageBox.Calls().empty());
    const std::string firstPicture = Bytes(Picture(1));
    std::ofstream(Picture(5), std::ios::binary | std::ios::trunc) << "the user's edited frame";
    const auto beforeImages = listing();
    seams.messageBox.QueueAnswer(orva::kAnswerNo);
    Tool(32937);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"3 files of an earlier export will be replaced:\n" +
                                                     orva::Widen(Picture(1)) + L" ... river_reach-00009.BMP\nReplace them?");
    EXPECT_EQ(seams.messageBox.Calls()[0].buttons, orva::MessageButtons::YesNoDefaultNo);
    EXPECT_EQ(listing(), beforeImages);
    EXPECT_TRUE(orva::test::ShowsText(StatusShown(), L"No pictures written."));
    // Yes replaces them.
    seams.messageBox.Clear();
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Tool(32937);
    EXPECT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(Bytes(Picture(5)).substr(0, 2), "BM");
    EXPECT_TRUE(orva::test::ShowsText(StatusText(), L"3 pictures written in " +
                                                        orva::Widen(std::filesystem::path(Picture(1)).parent_path().string()) +
                                                        L": river_reach-00001.BMP ... river_reach-00009.BMP"));

    // A movie in two parts; made again under the same name, its parts are asked about
    // (the movie's own name is the save dialog's), and No writes nothing.
    const std::string movie = folder / "movie.avi";
    seams.messageBox.Clear();
    seams.fileChooser.QueueResult({orva::Widen(movie)});
    Tool(32938);
    ASSERT_TRUE(seams.messageBox.Calls().empty());
    ASSERT_TRUE(std::filesystem::exists(folder / "movie_Part-1.avi"));
    const auto beforeMovie = listing();
    // Cancel in "Save as AVI File" writes nothing and says so, as No below does.
    ASSERT_FALSE(orva::test::ShowsText(StatusShown(), L"No movies written."));
    seams.fileChooser.QueueCancel();
    Tool(32938);
    EXPECT_EQ(seams.fileChooser.Requests().back().caption, L"Save as AVI File");
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    EXPECT_EQ(listing(), beforeMovie);
    EXPECT_TRUE(orva::test::ShowsText(StatusShown(), L"No movies written."));
    orva::ShowStatus(L"Ready");
    seams.fileChooser.QueueResult({orva::Widen(movie)});
    seams.messageBox.QueueAnswer(orva::kAnswerNo);
    Tool(32938);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"2 files of an earlier export will be replaced:\n" +
                                                     orva::Widen(folder / "movie_Part-0.avi") +
                                                     L" ... movie_Part-1.avi\nReplace them?");
    EXPECT_EQ(listing(), beforeMovie);
    EXPECT_TRUE(orva::test::ShowsText(StatusShown(), L"No movies written."));
}

TEST_F(FrameExportTest, TiffBoxIsDisabledWithoutTheConversionAndAnUnwritablePictureStopsTheExport)
{
    view->OnCloseHistoryPlayer();
    ViewServices().exportTiffWithWorldFile = nullptr;
    Command(32778);
    player = view->HistoryPlayer();
    ASSERT_NE(player, nullptr);
    auto* tiffBox = dynamic_cast<wxCheckBox*>(player->FindWindow(1461));
    ASSERT_NE(tiffBox, nullptr);
    EXPECT_FALSE(tiffBox->IsEnabled());

    const std::wstring key = view->Global().m_projectKey;
    view->Global().m_projectKey = orva::Widen(folder / "missing/river_reach");
    Tool(32937);
    view->Global().m_projectKey = key;
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);  // the first picture stops the run
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Cannot open file to save bitmap!\n" +
                                                     orva::Widen(folder / "missing/river_reach-00001.BMP") +
                                                     L": No such file or directory");
}

}

// A movie made again over an older one on a disk that fills up: the box names the movie and
// the system's reason, the older movie stays byte for byte and nothing else is left beside it.
TEST_F(FrameExportTest, AMovieThatCannotBeWrittenWholeKeepsTheOlderOneAndTheBoxSaysWhy)
{
    ASSERT_NE(player, nullptr);
    Type(1047, "1");
    Type(1048, "9");
    Type(1049, "3");
    Type(1598, "10");
    Tool(32932);
    const std::string movie = folder / "movies/movie.avi";
    ASSERT_TRUE(orva::MakeDirectories(folder / "movies"));
    seams.fileChooser.QueueResult({orva::Widen(movie)});
    Tool(32938);
    ASSERT_TRUE(seams.messageBox.Calls().empty());
    const std::string old = Bytes(movie);
    ASSERT_GT(old.size(), 0u);

    {
        // Room for each of the three pictures, not for the movie of all three.
        orva::test::FileSizeLimit limit(old.size() / 2);
        seams.fileChooser.QueueResult({orva::Widen(movie)});
        Tool(32938);
    }
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text,
              L"The movie could not be written.\n" + orva::Widen(movie) + L": File too large");
    EXPECT_TRUE(Bytes(movie) == old) << "the older movie is kept";
    EXPECT_EQ(orva::ListFolder(folder / "movies"), std::vector<std::string>{"movie.avi"});
}

// A movie in parts made again over an older one on a disk that fills up while its second part
// is written: no part of the older movie is replaced (not even the first, which was whole),
// nothing is left beside them, and the box names the failed part and the parts kept.
TEST_F(FrameExportTest, AMovieInPartsThatFailsHalfWayReplacesNoneOfTheOlderParts)
{
    ASSERT_NE(player, nullptr);
    Type(1047, "1");
    Type(1048, "9");
    Type(1049, "3");
    Type(1598, "1");
    Tool(32932);
    const std::string movies = folder / "movies";
    ASSERT_TRUE(orva::MakeDirectories(movies));
    const std::string movie = movies + "/movie.avi";
    seams.fileChooser.QueueResult({orva::Widen(movie)});
    Tool(32938);
    ASSERT_TRUE(seams.messageBox.Calls().empty());
    const orva::test::FileHashes before = orva::test::HashFilesUnder(movies);
    ASSERT_EQ(before.size(), 3u);

    CheckTiffBox();
    fullAfterTiffs = 2;  // the second part's frame is packed, then the disk is full
    seams.fileChooser.QueueResult({orva::Widen(movie)});
    seams.messageBox.QueueAnswer(orva::kAnswerYes);  // the older parts may be replaced
    Tool(32938);
    full.reset();
    ASSERT_EQ(seams.messageBox.Calls().size(), 2u);
    EXPECT_EQ(seams.messageBox.Calls()[1].text,
              L"The movie could not be written.\n" + orva::Widen(movies + "/movie_Part-1.avi") +
                  L": File too large\nNo part of this movie was put in place; 3 older parts are kept as they were: " +
                  orva::Widen(movies + "/movie_Part-0.avi") + L" ... movie_Part-2.avi.");
    EXPECT_EQ(orva::test::HashFilesUnder(movies), before);
    EXPECT_EQ(orva::ListFolder(movies),
              (std::vector<std::string>{"movie_Part-0.avi", "movie_Part-1.avi", "movie_Part-2.avi"}));
}
