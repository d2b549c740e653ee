/*
 * Checks how the sediment file names held by boundary strings are gathered into the global data.
 * Each table row builds a new set of strings and gives the two names expected afterwards. The
 * global names start with another case's value, so a row that expects none also proves that old
 * names are cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boundary/node_string_sets.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"

namespace {

struct SedimentStringSpec {
    // In the rows sedimentType acts as two bits: 1 is bed load, 2 suspended load, 3 both and 0
    // none.
    int kind, flowType, sedimentType;
    const wchar_t* bedLoad;
    const wchar_t* suspended;
};

// The names the checks read after the strings, in the file's order, are the case's.
struct SedimentFilesRow {
    const char* name;
    std::vector<SedimentStringSpec> strings;
    const wchar_t* bedLoad;
    const wchar_t* suspended;
};

}

TEST(SedimentBoundaryFiles, TheLastStringsCarryingEachFileOrNone)
{
    // The two names are chosen separately, and a later string of type 0 does not clear an earlier
    // one: the fourth row still yields a.sbc.
    const SedimentFilesRow rows[] = {
        {"no string", {}, L"", L""},
        {"an inlet without a sediment condition", {{1, 2, 0, L"", L""}}, L"", L""},
        {"a bed load, then both loads", {{1, 2, 1, L"a.bbc", L""}, {1, 2, 3, L"b.bbc", L"b.sbc"}}, L"b.bbc", L"b.sbc"},
        {"a suspended load before an inlet without one", {{1, 2, 2, L"", L"a.sbc"}, {1, 2, 0, L"", L""}}, L"", L"a.sbc"},
        // "Delete Sediment BC" leaves the type 0: a name the string kept is no condition.
        {"a name left on a string of sediment type 0", {{1, 2, 0, L"old.bbc", L"old.sbc"}}, L"", L""},
        {"an outlet's suspended load", {{2, 1, 2, L"", L"out.sbc"}}, L"", L"out.sbc"},
    };
    for (const SedimentFilesRow& row : rows) {
        SCOPED_TRACE(row.name);
        CWHBndNodeStringSet set;
        for (const SedimentStringSpec& spec : row.strings) {
            CWHBndNodeString* s = set.AppendString();
            s->SetKind(spec.kind);
            s->SetFlowType(spec.flowType);
            s->SetSedimentType(spec.sedimentType);
            s->SetBedLoadFile(spec.bedLoad);
            s->SetSuspendedLoadFile(spec.suspended);
        }
        CGlobalData g;
        g.m_bedLoadBoundaryFile = g.m_suspendedLoadBoundaryFile = L"another case's.bbc";
        boundary::RecordSedimentBoundaryFiles(&set, g);
        EXPECT_EQ(g.m_bedLoadBoundaryFile, row.bedLoad);
        EXPECT_EQ(g.m_suspendedLoadBoundaryFile, row.suspended);
    }
    CGlobalData g;
    g.m_bedLoadBoundaryFile = L"x.bbc";
    // A null set counts as one without strings, so x.bbc is cleared and not kept.
    boundary::RecordSedimentBoundaryFiles(nullptr, g);
    EXPECT_TRUE(g.m_bedLoadBoundaryFile.empty()) << "without strings, none";
}
