// The boundary-condition sheet's rules without its window: the pages of each side and model
// kind, OK's visiting order and stops, and Apply on the page on top.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "boundary/boundary_sheet_logic.h"

namespace {

using P = BoundaryPage;

// Pages that log what the logic asks of them; `refuses` pages fail their exchange.
struct Pages : IBoundarySheetPages {
    int active = 0;
    std::set<int> refuses;
    std::vector<std::string> log;
    // All three pages start out marked as modified, so a test can see exactly which marks the
    // logic has cleared.
    std::set<int> modified{0, 1, 2};

    int ActiveIndex() const override { return active; }
    // No switch is turned down here, so a stop in these tests can come from Exchange alone.
    bool Activate(int index) override
    {
        log.push_back("activate " + std::to_string(index));
        active = index;
        return true;
    }
    // The request is logged before the answer is given, so a refused page still shows its exchange
    // in the log, with no store after it.
    bool Exchange(int index) override
    {
        log.push_back("exchange " + std::to_string(index));
        return !refuses.count(index);
    }
    int Store(int index) override
    {
        log.push_back("store " + std::to_string(index));
        return 1;
    }
    void SetModified(int index, bool on) override
    {
        if (on)
            modified.insert(index);
        else
            modified.erase(index);
    }
};

}

TEST(BoundarySheetLogic, PagesOfEachSideAndKind)
{
    // Kind 7 cuts side 0 from three pages to its first and side 1 from two to its first, while
    // side 2 has the same single page at kinds 7 and 8. The unknown side 3 gives an empty set, not
    // a failure.
    EXPECT_EQ(CBoundarySheetLogic::PageSet(0, 0), (std::vector<P>{P::FlowSediment, P::WqChemical, P::Thermal}));
    EXPECT_EQ(CBoundarySheetLogic::PageSet(0, 7), (std::vector<P>{P::FlowSediment}));
    EXPECT_EQ(CBoundarySheetLogic::PageSet(1, 6), (std::vector<P>{P::Outlet, P::WqChemical}));
    EXPECT_EQ(CBoundarySheetLogic::PageSet(1, 7), (std::vector<P>{P::Outlet}));
    EXPECT_EQ(CBoundarySheetLogic::PageSet(2, 8), (std::vector<P>{P::Coast}));
    EXPECT_EQ(CBoundarySheetLogic::PageSet(2, 7), (std::vector<P>{P::Coast}));
    EXPECT_TRUE(CBoundarySheetLogic::PageSet(3, 0).empty());
}

TEST(BoundarySheetLogic, OkVisitsAndStoresThePagesOfTheSideInOrder)
{
    struct Case {
        int side, kind;
        std::vector<std::string> log;
    };
    // Page 2 is on top in each case, so each log opens with "exchange 2", even where the side has
    // no such page. The walk then starts again at page 0, and a page is activated before its
    // exchange. Side 5 has no pages, so the log ends after that first exchange and OK still
    // succeeds.
    const Case cases[] = {
        {0, 0, {"exchange 2", "activate 0", "exchange 0", "store 0", "activate 1", "exchange 1", "store 1",
                "activate 2", "exchange 2", "store 2"}},
        {0, 7, {"exchange 2", "activate 0", "exchange 0", "store 0"}},
        // The outlet side's water-quality page is only exchanged.
        {1, 0, {"exchange 2", "activate 0", "exchange 0", "store 0", "activate 1", "exchange 1"}},
        {2, 0, {"exchange 2", "activate 0", "exchange 0", "store 0"}},
        {5, 0, {"exchange 2"}},
    };
    for (const Case& k : cases) {
        // The trace number joins both inputs: side 1 with kind 0 shows as 10, side 0 with kind 7
        // as 7.
        SCOPED_TRACE(k.side * 10 + k.kind);
        Pages pages;
        pages.active = 2;
        EXPECT_TRUE(CBoundarySheetLogic(k.side, k.kind).Ok(pages));
        EXPECT_EQ(pages.log, k.log);
    }
}

TEST(BoundarySheetLogic, ARefusedPageStopsOkWithTheEarlierStoresDone)
{
    Pages pages;
    pages.active = 0;
    // Page 0 is on top and passes both of its exchanges, so the refusal is met only on the walk's
    // last page.
    pages.refuses = {2};
    EXPECT_FALSE(CBoundarySheetLogic(0, 0).Ok(pages));
    EXPECT_EQ(pages.log, (std::vector<std::string>{"exchange 0", "activate 0", "exchange 0", "store 0", "activate 1",
                                                   "exchange 1", "store 1", "activate 2", "exchange 2"}));
    EXPECT_EQ(pages.active, 2);  // the refused page stays on top for its box
    // A mark goes away with its page's store: pages 0 and 1 lost theirs, and the refused page 2
    // keeps its own.
    EXPECT_EQ(pages.modified, (std::set<int>{2}));

    // The page on top refusing stops before anything.
    Pages top;
    top.active = 1;
    top.refuses = {1};
    EXPECT_FALSE(CBoundarySheetLogic(0, 0).Ok(top));
    EXPECT_EQ(top.log, (std::vector<std::string>{"exchange 1"}));
}

TEST(BoundarySheetLogic, ApplyStoresThePageOnTopOnly)
{
    Pages pages;
    pages.active = 1;
    CBoundarySheetLogic(0, 0).Apply(pages);
    EXPECT_EQ(pages.log, (std::vector<std::string>{"exchange 1", "store 1"}));
    EXPECT_EQ(pages.modified, (std::set<int>{0, 2}));

    // Page 0 still has its mark from the start, as the first Apply cleared only page 1. A refused
    // exchange must leave both the store and the mark undone.
    pages.log.clear();
    pages.refuses = {0};
    pages.active = 0;
    CBoundarySheetLogic(0, 0).Apply(pages);
    EXPECT_EQ(pages.log, (std::vector<std::string>{"exchange 0"}));
    EXPECT_TRUE(pages.modified.count(0));
}
