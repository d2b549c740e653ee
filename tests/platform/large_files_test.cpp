// Large arrays filled on fresh, prefaulted memory and files read through a mapping hold what
// the plain ways would.
#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/large_array.h"
#include "platform/mapped_file.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(LargeArray, AssignLargeFillsLikeAssignEvenFromItsOwnElement)
{
    const std::size_t large = (std::size_t(1) << 21) / sizeof(double) + 7;  // past the size that takes fresh memory
    const std::size_t prefaulted = (std::size_t(9) << 20) / sizeof(double) + 3;  // its pages made on two threads
    for (std::size_t n : {std::size_t(0), std::size_t(5), large, prefaulted}) {
        std::vector<double> v{4.5, 1.0};
        orva::AssignLarge(v, n, v[0]);  // the value lives in the array being replaced
        ASSERT_EQ(v.size(), n);
        for (double x : v)
            ASSERT_EQ(x, 4.5) << n;
    }
    // Room already there: the same array is filled again.
    std::vector<int> w(100, 1);
    const int* before = w.data();
    orva::AssignLarge(w, 50, 7);
    EXPECT_EQ(w.data(), before);
    EXPECT_EQ(w, std::vector<int>(50, 7));
    // A large string's room, then its text.
    std::string text = "kept";
    orva::ReserveLarge(text, std::size_t(3) << 20);
    EXPECT_GE(text.capacity(), std::size_t(3) << 20);
    EXPECT_TRUE(text.empty());
}

// Making the pages of a range present never changes what the range holds, at any
// alignment and size.
TEST(LargeArray, PrefaultKeepsWhatTheRangeHolds)
{
    std::vector<unsigned char> bytes((std::size_t(20) << 20) + 123);
    for (std::size_t k = 0; k < bytes.size(); k += 4093)
        bytes[k] = static_cast<unsigned char>(k % 251 + 1);
    const std::vector<unsigned char> before = bytes;
    for (std::size_t offset : {std::size_t(0), std::size_t(1), std::size_t(4097)})
        orva::PrefaultForFill(bytes.data() + offset, bytes.size() - offset - 5);
    orva::PrefaultForFill(nullptr, 1 << 24);
    EXPECT_EQ(bytes, before);
}

// The sanitizers' allocators stand in for the C library's, whose heap the prepared blocks are.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ORVA_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define ORVA_OWN_ALLOCATOR 1
#endif
#endif

// The heap made ready beside the caller is given back whole once its helper has ended, and
// the blocks the heap hands out next are already in memory: the pages a large first picture
// would make one by one.
TEST(LargeArray, PreparedHeapIsGivenBackInMemory)
{
#ifdef ORVA_OWN_ALLOCATOR
    GTEST_SKIP() << "a sanitizer's allocator stands in for the C library's heap";
#else
    const std::size_t before = mallinfo2().uordblks;
    orva::PrepareHeapBeside(std::size_t(64) << 20).join();
    EXPECT_LE(mallinfo2().uordblks, before + (std::size_t(1) << 20));
    constexpr std::size_t kBytes = std::size_t(16) << 20;
    void* block = std::malloc(kBytes);
    ASSERT_NE(block, nullptr);
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
    std::vector<unsigned char> present(kBytes / page);
    ASSERT_EQ(mincore(reinterpret_cast<void*>(begin), (present.size() - 1) * page, present.data()), 0);
    std::size_t made = 0;
    for (std::size_t k = 0; k + 1 < present.size(); ++k)
        made += present[k] & 1;
    EXPECT_GE(made, (present.size() - 1) * 9 / 10);
    std::free(block);
    // Nothing asked: nothing taken, and no helper.
    EXPECT_FALSE(orva::PrepareHeapBeside(0).joinable());
#endif
}

TEST(MappedFile, GivesTheFileTextOrRefusesWhatIsNoRegularFile)
{
    orva::test::TempFolder folder;
    std::string big(3u << 20, 'x');
    big[12345] = '\n';
    big.back() = 'z';
    struct Case {
        std::string path;
        bool ok;
        std::string text;
    } cases[] = {
        {folder.WriteFile("small.txt", "1 2\r\n3 4\n"), true, "1 2\r\n3 4\n"},
        {folder.WriteFile("empty.txt", ""), true, ""},
        {folder.WriteFile("big.txt", big), true, big},
        {folder / "missing.txt", false, ""},
        {folder / "", false, ""},  // the folder itself
    };
    for (const Case& c : cases) {
        orva::MappedFile file;
        EXPECT_EQ(file.Open(c.path), c.ok) << c.path;
        EXPECT_EQ(file.Text(), c.text) << c.path;
    }
    // Closed, or opened again on a missing file: no text is left.
    orva::MappedFile file;
    ASSERT_TRUE(file.Open(cases[0].path));
    ASSERT_FALSE(file.Open(cases[3].path));
    EXPECT_TRUE(file.Text().empty());
    ASSERT_TRUE(file.Open(cases[0].path));
    file.Close();
    EXPECT_TRUE(file.Text().empty());
}

}  // namespace
