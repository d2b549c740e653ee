#include <gtest/gtest.h>

#include "datastore/global_data.h"
#include "tools/node_string_paths.h"

// A project first opened without case folders keeps writing into the case that is loaded,
// not into the folder of the highest case number.
TEST(NodeStringPaths, TheLoadedCasesFolderAlsoInAProjectFirstOpenedWithoutCaseFolders)
{
    CGlobalData g;
    g.m_projectKey = L"/data/reach";
    for (int flat : {0, 1}) {
        SCOPED_TRACE(flat);
        g.m_noCaseFolder = flat;
        g.m_caseName = L"Case-1";
        EXPECT_EQ(node_string_paths::CaseFile(g, L"reach", L".nsg"), L"/data/reach_Case-1/reach.nsg");
        g.m_caseName = L"Case-2";
        EXPECT_EQ(node_string_paths::CaseFile(g, L"reach", L".nsg"), L"/data/reach_Case-2/reach.nsg");
        EXPECT_EQ(node_string_paths::CaseFile(g, L"reach", L".cs_hyd"), L"/data/reach_Case-2/reach.cs_hyd");
    }
}
