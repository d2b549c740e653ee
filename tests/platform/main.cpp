// Test entry of the platform tests.
#include <gtest/gtest.h>

#include "platform/large_array.h"

int main(int argc, char** argv)
{
    // The allocator of the whole process as the program sets it at its start (large blocks
    // reused from the heap, which grows 64 MB at a time): the large arrays' tests see the
    // heap the program has.
    orva::SetAllocatorForLargeArrays();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
