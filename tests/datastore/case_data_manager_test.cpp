/*
 * Checks the case data manager: its starting values, its setters, its registry of run sets and the
 * release of what it owns. Run sets are found by index or by name, and a successful find also
 * moves the set to the head of the list, so lookups change the order. The last test compares the
 * number of open file descriptors before, during and after a manager's life.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "datastore/case_data.h"
#include "parameters/parameter_record.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "tests/support/temp_folder.h"

namespace {

// Counts the entries of /proc/self/fd, so it needs Linux or a system with the same folder. The
// iterator's own descriptor is counted too, but in each call alike, so only differences between
// calls mean something.
int OpenDescriptors()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

TEST(CaseDataManager, Defaults)
{
    CFFOrva2d_eem manager;
    EXPECT_TRUE(manager.GetName().empty());
    EXPECT_TRUE(manager.m_projectFolder.empty());
    EXPECT_EQ(manager.m_wareHouse, nullptr);
    EXPECT_EQ(manager.m_demCellSize, 30.0);
    EXPECT_EQ(manager.m_ni, 0);
    EXPECT_EQ(manager.m_bedLayerCount, 3);
    EXPECT_EQ(manager.m_sizeClassCount, 1);
    EXPECT_EQ(manager.m_bedHeaderValue, 0.05);
    EXPECT_EQ(manager.m_bedHeaderCount, 0);
    // The histories are objects that start closed, while the result files are pointers that start
    // null; code that uses a result file has to create it first, as the last test does.
    for (const CHistoryChannel& channel : manager.m_histories) {
        EXPECT_FALSE(channel.IsOpen());
        EXPECT_EQ(channel.m_frameSize, 0);
        EXPECT_EQ(channel.m_frameCount, 0);
        EXPECT_EQ(channel.m_currentFrame, 0);
    }
    for (const auto& file : manager.m_resultFiles)
        EXPECT_EQ(file, nullptr);
    EXPECT_EQ(manager.m_dataTree, nullptr);
    EXPECT_EQ(manager.m_fileCatalogue, nullptr);
    EXPECT_EQ(manager.m_rootItem, orva::kTreeNone);
    EXPECT_TRUE(manager.m_caseItems.empty());
    EXPECT_TRUE(manager.m_fieldSlots.empty());
    EXPECT_EQ(manager.m_parameters, nullptr);
    EXPECT_EQ(manager.m_runSetCount, 0);
    EXPECT_TRUE(manager.m_runSets.Empty());
    EXPECT_EQ(manager.m_mesh, nullptr);
    EXPECT_EQ(manager.m_fieldSet, nullptr);
    EXPECT_EQ(manager.m_shapeCount, 0);
}

TEST(CaseDataManager, Setters)
{
    CFFOrva2d_eem manager;
    orva::RecordingTree variables, files;
    manager.SetName(L"/data/reach");
    manager.SetDescription(L"/data/reach");
    // The trees live on the test's stack, so the manager just keeps their addresses and must not
    // delete them.
    manager.SetDataTree(&variables);
    manager.SetProjectTree(&files);
    EXPECT_EQ(manager.GetName(), L"/data/reach");
    EXPECT_EQ(manager.m_description, L"/data/reach");
    EXPECT_EQ(manager.m_dataTree, &variables);
    EXPECT_EQ(manager.m_projectTree, &files);
}

TEST(CaseDataManager, RunTableRegistry)
{
    CFFOrva2d_eem manager;
    manager.AddRunSet(1, L"Case-1");
    manager.AddRunSet(2, L"Case-2");
    manager.AddRunSet(3, L"Case-3");
    EXPECT_EQ(manager.m_runSetCount, 3);

    // Refused only when both the name and the index are there.
    manager.AddRunSet(2, L"Case-2");
    // Index 1 belongs to Case-1 and the name to set 3, yet the pair is refused: the two matches
    // need not be in the same set.
    manager.AddRunSet(1, L"Case-3");
    EXPECT_EQ(manager.m_runSetCount, 3);
    // Index 7 is new, so a second Case-2 is accepted and names are not unique.
    manager.AddRunSet(7, L"Case-2");
    EXPECT_EQ(manager.m_runSetCount, 4);

    CRMRunSet* second = manager.GetRunSet(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetName(), L"Case-2");
    EXPECT_EQ(manager.m_runSets.Head(), second);
    CRMRunSet* third = manager.GetRunSetByName(L"Case-3");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->m_caseIndex, 3);
    EXPECT_EQ(manager.m_runSets.Head(), third);
    EXPECT_EQ(manager.GetRunSet(9), nullptr);
    // Names are compared with case.
    EXPECT_EQ(manager.GetRunSetByName(L"case-3"), nullptr);

    // The result is 1 when a set was removed and 0 when the index is unknown, which leaves the
    // count alone.
    EXPECT_EQ(manager.RemoveRunSet(9), 0);
    EXPECT_EQ(manager.m_runSetCount, 4);
    EXPECT_EQ(manager.RemoveRunSet(3), 1);
    EXPECT_EQ(manager.m_runSetCount, 3);
    EXPECT_EQ(manager.GetRunSet(3), nullptr);

    manager.ClearRunSets();
    EXPECT_EQ(manager.m_runSetCount, 0);
    EXPECT_TRUE(manager.m_runSets.Empty());
}

TEST(CaseDataManager, DestructionClosesWhatItOwns)
{
    orva::test::TempFolder folder;
    const std::string path = folder.WriteFile("frames.his", "0123456789");
    const int before = OpenDescriptors();
    {
        CFFOrva2d_eem manager;
        // Three histories and two result files make the five descriptors expected below; they
        // share a path, but each open has its own descriptor.
        ASSERT_TRUE(manager.History(kFlowHistory).Open(orva::Widen(path), 5));
        ASSERT_TRUE(manager.History(kWaterQualityHistory).Open(orva::Widen(path), 5));
        ASSERT_TRUE(manager.History(kThermal3DHistory).Open(orva::Widen(path), 10));
        manager.m_resultFiles[0] = std::make_unique<CBinaryFile>();
        ASSERT_TRUE(manager.m_resultFiles[0]->Open(orva::Widen(path)));
        // This entry adopts a stream opened by the test, so the manager's end must close that one
        // as well.
        manager.m_resultFiles[10] = std::make_unique<CBinaryFile>(std::fopen(path.c_str(), "rb"), orva::Widen(path));
        manager.m_parameters = std::make_unique<CFFOrva2d_parameters>();
        manager.m_fileCatalogue = std::make_unique<CFMFileManager>();
        manager.m_fileCatalogue->AddSet(L"Simulation")->AddSubSet(L"Case-1");
        manager.AddRunSet(1, L"Case-1");
        manager.GetRunSet(1)->AddRun(1, L"Run-1");
        manager.m_shapes.resize(2);
        manager.m_shapeCount = 2;
        EXPECT_EQ(OpenDescriptors(), before + 5);
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

}
