// Reads a fuzzed project file against a view that loads nothing; the seed is the project
// file the project's writer makes for a case with a geometry, runs and display settings.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "project/project_reader.h"
#include "project/project_writer.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Feeds project text to ReadProjectFile through a host whose callbacks open no files and show
// nothing, so a run exercises the parsing and what it stores in the view and the global data.
// Setup builds a small project folder, lets WriteProjectFile describe it and takes that text as
// the seed. Each run writes its input into the same folder, so the geometry and point paths kept
// from the seed still name existing files.
class QuietHost : public IProjectReaderHost {
public:
    int CheckGeometryFile(const std::wstring&) override { return 1; }
    void LoadDataFile(int, const std::wstring&, int) override {}
    // A fixed count for every history, so frame numbers in the text meet the same limit in each
    // run though no history is opened.
    int HistoryFrameCount(int) override { return 3; }
    void OpenHistoryPlayer(int, int) override {}
    void SetRotation(double, double, double) override {}
    void LoadScatterPoints(const std::wstring&) override {}
    void ImportScatterPoints() override {}
    void LoadBackgroundImage(const std::wstring&) override {}
    void ImportBitmapImage() override {}
    // The array is an output, so it is filled here rather than leaving the reader with whatever it
    // held before.
    void AddShapeLayer(const std::wstring&, int, std::array<int, 3>& projections) override { projections = {0, 0, 0}; }
    void RefreshProjectTree() override {}
    void ApplyDisplaySettings(const ProjectFileContent&) override {}
    void ShowRestoredVariable(const ProjectFileContent&) override {}
};

std::wstring W(const std::string& name) { return orva::Widen(orva::fuzz::InFolder(name)); }

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Made first because the files below are written into it; the nested path also creates proj,
    // where the points and project files go.
    orva::MakeDirectories(orva::fuzz::InFolder("proj/river_Case-1"));
    orva::fuzz::WriteFile(orva::fuzz::InFolder("proj/river_Case-1/river.geo"), "2\t2\n");
    orva::fuzz::WriteFile(orva::fuzz::InFolder("proj/points.mesh_xyz"), "1\n0 0 1\n");
    CGlobalDataOwner global;
    global->m_projectKey = W("proj/river");
    global->m_caseName = L"Case-1";
    global->m_scalarVariable = L"Water Depth";
    ProjectViewValues view;
    view.projectName = L"river";
    view.projectPath = W("proj/river");
    view.meshFilePath = W("proj/river_Case-1/river.geo");
    view.flowFilePath = W("proj/river_Case-1/river_Run-1(1).flw");
    view.scatterPointsPath = W("proj/points.mesh_xyz");
    view.caseCount = 1;
    ProjectDisplaySettings display;
    display.view2D = 0;
    ProjectScene scene;
    scene.rotationX = -60;
    // The scene holds only the address, so display has to outlive the WriteProjectFile call.
    scene.display = &display;
    ProjectViewMembers members = view.Members();
    if (WriteProjectFile(W("proj/river.orva"), members, global.Get(), scene) != 1)
        std::abort();
    orva::fuzz::WriteSeed(*argc, *argv, orva::fuzz::ReadFile(orva::fuzz::InFolder("proj/river.orva")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = orva::fuzz::InFolder("proj/fuzzed.orva");
    orva::fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    // New global data and view for each input, so a failure depends on that input and not on
    // values left by an earlier one.
    CGlobalDataOwner global;
    ProjectViewValues view;
    ProjectViewMembers members = view.Members();
    QuietHost host;
    ReadProjectFile(orva::Widen(path), members, global.Get(), host);
    return 0;
}
