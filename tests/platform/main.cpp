// Test entry of the platform tests.
#include <gtest/gtest.h>

#include "platform/large_array.h"

int main(int argc, char** argv)
{
    orva::SetAllocatorForLargeArrays();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
