// The modules' history, editor and intermediate commands of the Visualization menu on the
// real frame and view.
#include <gtest/gtest.h>

#include <cstdio>

#include "datastore/case_data.h"
#include "playback/result_chooser_model.h"
#include "playback/ui/history_player_dialog.h"
#include "platform/dialog_seam.h"
#include "platform/paths.h"
#include "tests/ui/example_view.h"
#include "tests/ui/history_fixture.h"

namespace {

class ModuleCommandsUiTest : public ExampleViewTest {
protected:
    void Touch(const std::string& extension)
    {
        std::FILE* out = std::fopen(CaseFile(extension).c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fclose(out);
    }
    void WriteFlowHistory(const std::string& extension)
    {
        WriteExampleFlowHistory(CaseFile(extension), MeshNodeTypes());
    }
};

}

TEST_F(ModuleCommandsUiTest, MissingFilesAreToldAndTheirHistoriesOpenThePlayer)
{
    const struct {
        int id;
        const wchar_t* message;
    } missing[] = {
        {33012, L"The history file doesn't exist!"},      {33013, L"The history file doesn't exist!"},
        {33020, L"The history file doesn't exist!"},      {33031, L"The history file doesn't exist!"},
        {33019, L"The intermediate file doesn't exist!"}, {33029, L"The intermediate file doesn't exist!"},
    };
    for (const auto& c : missing) {
        SCOPED_TRACE(c.id);
        seams.messageBox.Clear();
        Command(c.id);
        ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
        EXPECT_EQ(seams.messageBox.Calls()[0].text, c.message);
        EXPECT_EQ(seams.messageBox.Calls()[0].caption, L"ORVA_GUI-File Error");
        EXPECT_EQ(view->HistoryPlayer(), nullptr);
    }

    // A water-quality history: its state, then its editor, enabled now, reopens the player.
    CGlobalData& g = view->Global();
    EXPECT_FALSE(Enabled(33021));
    Touch(".wq_his");
    seams.messageBox.Clear();
    Command(33020);
    // The reader tells why it refuses the empty file; the command has no message of its own.
    for (const auto& call : seams.messageBox.Calls())
        EXPECT_NE(call.text, L"The history file doesn't exist!");
    EXPECT_EQ(g.m_wqResultState, 3);
    EXPECT_EQ(view->m_currentHistoryKind, kWaterQualityHistory);
    ASSERT_NE(view->HistoryPlayer(), nullptr);
    EXPECT_TRUE(Enabled(33021));
    EXPECT_TRUE(Enabled(33040));
    view->OnCloseHistoryPlayer();
    Command(33021);
    ASSERT_NE(view->HistoryPlayer(), nullptr);
    EXPECT_EQ(view->HistoryPlayer()->Model().m_historyKind, kWaterQualityHistory);
}

TEST_F(ModuleCommandsUiTest, FlowHistoryFileOffersTheSubdomainHistoriesWhenThereAreAny)
{
    CGlobalData& g = view->Global();
    WriteFlowHistory(".his");
    Command(32777);
    EXPECT_EQ(g.m_flowResultState, 4);
    ASSERT_NE(view->HistoryPlayer(), nullptr);
    EXPECT_EQ(view->HistoryPlayer()->Model().m_frameCount, 3);
    EXPECT_TRUE(Enabled(33037));

    // With sub-domain histories beside it the chooser decides; Cancel loads nothing.
    WriteFlowHistory(".subdomain_1.his");
    WriteFlowHistory(".subdomain_2.his");
    std::vector<std::wstring> listed;
    orva::ScriptedDialog<CResultChooserModel> chooser([&](CResultChooserModel& model) {
        model.OnInitDialog();
        listed = model.m_fileNames;
        return orva::kDialogCancel;
    });
    g.m_flowResultState = 0;
    Command(32777);
    EXPECT_EQ(chooser.Runs(), 1);
    EXPECT_EQ(listed.size(), 3u);
    EXPECT_EQ(g.m_flowResultState, 0);
    // The player opens whatever was loaded.
    EXPECT_NE(view->HistoryPlayer(), nullptr);
}

TEST_F(ModuleCommandsUiTest, ExtractSelectedPointsAsksForTheFile)
{
    CGlobalData& g = view->Global();
    EXPECT_FALSE(Enabled(33141));
    g.m_sedimentResultState = 3;
    EXPECT_TRUE(Enabled(33141));
    std::wstring written;
    ViewServices().extractSedimentHistoryPoints = [&](CORVA_GUIView&, const std::wstring& path) {
        written = path;
        return true;
    };
    seams.fileChooser.QueueCancel();
    Command(33141);
    EXPECT_TRUE(written.empty());
    seams.fileChooser.QueueResult({L"/tmp/points.txt"});
    Command(33141);
    EXPECT_EQ(written, L"/tmp/points.txt");
    ASSERT_EQ(seams.fileChooser.Requests().size(), 2u);
    EXPECT_EQ(seams.fileChooser.Requests()[0].caption, L"Export as Text File");
}
