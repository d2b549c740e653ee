// The exchange against a separate process that answers as a running model does: written
// in place and in pieces, so the ticks meet the answer half written.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "boundary/sandbag_exchange.h"
#include "boundary/sandbag_set.h"
#include "datastore/field_set.h"
#include "datastore/structured_mesh.h"
#include "platform/number_format.h"
#include "platform/process.h"
#include "tests/support/build_paths.h"
#include "tests/support/temp_folder.h"

TEST(SandbagModelPeer, TicksApplyTheAnswerOnlyWhenTheModelHasWrittenItAll)
{
    orva::test::TempFolder folder;
    CWHStructuredMesh mesh;
    mesh.Setup(L"m", 0, 4, 4, 1);
    // Node k sits at (k % 4, k / 4), so a bag placed at (2, 1) lies on node 2 + 1 * 4 = 6; the bed
    // checks at the end depend on this numbering.
    for (int k = 0; k < 16; ++k)
        mesh.SetNode(k, k % 4, k / 4, 0.0, 0);
    mesh.BuildElements();
    CWHFieldSet fields;
    CWHScalarField* iniBed = fields.AddScalarField(L"IniBed", 49, 4, 4, 1);
    CSandbagSet inventory, placed, unplaced;
    inventory.AddBag();
    SandbagRecord& type = *inventory.At(0);
    type.m_length = type.m_width = 0.5;
    type.m_height = 0.2;
    type.m_density = 1500;
    std::array<int, 2> counters{0, 0};
    std::vector<int> marks(16, -1);
    SandbagRequestState request;
    CSandbagCaseFiles files(orva::Widen(folder.Path()), L"proj");
    std::vector<std::wstring> statuses;
    // Each call builds a new exchange over the same workspace, so what must last from one tick to
    // the next lives in these locals and the files, not in the exchange object.
    auto exchange = [&] {
        return CSandbagExchange(SandbagWorkspace{inventory, placed, unplaced, counters, marks, request}, files, &mesh,
                                &fields, [&](const std::wstring& text) { statuses.push_back(text); });
    };

    // Three bags in one request: two placed while no model was coupled, then the third.
    ASSERT_TRUE(exchange().PlaceGroup(0, 1.0, 1.0));
    ASSERT_TRUE(exchange().PlaceGroup(0, 2.0, 1.0));
    // This must come after the first two placements and before the third, whose call then writes a
    // request for all three bags.
    folder.WriteFile("proj.sandbg10", "0\t0\t0\n");
    ASSERT_TRUE(exchange().PlaceGroup(0, 2.0, 2.0));
    ASSERT_EQ(folder.ReadFile("proj.sandbg10"), "3\t0\n1\n1\n1\n");
    // 42.5 is the time the peer answers with; 1, 0, 1 are its verdicts on the three bags in order,
    // so the middle one is refused.
    const orva::ProcessStartResult peer = orva::StartDetachedProcess(
        {orva::test::SandbagPeerProgram(), folder.Path(), "proj", "42.5", "1", "0", "1"}, folder.Path(), folder / "peer.log");
    ASSERT_TRUE(peer.started) << peer.error;

    // One deadline bounds both polling loops, so a peer that never answers or never ends fails the
    // test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int ticks = 0;
    bool applied = false;
    while (!applied && std::chrono::steady_clock::now() < deadline) {
        applied = exchange().Tick();
        ++ticks;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(applied) << folder.ReadFile("peer.log");
    // At least one tick must have returned false first, or the wait for a complete answer was not
    // exercised.
    EXPECT_GT(ticks, 1);
    EXPECT_EQ(folder.ReadFile("proj.sandbg10"), "0\t1\t42.5\n");
    ASSERT_EQ(placed.Count(), 2);
    EXPECT_DOUBLE_EQ(placed.At(0)->m_time, 42.5);
    EXPECT_DOUBLE_EQ(placed.At(1)->m_time, 42.5);
    // The refused bag leaves no gap: the third bag requested gets index 1 among the placed ones,
    // and its group start follows.
    EXPECT_EQ(placed.At(1)->m_groupFirst, 1);
    EXPECT_EQ(unplaced.Count(), 1);
    EXPECT_GT(iniBed->GetValue(5), 0.0);   // under the first bag
    EXPECT_EQ(iniBed->GetValue(6), 0.0);   // the refused one
    EXPECT_GT(iniBed->GetValue(10), 0.0);  // the third
    EXPECT_TRUE(statuses.empty());

    while (orva::IsProcessGroupAlive(peer.pid) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(orva::IsProcessGroupAlive(peer.pid)) << "the peer saw the acknowledgment and ended";
}
