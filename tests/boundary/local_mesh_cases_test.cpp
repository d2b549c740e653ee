// 3D sub-domain windows: the ".subdomain" reader with its checks, the window geometry and
// case folders (the parent's parameters copied when a local case is made), a window
// appended at the tail and the renumbering when a window is removed.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "datastore/structured_mesh.h"
#include "platform/paths.h"
#include "tests/boundary/boundary_case_fixture.h"
#include "tests/support/folder_hashes.h"

namespace {

// The list file of all windows: their count, then one line of four corner indices for each window.
std::wstring SubdomainPath(const BoundaryCase& b)
{
    return b.WideCaseFile(".subdomain");
}

// The set is looked up anew on each call, so a test sees the current one after a read. The result
// is dereferenced unchecked: the set must exist in the case.
CWHBndNodeStringSet& Windows(BoundaryCase& b)
{
    return *b.DataSet().GetNodeStringSet(L"3D_MESH");
}

// AddString puts the window at the head, where it becomes number 1 and moves the others up by one.
// Tests with several windows therefore add them in reverse order. The indices here count from 0,
// those in the file from 1.
void AddWindow(BoundaryCase& b, int i1, int j1, int i2, int j2)
{
    CWHBndNodeString* s = Windows(b).AddString();
    s->SetIndexRange(i1, j1, i2, j2);
    s->SetKind(-333);
}

// As the window tool adds one: at the tail.
void AppendWindow(BoundaryCase& b, int i1, int j1, int i2, int j2)
{
    // At the tail the new window takes the next free number, and the windows before it keep
    // theirs.
    CWHBndNodeString* s = Windows(b).AppendString();
    s->SetIndexRange(i1, j1, i2, j2);
    s->SetKind(-333);
}

}

TEST(LocalMeshCases, ReadRebuildsTheWindowSetInTheFilesOrder)
{
    BoundaryCase b;
    // A window that the read has to replace: three strings are expected afterwards, not four.
    AddWindow(b, 0, 0, 2, 2);
    b.Write(".subdomain", "3\n2\t2\t4\t5\n6\t6\t8\t10\n1\t7\t4\t10\n");
    b.manager.ReadSubdomainFile(SubdomainPath(b));
    EXPECT_TRUE(b.seams.messageBox.Calls().empty());
    CWHBndNodeStringSet& set = Windows(b);
    EXPECT_EQ(set.GetId(), 7);
    // The manager's own pointer must lead to the rebuilt set, or its later work would use other
    // windows than the ones shown.
    EXPECT_EQ(b.manager.m_subdomainStrings, &set);
    ASSERT_EQ(set.GetStringCount(), 3);
    // Window k of the file is the k-th from the head: its files are numbered k.
    const std::array<std::array<int, 4>, 3> corners{{{1, 1, 3, 4}, {5, 5, 7, 9}, {0, 6, 3, 9}}};
    std::size_t k = 0;
    for (const auto& s : set.GetStrings()) {
        EXPECT_EQ(s->m_kind, -333);
        EXPECT_EQ((std::array<int, 4>{s->m_i1, s->m_j1, s->m_i2, s->m_j2}), corners[k]) << k;
        ++k;
    }
    // Written back, the file is as it was.
    ASSERT_EQ(b.manager.CreateLocalMeshCases(SubdomainPath(b)), 1);
    // Byte for byte the text that was read: the indices go back up by one and the order from the
    // head is kept.
    EXPECT_EQ(b.Read(".subdomain"), "3\n2\t2\t4\t5\n6\t6\t8\t10\n1\t7\t4\t10\n");
}

TEST(LocalMeshCases, AWindowsOwnCaseAndBadFilesLeaveTheSet)
{
    // Each text breaks one rule: a count that is a number and of a sensible size, four corners for
    // each window, indices from 1 up to the mesh size, and the first corner not beyond the second.
    const struct {
        const char* what;
        std::string text;
    } bad[] = {
        {"count is text", "two\n"},
        {"huge count", "2000000000\n1\t1\t3\t3\n"},
        {"three corners", "1\n1\t1\t3\n"},
        {"beyond the mesh", "1\n1\t1\t11\t3\n"},
        {"zero index", "1\n0\t1\t3\t3\n"},
        {"corners swapped", "1\n5\t1\t3\t3\n"},
    };
    for (const auto& c : bad) {
        BoundaryCase b;
        // The window that must survive a refused file; its m_i2 of 2 identifies it below.
        AddWindow(b, 0, 0, 2, 2);
        b.Write(".subdomain", c.text);
        b.manager.ReadSubdomainFile(SubdomainPath(b));
        ASSERT_EQ(b.seams.messageBox.Calls().size(), 1u) << c.what;
        // Compares the start of the message, so the text may go on with details.
        EXPECT_EQ(b.seams.messageBox.Calls()[0].text.rfind(L"Invalid sub-domain file (.subdomain) !", 0), 0u);
        ASSERT_EQ(Windows(b).GetStringCount(), 1) << c.what;
        EXPECT_EQ(Windows(b).GetHead()->m_i2, 2) << c.what;
    }
    BoundaryCase b;
    AddWindow(b, 0, 0, 2, 2);
    b.Write(".subdomain", "1\n2\t2\t4\t5\n");
    // A restart file of this kind in the case folder marks the case as a window's own, even with
    // the name in capitals. The valid list is then not read: it would have made m_i2 3, but it
    // stays 2.
    b.folder.WriteFile("proj_Case-1/proj.SUBDOMAIN_3.his_r", "");
    b.manager.ReadSubdomainFile(SubdomainPath(b));
    EXPECT_EQ(Windows(b).GetHead()->m_i2, 2);
}

TEST(LocalMeshCases, WindowGeometryAndCaseFolder)
{
    BoundaryCase b;
    b.Write(".flw_pmt", "flow parameters\n");
    b.Write(".sgp", "1\n0.001\n");
    // The parent now lacks this file; the case is made all the same, and the local folder simply
    // does without it.
    std::filesystem::remove(b.CaseFile(".pdis"));
    b.Write(".subdomain_1.his", "history");
    AddWindow(b, 2, 3, 4, 6);  // 3 x 4 nodes
    ASSERT_EQ(b.manager.CreateLocalMeshCases(SubdomainPath(b)), 1);
    EXPECT_EQ(b.Read(".subdomain"), "1\n3\t4\t5\t7\n");

    const std::string geo = b.Read(".LocalMesh_1.geo");
    EXPECT_EQ(geo.substr(0, geo.find('\n')), "3\t4");
    // One header line and 3 x 4 = 12 node lines.
    EXPECT_EQ(std::count(geo.begin(), geo.end(), '\n'), 13);
    // The header with its line end takes 4 characters, so the first node starts at offset 4. It is
    // the parent's node (2, 3), and it keeps the parent's coordinates 20 and 30.
    EXPECT_EQ(geo.substr(4, geo.find('\n', 4) - 4), "20.00000000\t30.00000000\t5.00000000\t5.00000000\t-20000\t0.03000000");
    int border = 0;
    for (std::size_t at = geo.find("\t-20000\t"); at != std::string::npos; at = geo.find("\t-20000\t", at + 1))
        ++border;
    // The window's outer nodes get type -20000: of the 12 nodes only 1 x 2 lie inside, which
    // leaves 10.
    EXPECT_EQ(border, 10);

    const std::string window = "proj_Case-1/proj.LocalMesh_1_Case-1/";
    EXPECT_EQ(b.folder.ReadFile(window + "proj.LocalMesh_1.geo"), geo);
    EXPECT_EQ(b.folder.ReadFile(window + "proj.LocalMesh_1.flw_pmt"), "flow parameters\n");
    // The window's history at the parent is copied under a name ending in _r, the restart file of
    // the local case.
    EXPECT_EQ(b.folder.ReadFile(window + "proj.subdomain_1.his_r"), "history");
    EXPECT_TRUE(orva::IsRegularFile(b.folder / (window + "proj.LocalMesh_1.sgp")));
    EXPECT_FALSE(orva::PathExists(b.folder / (window + "proj.LocalMesh_1.pdis")));

    // The window geometry loads as a case of its own.
    GeoCase w;
    // Stored under the name of a separate case's own mesh, so the ordinary reader has to accept it
    // with no knowledge of the parent.
    w.folder.WriteFile("proj_Case-1/proj.geo", geo);
    w.manager.ReadGeoMesh(w.WideCaseFile(".geo"), w.global->m_projectKey);
    EXPECT_TRUE(w.seams.messageBox.Calls().empty());
    ASSERT_NE(w.manager.m_mesh, nullptr);
    EXPECT_EQ(w.manager.m_mesh->GetI(), 3);
    EXPECT_EQ(w.manager.m_mesh->GetJ(), 4);
    // Node (1, 1) is one of the two inner nodes, so it has type 0 and not the border's -20000.
    EXPECT_EQ(w.manager.m_mesh->GetNode(1, 1)->m_type, 0);
    EXPECT_EQ(w.manager.m_mesh->GetNode(0, 0)->m_x, 20.0);
}

TEST(LocalMeshCases, ShiftedWindowsRewriteTheListMeshesAndWindowLinesAndKeepTheLocalCases)
{
    BoundaryCase b;
    b.Write(".flw_pmt", "parent's parameters\n");
    AddWindow(b, 5, 2, 7, 5);  // the second window; the head is the first
    AddWindow(b, 2, 3, 4, 6);
    ASSERT_EQ(b.manager.CreateLocalMeshCases(SubdomainPath(b)), 1);
    const std::string first = "proj_Case-1/proj.LocalMesh_1_Case-1/", second = "proj_Case-1/proj.LocalMesh_2_Case-1/";
    // The first local case refined and run: its sub-domain file, its own parameters and
    // results; the second was never refined.
    b.folder.WriteFile(first + "proj.LocalMesh_1.subdomain", "-1\n3\t4\t5\t7\n2\t3\n");
    b.folder.WriteFile(first + "proj.LocalMesh_1.flw_pmt", "its own parameters\n");
    b.folder.WriteFile(first + "proj.LocalMesh_1.flw", "its results");
    const std::string before = b.Read(".LocalMesh_1.geo");

    // An I line inserted before both windows, as the edits shift them.
    for (const auto& s : Windows(b).GetStrings())
        s->SetIndexRange(s->m_i1 + 1, s->m_j1, s->m_i2 + 1, s->m_j2);
    ASSERT_EQ(b.manager.ShiftLocalMeshCases(SubdomainPath(b)), 1);
    EXPECT_EQ(b.Read(".subdomain"), "2\n4\t4\t6\t7\n7\t3\t9\t6\n");
    EXPECT_EQ(b.folder.ReadFile(first + "proj.LocalMesh_1.subdomain"), "-1\n4\t4\t6\t7\n2\t3\n");
    // Unlike a new case, a shifted one gets nothing from the parent: the window's own parameters
    // and the results of its run stay.
    EXPECT_EQ(b.folder.ReadFile(first + "proj.LocalMesh_1.flw_pmt"), "its own parameters\n");
    EXPECT_EQ(b.folder.ReadFile(first + "proj.LocalMesh_1.flw"), "its results");
    // The second window was not refined, so there is no line to correct, and the shift must not
    // create the file.
    EXPECT_FALSE(orva::PathExists(b.folder / (second + "proj.LocalMesh_2.subdomain")));
    // The unrefined meshes are the case mesh's nodes in the shifted windows.
    const std::string geo = b.Read(".LocalMesh_1.geo");
    EXPECT_EQ(geo.substr(0, geo.find('\n')), "3\t4");
    EXPECT_NE(geo, before);
    EXPECT_EQ(geo.substr(4, geo.find('\t', 4) - 4), "30.00000000");

    // A window that no longer fits the mesh writes nothing.
    Windows(b).GetHead()->SetIndexRange(8, 3, 10, 6);
    const std::string list = b.Read(".subdomain");
    EXPECT_EQ(b.manager.ShiftLocalMeshCases(SubdomainPath(b)), 0);
    EXPECT_EQ(b.Read(".subdomain"), list);
}

TEST(LocalMeshCases, ChecksRunBeforeTheFileIsRewritten)
{
    {
        BoundaryCase b;
        b.Write(".subdomain", "previous\n");
        AddWindow(b, 2, 3, 12, 6);
        EXPECT_EQ(b.manager.CreateLocalMeshCases(SubdomainPath(b)), 0);
        EXPECT_EQ(b.Read(".subdomain"), "previous\n");
    }
    {
        BoundaryCase b;
        b.Write(".subdomain", "previous\n");
        AddWindow(b, 2, 3, 4, 6);
        // The window is valid here, but a field that the window meshes need is gone. This too has
        // to be found before the list is replaced, or the list would name windows without meshes.
        b.manager.m_fieldSet->RemoveScalarField(L"Bed Roughness");
        EXPECT_EQ(b.manager.CreateLocalMeshCases(SubdomainPath(b)), 0);
        EXPECT_EQ(b.Read(".subdomain"), "previous\n");
    }
}

TEST(LocalMeshCases, RemovingTheSecondOfThreeWindowsNumbersTheThirdAsTwo)
{
    BoundaryCase b;
    // Added last to first, because each one goes in at the head.
    AddWindow(b, 5, 5, 8, 8);  // window 3
    AddWindow(b, 1, 5, 3, 8);  // window 2
    AddWindow(b, 1, 1, 4, 4);  // window 1
    for (int k = 1; k <= 3; ++k)
        b.Write(".subdomain_" + std::to_string(k) + ".his", "history " + std::to_string(k));
    ASSERT_EQ(b.manager.CreateLocalMeshCases(SubdomainPath(b)), 1);
    // Each run file says which window it came from, so the checks can follow its contents through
    // the renaming.
    b.folder.WriteFile("proj_Case-1/proj.LocalMesh_3_Case-1/proj.LocalMesh_3_Run-1.dat", "run of 3");
    b.folder.WriteFile("proj_Case-1/proj.LocalMesh_2_Case-1/proj.LocalMesh_2_Run-1.dat", "run of 2");
    b.folder.WriteFile("proj_Case-1/proj.LocalMesh_1_Case-1/proj.LocalMesh_1_Run-1.dat", "run of 1");

    // The number counts from 1. This call handles the files alone and the set still holds all
    // three windows; the string is taken out afterwards.
    ASSERT_EQ(b.manager.RemoveLocalMeshCase(SubdomainPath(b), 2), 1);
    const std::string two = "proj_Case-1/proj.LocalMesh_2_Case-1/";
    // Both the folder and the window number inside each file name go from 3 to 2, and the contents
    // stay those of window 3.
    EXPECT_EQ(b.folder.ReadFile(two + "proj.LocalMesh_2_Run-1.dat"), "run of 3");
    EXPECT_EQ(b.folder.ReadFile(two + "proj.subdomain_2.his_r"), "history 3");
    EXPECT_TRUE(orva::IsRegularFile(b.folder / (two + "proj.LocalMesh_2.geo")));
    EXPECT_FALSE(orva::PathExists(b.folder / "proj_Case-1/proj.LocalMesh_3_Case-1"));
    EXPECT_EQ(b.Read(".subdomain_2.his"), "history 3");
    EXPECT_FALSE(orva::PathExists(b.CaseFile(".subdomain_3.his")));
    EXPECT_EQ(b.folder.ReadFile("proj_Case-1/proj.LocalMesh_1_Case-1/proj.LocalMesh_1_Run-1.dat"), "run of 1");
    EXPECT_EQ(b.Read(".subdomain_1.his"), "history 1");

    // The tool then removes the window and rewrites: the third is written anew as 2.
    Windows(b).RemoveStringByIndices(1, 5, 3, 8);
    // With the set now at two windows, numbers and files agree again. The rewrite must leave the
    // run that was moved to number 2 in place, as it finds a local case already there.
    ASSERT_EQ(b.manager.CreateLocalMeshCases(SubdomainPath(b)), 1);
    EXPECT_EQ(b.Read(".subdomain"), "2\n2\t2\t5\t5\n6\t6\t9\t9\n");
    EXPECT_EQ(b.Read(".LocalMesh_2.geo").substr(0, 4), "4\t4\n");
    // The mesh of the number no longer in use goes as well.
    EXPECT_FALSE(orva::PathExists(b.CaseFile(".LocalMesh_3.geo")));
    EXPECT_EQ(b.folder.ReadFile(two + "proj.LocalMesh_2_Run-1.dat"), "run of 3");

    // Two windows are left, so there is no third to remove, and the call returns 0.
    EXPECT_EQ(b.manager.RemoveLocalMeshCase(SubdomainPath(b), 3), 0);
}

TEST(LocalMeshCases, AWindowAppendedLeavesEveryOtherWindowItsNumberAndFiles)
{
    BoundaryCase b;
    AppendWindow(b, 1, 1, 4, 4);  // window 1
    AppendWindow(b, 5, 5, 8, 8);  // window 2
    // Goes up to 3 although the set has two windows: the files of number 3 are the leftovers that
    // the next window must not inherit.
    for (int k = 1; k <= 3; ++k)
        for (const char* suffix : {".his", ".knb", ".sed"})
            b.Write(".subdomain_" + std::to_string(k) + suffix, std::string(suffix + 1) + " " + std::to_string(k));
    ASSERT_EQ(b.manager.CreateLocalMeshCases(SubdomainPath(b)), 1);
    const std::string one = "proj_Case-1/proj.LocalMesh_1_Case-1/", two = "proj_Case-1/proj.LocalMesh_2_Case-1/";
    // Written into the local folder after the case was made; a later rewrite must not touch it.
    b.folder.WriteFile(one + "proj.LocalMesh_1.knb_r", "restart of 1");
    // Taken before the preparation and compared twice: after it, and again once the new window is
    // written.
    const orva::test::FileHashes before = orva::test::HashFilesUnder(b.folder / "proj_Case-1");

    // Results left under number 3 by a window no longer in the set are not the new one's.
    ASSERT_TRUE(b.manager.PrepareAppendedLocalMeshCase(SubdomainPath(b)));
    // The preparation runs while the set still has two windows and clears the number that comes
    // next, 3. These three removals are the only changes allowed.
    EXPECT_EQ(orva::test::ChangedFiles(before, orva::test::HashFilesUnder(b.folder / "proj_Case-1")),
              (std::vector<std::string>{"proj.subdomain_3.his (removed)", "proj.subdomain_3.knb (removed)",
                                        "proj.subdomain_3.sed (removed)"}));

    AppendWindow(b, 1, 6, 3, 8);
    ASSERT_EQ(b.manager.CreateLocalMeshCases(SubdomainPath(b)), 1);
    EXPECT_EQ(b.Read(".subdomain"), "3\n2\t2\t5\t5\n6\t6\t9\t9\n2\t7\t4\t9\n") << "the new window is line 3";
    EXPECT_EQ(b.folder.ReadFile(one + "proj.LocalMesh_1.knb_r"), "restart of 1");
    EXPECT_EQ(b.folder.ReadFile(one + "proj.subdomain_1.his_r"), "his 1");
    EXPECT_EQ(b.folder.ReadFile(two + "proj.subdomain_2.his_r"), "his 2");
    EXPECT_EQ(b.Read(".LocalMesh_3.geo").substr(0, 4), "3\t3\n");
    // Had the old history stayed, it would have been copied in here and the new window would
    // restart from another window's results.
    EXPECT_FALSE(orva::PathExists(b.folder / "proj_Case-1/proj.LocalMesh_3_Case-1/proj.subdomain_3.his_r"));
    std::vector<std::string> made;
    // The files of number 3 removed above are left out; what remains is the work of the append
    // itself.
    for (const std::string& path : orva::test::ChangedFiles(before, orva::test::HashFilesUnder(b.folder / "proj_Case-1")))
        if (path.find("subdomain_3.") == std::string::npos)
            made.push_back(path);
    // The append may change the list and files of number 3, nothing else. A deleted file is listed
    // with "(removed)" after its name, so a vanished list would not match either.
    for (const std::string& path : made)
        EXPECT_TRUE(path == "proj.subdomain" || path.rfind("proj.LocalMesh_3", 0) == 0) << path;

    // A folder of number 4 that belongs to no window: the next window is refused, and
    // nothing of it or of the model's results goes.
    b.folder.WriteFile("proj_Case-1/proj.LocalMesh_4_Case-1/proj.LocalMesh_4_Run-1.flw", "a run");
    b.Write(".subdomain_4.his", "his 4");
    // Three windows are in the set, so the next number is 4. The refusal comes before any
    // deletion, which is why the history outside the folder survives too.
    EXPECT_FALSE(b.manager.PrepareAppendedLocalMeshCase(SubdomainPath(b)));
    EXPECT_EQ(b.Read(".subdomain_4.his"), "his 4");
    EXPECT_EQ(b.folder.ReadFile("proj_Case-1/proj.LocalMesh_4_Case-1/proj.LocalMesh_4_Run-1.flw"), "a run");
}

TEST(LocalMeshCases, ALocalCaseGetsTheParentsParametersWhenItIsMadeOnly)
{
    BoundaryCase b;
    // Each file holds its own suffix, so a copy under the wrong name would show.
    for (const char* suffix : {".flw_pmt", ".sed_pmt", ".sgp"})
        b.Write(suffix, std::string("parent's ") + (suffix + 1));
    b.Write(".subdomain_1.his", "first run");
    AppendWindow(b, 1, 1, 4, 4);
    ASSERT_EQ(b.manager.CreateLocalMeshCases(SubdomainPath(b)), 1);
    const std::string local = "proj_Case-1/proj.LocalMesh_1_Case-1/proj.LocalMesh_1";
    EXPECT_EQ(b.folder.ReadFile(local + ".flw_pmt"), "parent's flw_pmt");
    EXPECT_EQ(b.folder.ReadFile(local + ".geo"), b.Read(".LocalMesh_1.geo"));

    // The user's edits and refinement in the local case, then the parent's parameters and
    // run change and a window is added.
    b.folder.WriteFile(local + ".flw_pmt", "the window's own");
    b.folder.WriteFile(local + ".geo", "the refined mesh");
    std::filesystem::remove(b.folder / (local + ".sgp"));
    b.Write(".flw_pmt", "parent's new");
    b.Write(".subdomain_1.his", "second run");
    AppendWindow(b, 5, 5, 8, 8);
    ASSERT_EQ(b.manager.CreateLocalMeshCases(SubdomainPath(b)), 1);
    // Window 1 keeps its parameters and its refined mesh, while its restart file follows the
    // parent's latest run. Window 2 is made by this call and so gets the parent's parameters as
    // they are now.
    const struct {
        std::string file, expected;
    } kept[] = {
        {local + ".flw_pmt", "the window's own"},
        {local + ".sed_pmt", "parent's sed_pmt"},
        {local + ".geo", "the refined mesh"},
        {"proj_Case-1/proj.LocalMesh_1_Case-1/proj.subdomain_1.his_r", "second run"},  // the restart follows
        {"proj_Case-1/proj.LocalMesh_2_Case-1/proj.LocalMesh_2.flw_pmt", "parent's new"},
    };
    for (const auto& c : kept)
        EXPECT_EQ(b.folder.ReadFile(c.file), c.expected) << c.file;
    EXPECT_FALSE(orva::PathExists(b.folder / (local + ".sgp"))) << "a file the user removed stays removed";

    // A local case without its mesh gets the unrefined one again.
    std::filesystem::remove(b.folder / (local + ".geo"));
    // The mesh is treated differently from the parameter files: a missing one is written again
    // from the window's mesh at the parent, and the parameters beside it stay as edited.
    ASSERT_EQ(b.manager.CreateLocalMeshCases(SubdomainPath(b)), 1);
    EXPECT_EQ(b.folder.ReadFile(local + ".geo"), b.Read(".LocalMesh_1.geo"));
    EXPECT_EQ(b.folder.ReadFile(local + ".flw_pmt"), "the window's own");
}

TEST(LocalMeshCases, RemovingAWindowDeletesOnlyItsOwnFiles)
{
    BoundaryCase b;
    // This one becomes number 2, as the next call puts its window at the head.
    AddWindow(b, 5, 5, 8, 8);
    AddWindow(b, 1, 1, 4, 4);
    for (int k = 1; k <= 2; ++k)
        for (const char* suffix : {".his", ".knb", ".sed"})
            b.Write(".subdomain_" + std::to_string(k) + suffix, std::to_string(k));
    ASSERT_EQ(b.manager.CreateLocalMeshCases(SubdomainPath(b)), 1);
    // Lies outside the case folder and is the target of the link below; neither the refused nor
    // the accepted removal may reach it.
    const std::string outside = b.folder.WriteFile("elsewhere/keep.txt", "kept");

    // A link in the folder: nothing is deleted.
    const std::string one = b.folder / "proj_Case-1/proj.LocalMesh_1_Case-1";
    std::filesystem::create_symlink(outside, one + "/proj.LocalMesh_1.link");
    // The link is found before the first deletion: the call returns 0, and the window's mesh and
    // its history at the parent are both still there.
    EXPECT_EQ(b.manager.RemoveLocalMeshCase(SubdomainPath(b), 1), 0);
    EXPECT_TRUE(orva::IsRegularFile(one + "/proj.LocalMesh_1.geo"));
    EXPECT_EQ(b.Read(".subdomain_1.his"), "1");
    // Removes the link itself, not the file it points to, so that the same call can now succeed.
    std::filesystem::remove(one + "/proj.LocalMesh_1.link");

    ASSERT_EQ(b.manager.RemoveLocalMeshCase(SubdomainPath(b), 1), 1);
    EXPECT_EQ(b.folder.ReadFile("elsewhere/keep.txt"), "kept");
    // The contents are those of the former window 2, whose folder and files moved down into number
    // 1.
    EXPECT_EQ(b.folder.ReadFile("proj_Case-1/proj.LocalMesh_1_Case-1/proj.subdomain_1.his_r"), "2");
    EXPECT_FALSE(orva::PathExists(b.folder / "proj_Case-1/proj.LocalMesh_2_Case-1"));
    // All three kinds of result file move down with the window, and none stays behind under number
    // 2.
    for (const char* suffix : {".his", ".knb", ".sed"}) {
        EXPECT_EQ(b.Read(std::string(".subdomain_1") + suffix), "2") << suffix;
        EXPECT_FALSE(orva::PathExists(b.CaseFile(std::string(".subdomain_2") + suffix))) << suffix;
    }
}
