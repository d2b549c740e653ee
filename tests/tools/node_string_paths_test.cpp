#include <gtest/gtest.h>

#include "datastore/global_data.h"
#include "tools/node_string_paths.h"

TEST(NodeStringPaths, CaseFolderOrTheCaseCountOfAProjectOpenedWithoutCaseFolders)
{
    CGlobalData g;
    g.m_projectKey = L"/data/reach";
    g.m_caseName = L"Case-2";
    EXPECT_EQ(node_string_paths::CaseFile(g, 3, L"reach", L".nsg"), L"/data/reach_Case-2/reach.nsg");
    g.m_noCaseFolder = 1;
    EXPECT_EQ(node_string_paths::CaseFile(g, 3, L"reach", L".nsg"), L"/data/reach_Case-3/reach.nsg");
    EXPECT_EQ(node_string_paths::CaseFile(g, 1, L"reach", L".cs_hyd"), L"/data/reach_Case-1/reach.cs_hyd");
}
