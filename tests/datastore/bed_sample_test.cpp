/*
 * Checks a bed sample, which holds one fraction per size class plus the porosity in an extra last
 * slot. SetClassCount sizes the values and has to come first, because SetValue ignores an index
 * without a slot. IsValid then tests the sum of the fractions.
 */
#include "datastore/bed_sample.h"

#include <gtest/gtest.h>

namespace {

COrva2d_BedSample Sample(std::initializer_list<double> fractions)
{
    COrva2d_BedSample s;
    s.SetClassCount(static_cast<int>(fractions.size()));
    int i = 0;
    for (double f : fractions)
        s.SetValue(i++, f);
    return s;
}

TEST(BedSample, ValidWhenTheFractionsSumToOne)
{
    EXPECT_EQ(Sample({0.3, 0.7}).IsValid(), 1);
    EXPECT_EQ(Sample({0.3, 0.69}).IsValid(), 0);
    // 0.3 + 0.699995 is 0.999995, short of 1 by 5e-6.
    EXPECT_EQ(Sample({0.3, 0.699995}).IsValid(), 1);  // within 1e-5
    EXPECT_EQ(Sample({0.3, 0.72}).IsValid(), 0);
    // The preset porosity is not part of the sum, or this would come to 1.4.
    EXPECT_EQ(Sample({1.0}).IsValid(), 1);
    EXPECT_EQ(Sample({}).IsValid(), 0);               // no classes
    EXPECT_EQ(COrva2d_BedSample().IsValid(), 0);      // never allocated
}

TEST(BedSample, SetClassCountPresetsThePorosityAndReplacesOldValues)
{
    COrva2d_BedSample s;
    EXPECT_EQ(s.m_allocated, 0);
    s.SetClassCount(3);
    EXPECT_EQ(s.m_classCount, 3);
    EXPECT_EQ(s.m_allocated, 1);
    ASSERT_EQ(s.m_values.size(), 4u);
    EXPECT_DOUBLE_EQ(s.m_values[3], 0.4);
    s.SetValue(3, 0.35);
    s.SetValue(0, 0.5);
    EXPECT_DOUBLE_EQ(s.m_values[3], 0.35);

    s.SetClassCount(1);
    ASSERT_EQ(s.m_values.size(), 2u);
    EXPECT_DOUBLE_EQ(s.m_values[1], 0.4);
}

TEST(BedSample, BadIndicesAndCountsAreHarmless)
{
    COrva2d_BedSample s;
    s.SetValue(0, 1.0);  // nothing allocated yet
    EXPECT_TRUE(s.m_values.empty());
    s.SetClassCount(2);
    // Two classes give slots 0 to 2, so 3 is ignored.
    s.SetValue(3, 9.0);
    s.SetValue(-1, 9.0);
    EXPECT_DOUBLE_EQ(s.m_values[2], 0.4);
    s.SetClassCount(-5);
    EXPECT_EQ(s.m_classCount, 0);
    ASSERT_EQ(s.m_values.size(), 1u);
    EXPECT_DOUBLE_EQ(s.m_values[0], 0.4);
}

}
