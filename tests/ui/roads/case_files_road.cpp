// The road of a user's case folders, on a copy of the example through the real frame: a
// mesh-size edit left pending while a parameter sheet and a boundary string are asked for,
// the edits saved to the current case and, at New, to a new case; a project reopened,
// Case > New and Clone, a node-string edit in another case than the one that holds the
// last string file read, two local meshes through a reload, and a Save in the 3D kind with
// the plane slider on a layer without a plane of its own. After every step each case
// folder is read with the program's own readers, and all its files agree on the mesh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <wx/slider.h>

#include "boundary/boundary_condition_file.h"
#include "boundary/boundary_sheet_request.h"
#include "boundary/point_discharge_file.h"
#include "boundary/structure_files.h"
#include "boundary/subdomain_file.h"
#include "datastore/case_side_support.h"
#include "datastore/geo_mesh_reader.h"
#include "datastore/node_string.h"
#include "datastore/run_table.h"
#include "datastore/structured_mesh.h"
#include "platform/dialog_seam.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/text_reader.h"
#include "playback/result_chooser_model.h"
#include "project/case_management.h"
#include "render/highlight_points.h"
#include "results_sediment/bed_file_check.h"
#include "shell/bar_controls.h"
#include "tests/ui/roads/road_files.h"
#include "tests/ui/roads/road_view.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAddILine = 32888, kDeleteJLine = 32887, kSedimentParameters = 32910, kAddNodeString = 32904,
              kDeleteNodeString = 32907, kSaveProject = 57603, kNewProject = 57600, kOpenProject = 33011,
              kCaseNew = 32973, kCaseClone = 32971, kCaseLoad = 32975, kAddLocalMesh = 33139,
              kAddMonitorPoint = 32913, kAddSandbag = 33094, kDeleteSandbag = 33095, kSelectSandbag = 33096,
              kSaveChangesToCurrentRun = 32898;
const std::wstring kSaveCaption = L"ORVA-GUI-Save Changes";

std::string ReadAll(const std::string& path)
{
    // The result of the read is dropped, so a caller that must tell a missing file from an empty
    // one has to look at the path itself, as present() does below.
    std::string text;
    orva::ReadWholeFile(path, text);
    return text;
}

// What of the case folder disagrees with its mesh file, read by the program's readers:
// empty when every file fits the mesh.
std::vector<std::string> Disagreements(const std::string& caseFolder, const std::string& stem)
{
    // Faults are gathered so that one bad file does not hide the next. Only an unreadable mesh
    // returns at once, because every later check needs its ni and nj.
    std::vector<std::string> faults;
    const std::string base = caseFolder + "/" + stem;
    GeoMeshFile mesh;
    std::wstring error;
    if (!ReadGeoMeshFile(base + ".geo", mesh, error))
        return {"the mesh file does not read: " + orva::Narrow(error)};
    // The active nodes as the load leaves them: inactive neighbours of active interior
    // nodes are boundary nodes.
    CWHStructuredMesh loaded;
    // Setup is given a copy of the nodes: ImplyElements works on that copy, and mesh.nodes stays
    // as read for the comparison with the local meshes further down.
    loaded.Setup(L"road", 0, mesh.ni, mesh.nj, std::vector<CWHMeshNode>(mesh.nodes));
    loaded.ImplyElements();
    const std::vector<int> active = ActiveNodeIndices(loaded, mesh.ni, mesh.nj);
    // The last two numbers are the nodes and the cells of the mesh: 4 x 3 lines give 12 nodes and
    // 6 cells.
    const boundary::MeshLimits limits{mesh.ni, mesh.nj, mesh.ni * mesh.nj, (mesh.ni - 1) * (mesh.nj - 1)};
    // Fills `text` as a side effect and is true only for a regular file with something other than
    // white space in it, so an absent or blank file is no fault. Each call overwrites `text`; the
    // && chains below therefore call it before the parser that reads the text.
    auto present = [&](const char* ending, std::string& text) {
        text = ReadAll(base + ending);
        return orva::IsRegularFile(base + ending) && text.find_first_not_of(" \t\r\n") != std::string::npos;
    };
    std::string text;
    if (present(".bed", text) && !CheckBedFile(orva::Widen(base + ".bed"), active, error))
        faults.push_back(".bed: " + orva::Narrow(error));
    std::vector<boundary::BoundaryRecord> records;
    if (present(".nsg", text) && !boundary::ParseBoundaryConditionFile(text, limits, records, error))
        faults.push_back(".nsg: " + orva::Narrow(error));
    // The four parsers have the same signature, so one loop serves them all. A parser can return
    // true and still have skipped records; a skipped record counts as a fault too.
    const std::pair<const char*, bool (*)(std::string_view, const boundary::MeshLimits&, boundary::StructureParse&)>
        structures[] = {{".ldk", boundary::ParseOneLineDikeFile},
                        {".levee", boundary::ParseLeveeBreachFile},
                        {".weir", boundary::ParseWeirFile},
                        {".culvt", boundary::ParseCulvertFile}};
    for (const auto& [ending, parse] : structures) {
        boundary::StructureParse parsed;
        if (present(ending, text) && (!parse(text, limits, parsed) || parsed.skipped > 0))
            faults.push_back(std::string(ending) + ": " + orva::Narrow(parsed.error));
    }
    boundary::DischargeParse discharges;
    if (present(".pdis", text) &&
        (!boundary::ParsePointDischargeFile(text, limits, discharges) || discharges.skipped > 0))
        faults.push_back(".pdis: " + orva::Narrow(discharges.error));
    // Stays empty when the case has no subdomain file, and the loop over the windows then does
    // nothing.
    std::vector<boundary::SubdomainWindow> windows;
    if (present(".subdomain", text) && !boundary::ParseSubdomainFile(text, mesh.ni, mesh.nj, windows, error))
        faults.push_back(".subdomain: " + orva::Narrow(error));
    // Each window's unrefined mesh is the case mesh's nodes in the window.
    for (std::size_t k = 0; k < windows.size(); ++k) {
        const boundary::SubdomainWindow& w = windows[k];
        // The files count windows from one: the window at k = 0 is checked against LocalMesh_1.
        const std::string name = stem + ".LocalMesh_" + std::to_string(k + 1) + ".geo";
        GeoMeshFile local;
        if (!ReadGeoMeshFile(caseFolder + "/" + name, local, error)) {
            faults.push_back(name + ": " + orva::Narrow(error));
            continue;
        }
        // Nodes are stored row by row along I, with zero-based indices: in a mesh with ni = 21,
        // the corner (12, 40) is node 12 + 40 * 21 = 852.
        const CWHMeshNode& corner = mesh.nodes[static_cast<std::size_t>(w.i1 + w.j1 * mesh.ni)];
        // Both corners belong to the window, hence the + 1: 12 to 17 by 40 to 60 is 6 x 21 nodes.
        // The empty test has to come before nodes[0] is read. Only the first node's coordinates
        // are compared, and exactly, which shows a window left behind when a line was added before
        // it.
        if (local.ni != w.i2 - w.i1 + 1 || local.nj != w.j2 - w.j1 + 1 || local.nodes.empty() ||
            local.nodes[0].m_x != corner.m_x || local.nodes[0].m_y != corner.m_y)
            faults.push_back(name + ": not the case mesh in window " + std::to_string(k + 1));
    }
    // The selected points are node indices of the mesh.
    if (present(".sel", text)) {
        // The file is a count followed by that many node indices. The loop ends at the first index
        // that is missing or not in 0 to ni * nj - 1, so a list shorter than its count is a fault
        // as well. The product is taken in long long.
        orva::TokenScanner scan(text);
        long long count = 0, node = 0;
        bool inside = scan.ReadInt64(count);
        for (long long k = 0; inside && k < count; ++k)
            inside = scan.ReadInt64(node) && node >= 0 && node < static_cast<long long>(mesh.ni) * mesh.nj;
        if (!inside)
            faults.push_back(".sel: a node outside the mesh");
    }
    // The case's run table names the mesh's size.
    if (CRMRunSet table; present(".cif", text) && table.ReadCaseInfo(orva::Widen(base + ".cif")) == 1 &&
                         (table.m_imax != mesh.ni || table.m_jmax != mesh.nj))
        faults.push_back(".cif: " + std::to_string(table.m_imax) + " x " + std::to_string(table.m_jmax));
    // The view's reader keeps only the monitor points that lie in the mesh.
    int listed = 0;
    // The first number of the file is the count it claims. Load drops the points beyond the mesh,
    // so the difference is the number outside: 2 listed and 1 kept gives one fault of 1 point.
    if (present(".mon", text) && orva::TokenScanner(text).ReadInt(listed)) {
        CGLHighPointSet points;
        points.Load(orva::Widen(base + ".mon"), mesh.ni, mesh.nj);
        if (points.m_count != listed)
            faults.push_back(".mon: " + std::to_string(listed - points.m_count) + " points outside the mesh");
    }
    return faults;
}

using orva::test::ChangedFiles;
using orva::test::HashFilesUnder;

class CaseFilesRoad : public RoadViewTest {
protected:
    std::string Project() const { return folder / "river_reach"; }
    std::string CaseFolderOf(int n) const { return Project() + "/river_reach_Case-" + std::to_string(n); }
    // Reads the size from the case's file, not from the view, so it tells whether an edit has been
    // saved. An unreadable mesh gives -1, which no expected size equals, so the comparison fails.
    int MeshJ(int n) const
    {
        GeoMeshFile mesh;
        std::wstring error;
        return ReadGeoMeshFile(CaseFolderOf(n) + "/river_reach.geo", mesh, error) ? mesh.nj : -1;
    }
    int MeshI(int n) const
    {
        GeoMeshFile mesh;
        std::wstring error;
        return ReadGeoMeshFile(CaseFolderOf(n) + "/river_reach.geo", mesh, error) ? mesh.ni : -1;
    }
    // Every case folder of the project agrees with its mesh.
    void ExpectCasesAgree()
    {
        // Case-1 is looked at even if its folder is missing; after it the loop ends at the first
        // number without a folder, so cases beyond a gap in the numbering are not reached.
        for (int n = 1; fs::is_directory(CaseFolderOf(n)) || n <= 1; ++n) {
            // A case folder that has no mesh yet has nothing to agree with and is passed over.
            if (!fs::exists(CaseFolderOf(n) + "/river_reach.geo"))
                continue;
            const std::vector<std::string> faults = Disagreements(CaseFolderOf(n), "river_reach");
            EXPECT_TRUE(faults.empty()) << "Case-" << n << ": " << (faults.empty() ? "" : faults.front());
        }
    }
    // Going back to pan at the end leaves the line tool; otherwise the next click in a step could
    // add or delete another line.
    void LineTool(int command, int i, int j)
    {
        Command(command);
        Click(i, j);
        Command(kPan);
    }
    // Counts the messages recorded since the last Clear, so it must be called before the step
    // clears them.
    int Questions(const std::wstring& caption) const
    {
        int n = 0;
        for (const auto& call : seams.messageBox.Calls())
            n += call.caption == caption;
        return n;
    }
};

}

TEST_F(CaseFilesRoad, EveryCaseFolderAgreesWithItsMeshAlongTheWay)
{
    // The sizes of the example as opened, never updated. Later expectations are offsets from them:
    // J - 1 after the deleted line, I + 1 after the added one.
    const int I = Mesh().GetI(), J = Mesh().GetJ();
    Step("the example opened", [&] { ExpectCasesAgree(); });
    Step("boundary lines at both ends", [&] { MarkTheEndsAsBoundary(); });
    Step("two monitor points, one beyond the J line to be deleted", [&] {
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // the boundary lines saved first
        Command(kAddMonitorPoint);
        Click(6, 5);
        Click(4, J - 2);
        Command(kPan);
        // The file holds one-based nodes, here with the second click first: (4, J - 2) is written
        // as 5, J - 1 and (6, 5) as 7, 6.
        EXPECT_EQ(ReadAll(CaseFolderOf(1) + "/river_reach.mon"),
                  "2\r\n5\t" + std::to_string(J - 1) + "\r\n7\t6\r\n");
    });
    Step("a bag type made in the Sand Bag Inventory: the sandbag tools are offered", [&] { MakeABagType(); });
    Step("a J line deleted and left unsaved: no file of the case changes", [&] {
        const auto before = HashFilesUnder(CaseFolderOf(1));
        // The line in the middle lies below the monitor point at J - 2, which must therefore move
        // by one when the edit is saved.
        LineTool(kDeleteJLine, I / 2, J / 2);
        ASSERT_EQ(Mesh().GetJ(), J - 1);
        ASSERT_EQ(view->m_editsPending, 1);
        EXPECT_EQ(ChangedFiles(before, HashFilesUnder(CaseFolderOf(1))), std::vector<std::string>{});
        ExpectCasesAgree();
        seams.messageBox.Clear();
    });
    Step("Set Sediment Parameters, the sandbag tools and Load Local Mesh ask first; Cancel writes nothing", [&] {
        const auto before = HashFilesUnder(CaseFolderOf(1));
        const int mode = view->m_interactionMode;
        for (int command : {kSedimentParameters, kAddSandbag, kDeleteSandbag, kSelectSandbag, kLoadLocalMesh}) {
            seams.messageBox.QueueAnswer(orva::kAnswerCancel);
            Command(command);
            // Exactly one question for each command: Cancel has to end it there, with no second
            // prompt. The command number in the output tells which one failed.
            ASSERT_EQ(seams.messageBox.Calls().size(), 1u) << command;
            EXPECT_EQ(seams.messageBox.Calls()[0].buttons, orva::MessageButtons::YesNoCancelDefaultCancel) << command;
            // An unchanged mode shows that the cancelled command did not leave its tool active.
            EXPECT_EQ(view->m_interactionMode, mode) << command;
            EXPECT_EQ(ChangedFiles(before, HashFilesUnder(CaseFolderOf(1))), std::vector<std::string>{}) << command;
            seams.messageBox.Clear();
        }
        ExpectCasesAgree();
    });
    Step("a boundary string asks first; the edits go to the current run", [&] {
        for (int k = 0; k < 3; ++k)
            seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Command(kAddNodeString);
        EXPECT_EQ(MeshJ(1), J - 1) << "the edited mesh is on disk";
        EXPECT_EQ(view->m_editsPending, 0);
        // The point beyond the deleted line followed it, from J - 1 to J - 2; the one at 7, 6 lies
        // before the line and keeps its place.
        EXPECT_EQ(ReadAll(CaseFolderOf(1) + "/river_reach.mon"),
                  "2\r\n5\t" + std::to_string(J - 2) + "\r\n7\t6\r\n");
        seams.messageBox.Clear();
        AddInlet(3, 0, 17, 0);
        ASSERT_EQ(view->CaseManager()->m_boundaryStrings->GetStringCount(), 1);
        ExpectCasesAgree();
    });
    Step("an I line, then New: No to the deletion, Yes to a new case, the new project cancelled", [&] {
        LineTool(kAddILine, I / 2, J / 2);
        ASSERT_EQ(Mesh().GetI(), I + 1);
        seams.messageBox.Clear();
        // The order of the answers matters: the No is for the deletion and the Yes after it for
        // the new case.
        for (int answer : {orva::kAnswerYes, orva::kAnswerNo, orva::kAnswerYes, orva::kAnswerYes})
            seams.messageBox.QueueAnswer(answer);
        seams.fileChooser.QueueCancel();
        Command(kNewProject);
        // Without this flag the check of the buttons inside the loop would pass unnoticed if the
        // question never came.
        bool newCaseAsked = false;
        for (const auto& call : seams.messageBox.Calls())
            if (call.text == L"Do you want to save the changes to a new case, Case-2 ?") {
                newCaseAsked = true;
                EXPECT_EQ(call.buttons, orva::MessageButtons::YesNoCancelDefaultNo);
            }
        EXPECT_TRUE(newCaseAsked);
        EXPECT_EQ(MeshI(2), I + 1);
        EXPECT_EQ(MeshI(1), I);
        EXPECT_EQ(view->m_editRecordCount, 0);
        ExpectCasesAgree();
        seams.messageBox.Clear();
    });
    Step("the project opened again: nothing is asked about the old edits", [&] {
        seams.fileChooser.QueueResult({orva::Widen(Project() + "/river_reach.orva")});
        Command(kOpenProject);
        EXPECT_EQ(Questions(kSaveCaption), 0);
        ASSERT_EQ(view->Global().m_geometryLoaded, 1);
        ASSERT_EQ(view->Global().m_caseName, L"Case-1");
        // Case-1 comes back with the deleted J line, which was saved to it before the boundary
        // string.
        EXPECT_EQ(Mesh().GetJ(), J - 1);
        seams.messageBox.Clear();
    });
    Step("Case > New starts from the current case's mesh", [&] {
        PickCase(1);
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Command(kCaseNew);
        // Cases 1 and 2 exist, so the new one is Case-3. Its mesh must equal Case-1's byte for
        // byte, not just in size.
        EXPECT_EQ(ReadAll(CaseFolderOf(3) + "/river_reach.geo"), ReadAll(CaseFolderOf(1) + "/river_reach.geo"));
        ExpectCasesAgree();
        seams.messageBox.Clear();
    });
    Step("Case-2 cloned", [&] {
        PickCase(2);
        for (int k = 0; k < 3; ++k)
            seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Command(kCaseClone);
        const auto source = HashFilesUnder(CaseFolderOf(2)), clone = HashFilesUnder(CaseFolderOf(4));
        // Every file of the clone's list, the histories with the Yes answers.
        for (const auto& [name, hash] : source) {
            if (case_files::CloneRuleFor(name, "river_reach") != case_files::CloneRule::Skip) {
                EXPECT_EQ(clone.count(name), 1u) << name;
            }
        }
        // The clone runs as it stands: the inputs compiled from its strings and the files the
        // models read beside the mesh come along as they are.
        int compiled = 0;
        for (const char* name : {"river_reach.bnd", "river_reach.hyd", "river_reach.rat", "river_reach.bank_line",
                                 "river_reach_IBW.DAT"}) {
            // A file the source does not have is no fault of the clone; the count below keeps the
            // loop from passing with nothing compared.
            if (!source.count(name))
                continue;
            ++compiled;
            // count() is asked first because at() throws for a missing name; a file the clone
            // lacks is compared as 0 and reported by name.
            EXPECT_EQ(clone.count(name) ? clone.at(name) : 0u, source.at(name)) << name;
        }
        EXPECT_GE(compiled, 3) << "the source case was compiled";
        ExpectCasesAgree();
        seams.messageBox.Clear();
    });
    Step("Case-2 loaded and its inlet deleted: Case-1 stays as it is", [&] {
        PickCase(2);
        Command(kCaseLoad);
        ASSERT_EQ(view->Global().m_caseName, L"Case-2");
        ASSERT_EQ(view->CaseManager()->m_boundaryStrings->GetStringCount(), 1);
        // Hashed after Case-2 is loaded, so that any difference found later comes from the
        // deletion and not from the load.
        const auto first = HashFilesUnder(CaseFolderOf(1));
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // delete it
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // write the file of no string
        Command(kDeleteNodeString);
        Click(10, 0);
        Command(kPan);
        EXPECT_EQ(view->CaseManager()->m_boundaryStrings->GetStringCount(), 0);
        EXPECT_EQ(ChangedFiles(first, HashFilesUnder(CaseFolderOf(1))), std::vector<std::string>{});
        ExpectCasesAgree();
        seams.messageBox.Clear();
    });
    Step("two local meshes, the case loaded again, the first deleted", [&] {
        Command(kAddLocalMesh);
        Click(3, 10);
        Click(8, 20);
        // Marks the first window's folder, to see below whose folder survives. The stream makes no
        // folders, so the window must already be complete; being a temporary, it is closed at the
        // end of the statement.
        std::ofstream(CaseFolderOf(2) + "/river_reach.LocalMesh_1_Case-1/marker") << "A";
        // The tool is still active, so two more clicks make the second window without the command
        // being given again.
        Click(12, 40);
        Click(17, 60);
        // Loading again makes the deletion work on windows read from the files, not on those left
        // in memory by the clicks.
        PickCase(2);
        Command(kCaseLoad);
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        // (5, 15) is inside the first window, 3 to 8 by 10 to 20, and outside the second.
        view->DeleteLocalMeshWindowAt(5, 15);
        Command(kPan);
        // One window is left, with one-based corners: (12, 40) and (17, 60) are written as 13, 41
        // and 18, 61.
        EXPECT_EQ(ReadAll(CaseFolderOf(2) + "/river_reach.subdomain"), "1\n13\t41\t18\t61\n");
        EXPECT_FALSE(fs::exists(CaseFolderOf(2) + "/river_reach.LocalMesh_2_Case-1"));
        EXPECT_FALSE(fs::exists(CaseFolderOf(2) + "/river_reach.LocalMesh_1_Case-1/marker"))
            << "the kept window has its own folder, not the deleted one's";
        ExpectCasesAgree();
        seams.messageBox.Clear();
    });
    Step("the window refined, an I line before it saved into the case: the windows follow", [&] {
        // No second instance to open the local case: the program says so after writing it.
        const std::string install = folder / "no-install";
        ASSERT_TRUE(orva::MakeDirectories(install));
        // Points the program's install folder at an empty directory. The variable holds for the
        // whole process, so it is unset right after the call, before later steps can see it.
        setenv(orva::SettingsStore::kInstallFolderEnvironment, (install + "/orva2d").c_str(), 1);
        LoadLocalMesh(1, 2, 3);
        unsetenv(orva::SettingsStore::kInstallFolderEnvironment);
        const std::string local =
            CaseFolderOf(2) + "/river_reach.LocalMesh_1_Case-1/river_reach.LocalMesh_1.subdomain";
        // The factors 2 and 3 given to LoadLocalMesh stand on the last line, after the window's
        // corners.
        ASSERT_EQ(ReadAll(local), "-1\n13\t41\t18\t61\n2\t3\n");
        seams.messageBox.Clear();
        // Taken afresh, because the loaded Case-2 is already wider than the example.
        const int caseI = Mesh().GetI();
        // Column 5 lies before the window, so both its corners move by one, 13 to 14 and 18 to 19,
        // while the J values 41 and 61 stay.
        LineTool(kAddILine, 5, 30);
        ASSERT_EQ(Mesh().GetI(), caseI + 1);
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // the results go
        Command(kSaveChangesToCurrentRun);
        ASSERT_EQ(MeshI(2), caseI + 1);
        EXPECT_EQ(ReadAll(CaseFolderOf(2) + "/river_reach.subdomain"), "1\n14\t41\t19\t61\n");
        EXPECT_EQ(ReadAll(local), "-1\n14\t41\t19\t61\n2\t3\n") << "the factors stay";
        ExpectCasesAgree();
        seams.messageBox.Clear();
    });
    Step("3D, the slider on a layer without a plane, Save writes the project file", [&] {
        MakeThreeDimensional();
        MovePlaneSlider(2);
        // With the old project file gone, finding one afterwards proves that this Save wrote it.
        fs::remove(Project() + "/river_reach.orva");
        seams.messageBox.Clear();
        Command(kSaveProject);
        EXPECT_TRUE(fs::exists(Project() + "/river_reach.orva"));
        EXPECT_TRUE(seams.messageBox.Calls().empty());
        ExpectCasesAgree();
    });
}
