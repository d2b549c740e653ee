/*
 * Covers reading and writing the internal bank lines in .bank_line, which the case keeps as a
 * scalar field with 1 on the first line, 2 on the second and 0 for neither. The file starts with
 * two counts, followed by that many zero-based i j pairs for each line. In the 3 x 2 mesh, pair
 * (i, j) is node i + 3 * j, so 2 1 is node 5.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/datastore/geo_case_fixture.h"

TEST(BankLine, ReadMarksBothLinesAndSkipsPairsOutsideTheMesh)
{
    GeoCase c;
    // Node (2, 0) is inactive in the 3 x 2 mesh; its value is never reset.
    c.Write(".bank_line", "3\t2\r\n0\t0\r\n1\t0\r\n2\t1\r\n0\t1\r\n7\t9\r\n");
    c.Load(ThreeByTwoGeo());
    CWHScalarField* field = c.Scalar(L"Internal Bank Line");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetValue(0), 1.0);
    EXPECT_EQ(field->GetValue(1), 1.0);
    EXPECT_EQ(field->GetValue(5), 1.0);
    EXPECT_EQ(field->GetValue(3), 2.0);
    EXPECT_EQ(field->GetValue(4), 0.0);
    EXPECT_EQ(field->m_dataMin, 0.0);
    EXPECT_EQ(field->m_dataMax, 2.0);
    EXPECT_EQ(field->m_displayMax, 2.0);

    c.Write(".bank_line", "0 0\r\n");
    // A new read clears the old marks and recomputes the range.
    c.manager.ReadInternalBankLine();
    EXPECT_EQ(field->GetValue(0), 0.0);
    EXPECT_EQ(field->m_dataMin, 0.0);
    EXPECT_EQ(field->m_dataMax, 0.0);
}

TEST(BankLine, WriteListsActiveNodesOfValueOneThenTwo)
{
    GeoCase c;
    c.Load(ThreeByTwoGeo());
    CWHScalarField* field = c.Scalar(L"Internal Bank Line");
    c.manager.m_mesh->SetNodeType(2, -10000);
    field->SetValue(2, 1.0);  // inactive: never written
    // Node 4 is set before node 1, but the file lists them by node number.
    field->SetValue(4, 1.0);
    field->SetValue(1, 1.0);
    field->SetValue(3, 2.0);
    field->SetValue(5, 1.5);  // on neither line
    c.manager.WriteInternalBankLine();
    EXPECT_EQ(c.Read(".bank_line"), "2\t1\r\n1\t0\r\n1\t1\r\n0\t1\r\n");

    // Reading it back gives the same lines.
    field->SetValue(4, 0.0);
    c.manager.ReadInternalBankLine();
    EXPECT_EQ(field->GetValue(4), 1.0);
    EXPECT_EQ(field->GetValue(5), 0.0);
}

TEST(BankLine, TruncatedFileKeepsThePairsBeforeTheDamage)
{
    GeoCase c;
    c.Write(".bank_line", "2 1\n1 0\n0 x\n0 1\n");
    c.Load(ThreeByTwoGeo());
    CWHScalarField* field = c.Scalar(L"Internal Bank Line");
    // Reading stops at the x, so the later pair 0 1 is not applied.
    EXPECT_EQ(field->GetValue(1), 1.0);
    EXPECT_EQ(field->GetValue(3), 0.0);
}
