// Test entry of the user-interface tests: wxWidgets is started once for all of them.
#include <gtest/gtest.h>

#include "platform/large_array.h"
#include "tests/ui/wx_program.h"

int main(int argc, char** argv)
{
    orva::SetAllocatorForLargeArrays();
    testing::InitGoogleTest(&argc, argv);
    orva::test::WxProgram program(argc, argv);
    if (!program.Started())
        return 2;
    return RUN_ALL_TESTS();
}
