// The project commands on the real main view: the save at shutdown with its question
// about unsaved edits, Save, New and Open with their questions and dialogs.
#include <gtest/gtest.h>

#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "project/project_file.h"
#include "render/renderer.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/example_view.h"
#include "tests/ui/ui_test_support.h"

namespace {

const wchar_t* const kEditQuestion = L"Save the changes to the current run?";

class ProjectCommandsTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        // Stands in for the editing tools' "Save Changes to Current Run", which asks first.
        ViewServices().saveChangesToCurrentRun = [this](CORVA_GUIView&) {
            projectFileAtQuestion = orva::PathExists(folder / "river.orva");
            orva::ShowMessage(kEditQuestion, L"ORVA-GUI-Question", orva::MessageIcon::Question,
                              orva::MessageButtons::YesNo);
        };
        // And the same question where the project is left, with Cancel.
        ViewServices().settleEditsBeforeLeaving = [this](CORVA_GUIView& v) {
            if (v.m_undoIndex <= 0)
                return true;
            projectFileAtQuestion = orva::PathExists(folder / "river.orva");
            return orva::ShowMessage(kEditQuestion, L"ORVA-GUI-Question", orva::MessageIcon::Question,
                                     orva::MessageButtons::YesNoCancel) != orva::kAnswerCancel;
        };
    }
    void TearDown() override
    {
        CloseFrame();
        MainFrameTest::TearDown();
    }
    void CloseFrame()
    {
        if (frame) {
            frame->Close(true);
            frame = nullptr;
            orva::test::PumpEvents();
        }
    }
    // A project with a geometry loaded and one plane on screen.
    void OpenProject()
    {
        CGlobalData& g = view->Global();
        g.m_projectKey = view->m_projectPath = orva::Widen(folder / "river");
        view->m_projectName = L"river";
        g.m_geometryLoaded = 1;
        g.m_scalarVariable = L"Water Depth";
        ASSERT_TRUE(view->MakeCurrent());
        view->m_renderer = std::make_unique<CGLRenderer>();
        view->m_renderer->Initialize(view->GlyphDevice());
        plane = view->m_renderer->AddPlaneSet(L"Plane_IJ", 0)->AddPlane(L"Plane", 0);
        ASSERT_NE(plane, nullptr);
        plane->m_contourCount = 21;
        plane->m_headLength = 0.35;
        view->m_renderer->Legend()->SetHeight(222);
    }
    ProjectFileContent SavedContent()
    {
        CMyXML xml;
        EXPECT_TRUE(xml.Open(orva::Widen(folder / "river.orva")));
        return ReadProjectContent(xml, L"Project_river");
    }
    int Questions(const std::wstring& text)
    {
        int n = 0;
        for (const auto& call : seams.messageBox.Calls())
            n += call.text == text;
        return n;
    }

    CGLStructuredMeshPlane* plane = nullptr;
    bool projectFileAtQuestion = false;
};

}

TEST_F(ProjectCommandsTest, ClosingTheWindowAsksAboutEditsThenSavesTheProject)
{
    OpenProject();
    view->m_editRecordCount = 3;
    view->m_undoIndex = 3;
    // Cancel keeps the window open and writes nothing.
    seams.messageBox.QueueAnswer(orva::kAnswerCancel);
    EXPECT_FALSE(frame->Close());
    orva::test::PumpEvents();
    EXPECT_EQ(Questions(kEditQuestion), 1);
    EXPECT_FALSE(orva::PathExists(folder / "river.orva"));
    EXPECT_EQ(view->m_editRecordCount, 3);
    seams.messageBox.QueueAnswer(orva::kAnswerNo);
    CloseFrame();
    EXPECT_FALSE(projectFileAtQuestion);
    EXPECT_EQ(Questions(kEditQuestion), 2);
    const ProjectFileContent saved = SavedContent();
    EXPECT_EQ(saved.display.plane.contourCount, 21);
    EXPECT_DOUBLE_EQ(saved.display.plane.headLength, 0.35);
    EXPECT_DOUBLE_EQ(saved.display.legend.height, 222);
    EXPECT_EQ(saved.scalarVariable, L"Water Depth");
}

TEST_F(ProjectCommandsTest, ClosingWithoutEditsOrWithNothingLoadedAsksNothing)
{
    OpenProject();
    CloseFrame();
    EXPECT_TRUE(orva::PathExists(folder / "river.orva"));
    EXPECT_TRUE(seams.messageBox.Calls().empty());

    orva::RemoveFile(folder / "river.orva");
    OpenFrame();
    view->Global().m_projectKey = orva::Widen(folder / "river");
    view->m_editRecordCount = 2;
    CloseFrame();
    EXPECT_FALSE(orva::PathExists(folder / "river.orva"));
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

TEST_F(ProjectCommandsTest, SaveIsEnabledOnlyWithSomethingLoaded)
{
    EXPECT_FALSE(UserCanChoose(57603));
    OpenProject();
    Command(57603);
    EXPECT_TRUE(orva::PathExists(folder / "river.orva"));
    // Ctrl+S says what it wrote.
    EXPECT_EQ(seams.statusBar.GetPaneText(0), L"Project file written: " + orva::Widen(folder / "river.orva"));
}

// A project named so long that its project file cannot be named: Save says so with the
// file and the system's reason, and the status bar does not call it written.
TEST_F(ProjectCommandsTest, SaveOfAProjectFileNoFolderCanNameIsToldWithTheReason)
{
    OpenProject();
    const std::string name(254, 'r');
    view->Global().m_projectKey = view->m_projectPath = orva::Widen(folder / name);
    view->m_projectName = orva::Widen(name);
    seams.statusBar.SetPaneText(0, L"Ready");
    Command(57603);
    const std::wstring path = orva::Widen(folder / (name + ".orva"));
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text, L"The project file could not be written.\n" + path + L": File name too long");
    EXPECT_EQ(seams.statusBar.GetPaneText(0).find(L"written"), std::wstring::npos) << orva::Narrow(seams.statusBar.GetPaneText(0));
}

TEST_F(ProjectCommandsTest, NewAsksFirstAndOffersUnsavedEdits)
{
    // Nothing loaded and no project created: no question, the dialog at once.
    seams.fileChooser.QueueCancel();
    Command(57600);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    ASSERT_EQ(seams.fileChooser.Requests().size(), 1u);
    const orva::FileChooserRequest& request = seams.fileChooser.Requests()[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.caption, L"Create New Project");
    EXPECT_EQ(request.filter, L"ORVA Project Files (*.orva)|*.orva||");

    OpenProject();
    view->m_editRecordCount = 1;
    view->m_undoIndex = 1;
    seams.messageBox.QueueAnswer(orva::kAnswerNo);
    Command(57600);
    ASSERT_EQ(seams.messageBox.Calls().size(), 1u);
    EXPECT_EQ(seams.messageBox.Calls()[0].text,
              L"Do you want to create a new project ?\n The current project will be closed.");
    EXPECT_EQ(view->Global().m_geometryLoaded, 1);

    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    seams.messageBox.QueueAnswer(orva::kAnswerNo);
    orva::MakeDirectories(folder / "next");
    seams.fileChooser.QueueResult({orva::Widen(folder / "next/lake.orva")});
    Command(57600);
    EXPECT_EQ(Questions(kEditQuestion), 1);
    // The project left keeps its project file; the new one has none until a geometry is saved.
    EXPECT_TRUE(orva::PathExists(folder / "river.orva"));
    EXPECT_EQ(view->Global().m_projectKey, orva::Widen(folder / "next/lake"));
    EXPECT_EQ(view->m_projectName, L"lake");
    EXPECT_EQ(view->Global().m_projectCreated, 1);
    EXPECT_EQ(view->Global().m_geometryLoaded, 0);
    EXPECT_FALSE(orva::PathExists(folder / "next/lake.orva"));
    EXPECT_EQ(view->m_current2dPlane, nullptr);
}

TEST_F(ProjectCommandsTest, ADeclinedSaveOfEditsIsNeverAskedAgain)
{
    // Edits of a mesh-size change, declined when New closes the project; New then cancelled.
    OpenProject();
    view->m_editRecordCount = 2;
    view->m_undoIndex = 2;
    view->m_editsPending = 1;
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    seams.messageBox.QueueAnswer(orva::kAnswerNo);
    seams.fileChooser.QueueCancel();
    Command(57600);
    EXPECT_EQ(Questions(kEditQuestion), 1);
    EXPECT_EQ(view->m_editRecordCount, 0);
    EXPECT_EQ(view->m_undoIndex, 0);
    EXPECT_EQ(view->m_editsPending, 0);
    for (int id : {32897, 32898, 32899})  // Undo and the two saves of edits
        EXPECT_FALSE(UserCanChoose(id)) << id;

    // Open closes the empty project without a word about the old edits.
    orva::MakeDirectories(folder / "lake");
    folder.WriteFile("lake/lake.orva", "<ORVA_GUI_Project><Project_lake><FILES>");
    seams.fileChooser.QueueResult({orva::Widen(folder / "lake/lake.orva")});
    Command(33011);
    EXPECT_EQ(Questions(kEditQuestion), 1);
    EXPECT_EQ(view->Global().m_projectKey, orva::Widen(folder / "lake/lake"));
}

TEST_F(ProjectCommandsTest, OpenCancelledChangesNothing)
{
    OpenProject();
    seams.fileChooser.QueueCancel();
    Command(33011);
    ASSERT_EQ(seams.fileChooser.Requests().size(), 1u);
    EXPECT_EQ(seams.fileChooser.Requests()[0].caption, L"Open a ORVA Project");
    EXPECT_EQ(seams.fileChooser.Requests()[0].filter, L"ORVA Project File (*.orva)|*.orva||");
    EXPECT_EQ(view->Global().m_geometryLoaded, 1);
    EXPECT_FALSE(orva::PathExists(folder / "river.orva"));
}

TEST_F(ProjectCommandsTest, OpenOfABrokenProjectFileFallsBackToItsGeometry)
{
    OpenProject();
    orva::MakeDirectories(folder / "lake");
    folder.WriteFile("lake/lake.orva", "<ORVA_GUI_Project><Project_lake><FILES>");
    seams.fileChooser.QueueResult({orva::Widen(folder / "lake/lake.orva")});
    Command(33011);
    CGlobalData& g = view->Global();
    EXPECT_TRUE(orva::PathExists(folder / "river.orva"));  // the project left
    EXPECT_EQ(g.m_projectKey, orva::Widen(folder / "lake/lake"));
    EXPECT_EQ(view->m_projectPath, g.m_projectKey);
    EXPECT_EQ(view->m_documentTitle, g.m_projectKey);
    EXPECT_EQ(view->m_projectName, L"lake");
    EXPECT_EQ(g.m_requestPath, view->m_meshFilePath);
    EXPECT_EQ(folder.ReadFile("lake/lake.orva"), "<ORVA_GUI_Project><Project_lake><FILES>");
}

TEST_F(ProjectCommandsTest, ReadBackRestoresTheSettingsOnScreen)
{
    OpenProject();
    view->m_renderer->Legend()->SetPosition(300, 40);
    Command(57603);
    plane->m_contourCount = 5;
    plane->m_headLength = 0.1;
    view->m_renderer->Legend()->SetHeight(10);
    // The project has no geometry file: its check fails and the read goes on.
    EXPECT_TRUE(view->ReadProjectFile(orva::Widen(folder / "river.orva")));
    EXPECT_EQ(Questions(L"Loading Mesh Geo File Failed!"), 1);
    CGLStructuredMeshPlane* restored = view->m_renderer->GetFirstPlaneSet()->GetFirstPlane();
    EXPECT_EQ(restored->m_contourCount, 21);
    EXPECT_DOUBLE_EQ(restored->m_headLength, 0.35);
    EXPECT_DOUBLE_EQ(view->m_renderer->Legend()->m_height, 222);
    EXPECT_DOUBLE_EQ(view->m_renderer->Legend()->m_x, 300);
    EXPECT_EQ(view->m_renderer->Legend()->m_levelCount, 21);
    EXPECT_DOUBLE_EQ(view->m_planeDefaults.b, 0.35);
}

TEST_F(ProjectCommandsTest, ThreeDimensionalKindSavesThePlaneOnScreen)
{
    OpenProject();
    CGlobalData& g = view->Global();
    g.m_modelKind = 6;
    CGLPlaneSet* slices = view->m_renderer->AddPlaneSet(L"Plane_JK", 1);
    for (int k = 0; k < 4; ++k) {
        CGLStructuredMeshPlane* slice = slices->AddPlane(L"JK_" + std::to_wstring(k), k);
        slice->m_contourCount = 100 + k;
        view->m_planeJK.push_back(slice);
    }
    view->m_planeOrientation = 1;
    view->m_planePositionJK = 3;
    // The slider on a layer without a plane of its own: the sliding plane is on screen, not
    // the plane listed at the slider's number.
    view->m_slidingPlaneJK = view->m_planeJK[0];
    EXPECT_EQ(view->WriteProjectFile(orva::Widen(folder / "river.orva")), 1);
    EXPECT_EQ(SavedContent().display.plane.contourCount, 100);
    view->m_slidingPlaneJK = nullptr;

    // Without a plane on screen the file is written all the same, with the first plane's
    // settings, and Save says nothing.
    orva::RemoveFile(folder / "river.orva");
    view->m_planePositionJK = 9;
    EXPECT_EQ(view->WriteProjectFile(orva::Widen(folder / "river.orva")), 1);
    EXPECT_EQ(SavedContent().display.plane.contourCount,
              view->m_renderer->GetFirstPlaneSet()->GetFirstPlane()->m_contourCount);
    EXPECT_EQ(SavedContent().modelKind, 6);
    orva::RemoveFile(folder / "river.orva");
    view->m_planePositionJK = 9;
    Command(57603);
    ASSERT_TRUE(orva::PathExists(folder / "river.orva"));
    EXPECT_EQ(SavedContent().modelKind, 6);
    EXPECT_TRUE(seams.messageBox.Calls().empty());
    // Position 0 keeps the first plane of the first plane set.
    view->m_planePositionJK = 0;
    EXPECT_EQ(view->WriteProjectFile(orva::Widen(folder / "river.orva")), 1);
    EXPECT_EQ(SavedContent().display.plane.contourCount,
              view->m_renderer->GetFirstPlaneSet()->GetFirstPlane()->m_contourCount);
}
