// The parameter sheet's logic with the real record in a temporary case folder and a
// scripted sheet of pages: page sets, store orders, Apply and OK with their files, the
// case-folder rule and the message of files that could not be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "parameters/parameter_sheet_logic.h"
#include "tests/parameters/parameter_case_fixture.h"

namespace {

using P = ParameterPage;

// A sheet whose pages log what the logic asks of them; a page in `refuse` refuses its
// store, one in `badInput` its exchange.
class ScriptedPages : public IParameterSheetPages {
public:
    // Every page starts as modified, so a cleared flag shows that the logic called
    // SetModified(false) for that page. The logic is kept by reference and has to outlive this
    // object.
    explicit ScriptedPages(const CParameterSheetLogic& logic) : modified(logic.Pages().size(), true), m_logic(logic) {}
    int ActiveIndex() const override { return active; }
    // The call is logged before it can be refused, so refused attempts show in `log` too. Only
    // leaving a page with bad input fails; activating the page that is already active succeeds
    // whatever its input.
    bool Activate(int index) override
    {
        log.push_back("activate " + Name(index));
        if (active != index && badInput.count(active))
            return false;
        active = index;
        return true;
    }
    // Answers whether the page's input parses and changes nothing; values count as taken only once
    // Store has put the page into `stored`.
    bool Exchange(int index) override
    {
        log.push_back("exchange " + Name(index));
        return !badInput.count(index);
    }
    // Returns 0 for a refusal and 1 for success. A refused store appears in `log` but not in
    // `stored`, which is how the tests tell an attempt from a success.
    int Store(int index) override
    {
        log.push_back("store " + Name(index));
        if (refuse.count(index))
            return 0;
        stored.push_back(m_logic.Pages()[static_cast<std::size_t>(index)]);
        return 1;
    }
    // Not logged: the tests that compare the whole log see only activate, exchange, store and
    // refresh calls, and read the flags from `modified`.
    void SetModified(int index, bool value) override { modified[static_cast<std::size_t>(index)] = value; }
    void Refresh(int index) override { log.push_back("refresh " + Name(index)); }

    // An index outside the sheet becomes "?", so a wrong index passed to Activate, Exchange or
    // Refresh shows up as a readable log mismatch.
    std::string Name(int index) const
    {
        if (index < 0 || index >= static_cast<int>(m_logic.Pages().size()))
            return "?";
        return orva::Narrow(PageInfo(m_logic.Pages()[static_cast<std::size_t>(index)]).caption);
    }

    int active = 0;
    // Both sets hold indexes into the sheet's pages, not ParameterPage values; use IndexOf to name
    // a page, as the OK test does.
    std::set<int> refuse;
    std::set<int> badInput;
    std::vector<std::string> log;
    // Holds page values in the order they were stored, so it can be compared directly with
    // StoreOrder.
    std::vector<ParameterPage> stored;
    std::vector<bool> modified;

private:
    const CParameterSheetLogic& m_logic;
};

// Keeps the order of the pages, since the tests compare tab order and store order and not just
// membership.
std::vector<std::wstring> Captions(const std::vector<ParameterPage>& pages)
{
    std::vector<std::wstring> captions;
    for (ParameterPage page : pages)
        captions.push_back(PageInfo(page).caption);
    return captions;
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> FolderFiles(const std::string& folder)
{
    std::map<std::string, std::string> files;
    // directory_iterator throws for a folder that does not exist. An absent folder therefore reads
    // like an empty one.
    if (!std::filesystem::exists(folder))
        return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Binary mode keeps line endings as they are on disk. The key is the bare file name, so
        // files of two different folders can be compared as equal maps.
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// Sets up a project whose case folder exists and is empty, with one case name known to both the
// shared state and the logic. Tests that need the two names to differ, or the folder to be absent,
// change the shared values after SetUp.
class ParameterSheetLogicTest : public ParameterCase {
protected:
    void SetUp() override
    {
        ParameterCase::SetUp();
        // The case folder is the project key, an underscore and a case name: "reach" and "Case-1"
        // give "reach_Case-1".
        Shared().m_projectKey = orva::Widen(folder / "reach");
        Shared().m_caseName = L"Case-1";
        // With 1 the folder follows the case name handed to the logic; with 0 it follows the
        // shared m_caseName. CaseFolderFollowsTheProjectsUseOfCaseFolders tries both.
        Shared().m_firstCaseConverted = 1;
        // The folder has to be there before Apply or OK writes; the last test of this file relies
        // on a missing folder making the writes fail.
        std::filesystem::create_directories(CaseFolder());
    }
    std::string CaseFolder() const { return folder / "reach_Case-1"; }
    // What the record's writers write for the files of the mode, called directly.
    std::map<std::string, std::string> Expected(int mode, bool afterOk)
    {
        const std::string reference = folder / "reference";
        std::filesystem::create_directories(reference);
        // The reference comes from a new record, and only the time step is copied over from the
        // test's record. A test that changes another member and compares files must copy that
        // member here too, or the two folders will differ.
        CFFOrva2d_parameters fresh;
        fresh.m_caseFolder = orva::Widen(reference);
        fresh.m_fileStem = L"river";
        fresh.m_timeStep = record.m_timeStep;
        int noModules = 0;
        // Order matters only where two writers write one file; the sediment sheet's OK
        // writes ".sed_pmt" before all files, its Apply after.
        switch (mode) {
        case 0:
            fresh.WriteFlowParameters();
            fresh.WriteAllFiles(&noModules);
            fresh.WriteWindFile();
            break;
        case 1:
            if (afterOk)
                fresh.WriteSedimentParameters();
            fresh.WriteAllFiles(&noModules);
            if (!afterOk)
                fresh.WriteSedimentParameters();
            break;
        case 5:
            fresh.WriteFlowParameters();
            fresh.WriteAllFiles(&noModules);
            fresh.Write3DParameters();
            fresh.WriteThermalParameters();
            break;
        case 6:
            fresh.WriteFlowParameters();
            fresh.WriteCoastalFiles();
            break;
        default:
            // ADD_FAILURE does not leave the function, so the test goes on with whatever the
            // reference folder holds and is still reported as failed.
            ADD_FAILURE() << "no reference for mode " << mode;
        }
        return FolderFiles(reference);
    }
};

}

TEST(ParameterSheetPages, EachModeHasItsPagesAndStoreOrder)
{
    struct Case {
        int mode;
        int kind;
        std::vector<std::wstring> pages;
        std::vector<std::wstring> order;
    };
    // The first list is the tab order, the second the order in which OK stores. In mode 0 the last
    // tab, "Advanced", is stored second. The kind matters as well: kind 7 leaves mode 0 with two
    // pages. Modes 7 and -1 stand for modes without pages. Captions are compared letter by letter,
    // so "Dspersion" must stay spelled as the page table has it.
    const std::vector<Case> cases = {
        {0, 0, {L"Simulation Parameters", L"Bed Roughness", L"Wind and Rain", L"Advanced"},
         {L"Simulation Parameters", L"Advanced", L"Wind and Rain", L"Bed Roughness"}},
        {0, 7, {L"Simulation Parameters", L"Wind and Rain"}, {L"Simulation Parameters", L"Wind and Rain"}},
        {1, 0,
         {L"Sediment Size Classes", L"Sediment Transport", L"Sediment", L"Soft Rock", L"Bed Roughness",
          L"Bank Erosion", L"Bed Samples", L"Boundary Condition File"},
         {L"Sediment Transport", L"Sediment", L"Soft Rock", L"Sediment Size Classes", L"Boundary Condition File",
          L"Bed Samples", L"Bed Roughness", L"Bank Erosion"}},
        {2, 0,
         {L"Simulation Options", L"Constants", L"Initial Concentration", L"Climate and Temperature",
          L"Time-series Profiles", L"Diffusivity"},
         {L"Simulation Options", L"Constants", L"Initial Concentration", L"Climate and Temperature",
          L"Time-series Profiles", L"Diffusivity"}},
        {3, 0, {L"Options", L"Dspersion", L"Chemical Samples"}, {L"Options", L"Dspersion", L"Chemical Samples"}},
        {4, 0, {L"Sediment Size Classes", L"Cohesive Bed Samples", L"Consolidation", L"Parameters"},
         {L"Sediment Size Classes", L"Cohesive Bed Samples", L"Parameters", L"Consolidation"}},
        {5, 6,
         {L"Simulation Parameters", L"3D Parameters", L"Wind and Rain", L"Bed Roughness", L"Thermal", L"Advanced"},
         {L"Advanced", L"Simulation Parameters", L"Bed Roughness", L"3D Parameters", L"Wind and Rain", L"Thermal"}},
        {6, 8, {L"Tidal", L"Storm", L"Wave", L"Sediment", L"Boundary Condition File"},
         {L"Sediment", L"Storm", L"Tidal", L"Wave", L"Boundary Condition File"}},
        {7, 0, {}, {}},
        {-1, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " kind " + std::to_string(c.kind));
        EXPECT_EQ(Captions(CParameterSheetLogic::PageSet(c.mode, c.kind)), c.pages);
        EXPECT_EQ(Captions(CParameterSheetLogic::StoreOrder(c.mode, c.kind)), c.order);
        // Every page OK stores is a page of the sheet, once.
        auto set = CParameterSheetLogic::PageSet(c.mode, c.kind);
        auto order = CParameterSheetLogic::StoreOrder(c.mode, c.kind);
        EXPECT_EQ(std::set<ParameterPage>(set.begin(), set.end()), std::set<ParameterPage>(order.begin(), order.end()));
        // Sets drop duplicates, so equal sets alone would miss a page listed twice in one of the
        // lists; the sizes catch that.
        EXPECT_EQ(set.size(), order.size());
    }
    EXPECT_EQ(PageInfo(P::SimulationParameters).templateId, 113);
    EXPECT_EQ(PageInfo(P::ThreeDParameters).templateId, 311);
    // The caption "Sediment" occurs in mode 1 and in mode 6, so the caption lists above cannot
    // tell these two pages apart. Their template ids can.
    EXPECT_EQ(PageInfo(P::CoastSediment).templateId, 391);
    EXPECT_EQ(PageInfo(P::Sediment).templateId, 111);
}

TEST_F(ParameterSheetLogicTest, OpensOnTheFirstPageAndCoastalOnTidalAfterStorm)
{
    CParameterSheetLogic flow(0, 0, L"Case-1", record);
    EXPECT_EQ(flow.OpeningActivations(), std::vector<int>{0});
    CParameterSheetLogic coastal(6, 8, L"Case-1", record);
    // Index 1 is "Storm" and index 0 "Tidal": both get activated, and the sheet ends up showing
    // its first tab.
    EXPECT_EQ(coastal.OpeningActivations(), (std::vector<int>{1, 0}));
    CParameterSheetLogic none(9, 0, L"Case-1", record);
    EXPECT_TRUE(none.OpeningActivations().empty());
    ScriptedPages pages(none);
    EXPECT_TRUE(none.Ok(pages));  // no page: OK ends the sheet at once
    EXPECT_TRUE(FolderFiles(CaseFolder()).empty());
}

TEST_F(ParameterSheetLogicTest, ApplyStoresTheActivePageAndWritesTheModesFilesAsTheWritersDo)
{
    for (int mode : {0, 1, 5, 6}) {
        SCOPED_TRACE(mode);
        // Each mode writes a different set of files. Anything left by the previous mode, in either
        // folder, would show up in the maps compared below.
        std::filesystem::remove_all(CaseFolder());
        std::filesystem::remove_all(folder / "reference");
        std::filesystem::create_directories(CaseFolder());
        CParameterSheetLogic logic(mode, mode == 5 ? 6 : 0, L"Case-1", record);
        ScriptedPages pages(logic);
        // Page 1 rather than 0, so that storing the active page cannot be confused with storing
        // the first one. In mode 1 this is "Sediment Transport", which also keeps the refresh that
        // follows a size-class store out of this test.
        pages.active = 1;
        EXPECT_TRUE(logic.Apply(pages));
        EXPECT_EQ(pages.stored, std::vector<ParameterPage>{logic.Pages()[1]});
        EXPECT_FALSE(pages.modified[1]);
        EXPECT_TRUE(pages.modified[0]);
        EXPECT_EQ(orva::Narrow(record.m_caseFolder), CaseFolder());
        const auto written = FolderFiles(CaseFolder());
        // Guards the comparison below: two empty maps would be equal as well.
        EXPECT_FALSE(written.empty());
        EXPECT_EQ(written, Expected(mode, false));
    }
    EXPECT_TRUE(seams.messageBox.Calls().empty());
}

TEST_F(ParameterSheetLogicTest, ApplyWritesTheRecordsValuesAfterARefusedStoreAndKeepsThePageModified)
{
    // A time step set here can be recognised in the written file, which proves that the record's
    // value was written although the page refused to store.
    record.m_timeStep = 0.25;
    CParameterSheetLogic logic(0, 0, L"Case-1", record);
    ScriptedPages pages(logic);
    pages.refuse = {0};
    // Apply reports success after a refused store, because the files are still written; only the
    // page's modified flag tells that its input was not taken.
    EXPECT_TRUE(logic.Apply(pages));
    EXPECT_TRUE(pages.modified[0]);
    EXPECT_TRUE(pages.stored.empty());
    EXPECT_EQ(FolderFiles(CaseFolder()), Expected(0, false));
    EXPECT_NE(FolderFiles(CaseFolder()).at("river.flw_pmt").find("0.25"), std::string::npos);

    // A value that does not even parse: nothing stored, nothing written.
    std::filesystem::remove_all(CaseFolder());
    std::filesystem::create_directories(CaseFolder());
    // The page still refuses its store as well, but Exchange now fails first, and that ends Apply
    // before any file is written.
    pages.badInput = {0};
    EXPECT_FALSE(logic.Apply(pages));
    EXPECT_TRUE(FolderFiles(CaseFolder()).empty());
}

TEST_F(ParameterSheetLogicTest, OkStoresInTheModesOrderThenWritesAndARefusalWritesNothing)
{
    CParameterSheetLogic logic(5, 6, L"Case-1", record);
    ScriptedPages pages(logic);
    pages.active = 2;
    EXPECT_TRUE(logic.Ok(pages));
    EXPECT_EQ(pages.stored, CParameterSheetLogic::StoreOrder(5, 6));
    EXPECT_EQ(pages.log.front(), "exchange Wind and Rain");  // the active page is checked first
    EXPECT_EQ(FolderFiles(CaseFolder()), Expected(5, true));
    for (bool m : pages.modified)
        EXPECT_FALSE(m);

    std::filesystem::remove_all(CaseFolder());
    std::filesystem::create_directories(CaseFolder());
    // A new script, so that the log, the stored pages and the flags of the successful OK do not
    // mix with this run.
    ScriptedPages refusing(logic);
    refusing.active = 2;  // "Wind and Rain"
    // "Bed Roughness" is third in the store order of mode 5, so exactly the two pages before it
    // are stored by the time OK stops.
    refusing.refuse = {logic.IndexOf(P::BedRoughness)};
    EXPECT_FALSE(logic.Ok(refusing));
    EXPECT_EQ(refusing.stored, (std::vector<ParameterPage>{P::Advanced, P::SimulationParameters}));
    // OK went through other pages while storing; after the refusal it returns to the page that was
    // active when it was called.
    EXPECT_EQ(refusing.active, 2);
    EXPECT_EQ(refusing.log.back(), "activate Wind and Rain");
    EXPECT_TRUE(FolderFiles(CaseFolder()).empty());
}

TEST_F(ParameterSheetLogicTest, ApplyOfSizeClassesRebuildsTheClassPagesAndComesBack)
{
    CParameterSheetLogic logic(1, 0, L"Case-1", record);
    ScriptedPages pages(logic);
    pages.active = 0;  // "Sediment Size Classes"
    EXPECT_TRUE(logic.Apply(pages));
    // The whole log is compared, so one more or one fewer call fails the test. Each dependent page
    // is activated before it is refreshed, and the last step returns to the page Apply started on.
    const std::vector<std::string> expected = {
        "exchange Sediment Size Classes", "store Sediment Size Classes",  "activate Boundary Condition File",
        "refresh Boundary Condition File", "activate Bed Samples",        "refresh Bed Samples",
        "activate Sediment Size Classes"};
    EXPECT_EQ(pages.log, expected);
    EXPECT_EQ(pages.active, 0);

    CParameterSheetLogic wq(2, 0, L"Case-1", record);
    ScriptedPages wqPages(wq);
    EXPECT_TRUE(wq.Apply(wqPages));
    EXPECT_EQ(wqPages.log, (std::vector<std::string>{"exchange Simulation Options", "store Simulation Options",
                                                     "activate Initial Concentration", "refresh Initial Concentration",
                                                     "activate Simulation Options"}));
}

TEST_F(ParameterSheetLogicTest, CaseFolderFollowsTheProjectsUseOfCaseFolders)
{
    struct Case {
        int caseFolders;
        bool fromOk;
        const char* folder;
        int stepDone;
    };
    // The logic is given "Picked" while the shared name stays "Case-1", so the folder shows which
    // name was used. With case folders on, only OK sets m_inputChanged[2]; with them off, Apply
    // sets it too.
    const Case cases[] = {
        {1, false, "reach_Picked", 0},
        {1, true, "reach_Picked", 1},
        {0, false, "reach_Case-1", 1},
        {0, true, "reach_Case-1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.caseFolders) + (c.fromOk ? " ok" : " apply"));
        Shared().m_firstCaseConverted = c.caseFolders;
        // SetCaseFolder may set this flag, so it is cleared for each case; otherwise a 1 left by
        // an earlier case would hide a missing write.
        Shared().m_inputChanged[2] = 0;
        record.m_fileStem = L"river";
        CParameterSheetLogic logic(0, 0, L"Picked", record);
        logic.SetCaseFolder(c.fromOk);
        EXPECT_EQ(orva::Narrow(record.m_caseFolder), folder / c.folder);
        EXPECT_EQ(Shared().m_inputChanged[2], c.stepDone);
        EXPECT_EQ(record.m_fileStem, L"river");  // the caller's
    }
}

TEST_F(ParameterSheetLogicTest, FilesThatCannotBeWrittenAreNamedOnceAndKeepOkOpen)
{
    Shared().m_caseName = L"Missing";
    Shared().m_firstCaseConverted = 0;  // the record goes to reach_Missing, which does not exist
    for (int mode : {0, 5}) {
        SCOPED_TRACE(mode);
        seams.messageBox.Clear();
        CParameterSheetLogic logic(mode, 0, L"Case-1", record);
        ScriptedPages pages(logic);
        EXPECT_FALSE(logic.Apply(pages));
        EXPECT_FALSE(logic.Ok(pages));
        // Apply and OK each show a single message that covers all their failed files. The ASSERT
        // also protects the indexing of Calls() below.
        ASSERT_EQ(seams.messageBox.Calls().size(), 2u);  // one per write-out
        const auto& call = seams.messageBox.Calls()[0];
        EXPECT_EQ(call.caption, L"ORVA_GUI-File Save Error");
        EXPECT_EQ(call.icon, orva::MessageIcon::Error);
        const std::string flow = orva::JoinPath(folder / "reach_Missing", "river.flw_pmt");
        const std::wstring text = call.text;
        const std::size_t first = text.find(orva::Widen(flow));
        // Has to be fatal: with npos, `first + 1` wraps to 0, the second search covers the whole
        // text and finds nothing, and the check for a single mention would pass.
        ASSERT_NE(first, std::wstring::npos);
        EXPECT_EQ(text.find(orva::Widen(flow), first + 1), std::wstring::npos);  // ".flw_pmt" is written twice
        EXPECT_NE(text.find(L"river.wind"), std::wstring::npos);
        // The thermal file is among the files of mode 5 but not of mode 0, so only mode 5 has to
        // name it.
        if (mode == 5) {
            EXPECT_NE(text.find(L"river.thermal_pmt"), std::wstring::npos);
        }
    }
}
