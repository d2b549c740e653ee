// A project whose project file is damaged or is no file at all, opened with "Open Project
// File...": the project opens on its geometry, the user is told once what could not be
// read, and the first save asks before it replaces the file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/paths.h"
#include "project/project_file.h"
#include "tests/ui/example_view.h"

namespace {

constexpr int kSaveProject = 57603, kOpenProject = 33011;

class DamagedProjectFileTest : public MainFrameTest {
protected:
    void WriteProject() override { CopyExample(); }
    std::string ProjectFile() const { return folder / "river_reach/river_reach.orva"; }
    int MessagesStartingWith(const std::wstring& start) const
    {
        int n = 0;
        for (const auto& call : seams.messageBox.Calls())
            n += call.text.rfind(start, 0) == 0;
        return n;
    }
    void Open()
    {
        seams.fileChooser.QueueResult({orva::Widen(ProjectFile())});
        Command(kOpenProject);
    }
};

}

TEST_F(DamagedProjectFileTest, ItIsSaidOnceAtOpenAndAskedAboutBeforeTheSaveReplacesIt)
{
    const std::string cut = "<ORVA_GUI_Project><Project_river_reach><FILES><File Type=\"Mesh\" Pa";
    folder.WriteFile("river_reach/river_reach.orva", cut);
    const std::wstring path = orva::Widen(ProjectFile());
    Open();
    EXPECT_EQ(view->Global().m_geometryLoaded, 1) << "the project opens on its geometry";
    ASSERT_EQ(MessagesStartingWith(L"The project file " + path + L" could not be read;"), 1);
    EXPECT_NE(seams.messageBox.Calls()[0].text.find(L"at byte"), std::wstring::npos);

    // Save: No writes nothing, and the next save asks again.
    const std::wstring question = L"The project file " + path + L" could not be read; replace it?";
    for (int round = 0; round < 2; ++round) {
        seams.messageBox.Clear();
        seams.messageBox.QueueAnswer(orva::kAnswerNo);
        Command(kSaveProject);
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u) << round;
        EXPECT_EQ(seams.messageBox.Calls()[0].text, question);
        EXPECT_EQ(seams.messageBox.Calls()[0].buttons, orva::MessageButtons::YesNoDefaultNo);
        EXPECT_EQ(folder.ReadFile("river_reach/river_reach.orva"), cut);
    }
    // Yes replaces it with a whole file, and later saves ask no more.
    seams.messageBox.Clear();
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Command(kSaveProject);
    CMyXML xml;
    ASSERT_TRUE(xml.Open(path));
    EXPECT_EQ(ReadProjectContent(xml, L"Project_river_reach").caseName, L"Case-1");
    seams.messageBox.Clear();
    Command(kSaveProject);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

TEST_F(DamagedProjectFileTest, ANamedPipeIsNeverOpened)
{
    // Opening a pipe waits for a writer that never comes: the open would hang.
    ASSERT_EQ(mkfifo(ProjectFile().c_str(), 0600), 0);
    Open();
    EXPECT_EQ(view->Global().m_geometryLoaded, 1);
    EXPECT_EQ(MessagesStartingWith(L"The project file " + orva::Widen(ProjectFile()) + L" could not be read;"), 1);
    EXPECT_NE(seams.messageBox.Calls().back().text.find(L"it is not a regular file"), std::wstring::npos);
    // No save replaces it unasked either.
    seams.messageBox.Clear();
    seams.messageBox.QueueAnswer(orva::kAnswerNo);
    Command(kSaveProject);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_fifo(ProjectFile()));
}
