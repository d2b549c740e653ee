#pragma once
// The roads' comparison of two pictures of the view: a colour channel may differ by the
// shading tests' tolerance, and an edge may fall on the next pixel in one pixel of a
// thousand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace orva::test {

// The shading tests' tolerance per colour channel.
inline constexpr int kPictureTolerance = 12;

// Pixels whose colour differs by more than `tolerance` in a channel (-1: other sizes).
inline int Differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int tolerance)
{
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (std::size_t k = 0; k + 2 < a.size(); k += 3)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(a[k + c] - b[k + c]) > tolerance) {
                ++count;
                break;
            }
    return count;
}

// `now` shows what `expected` showed, `pixels` being the view's size.
inline void ExpectSamePicture(const std::vector<unsigned char>& expected, const std::vector<unsigned char>& now,
                              int pixels, const std::string& what)
{
    ASSERT_FALSE(expected.empty()) << what;
    const int differing = Differing(expected, now, kPictureTolerance);
    EXPECT_GE(differing, 0) << what << ": the view's size changed";
    EXPECT_LE(differing, pixels / 1000) << what;
}

}  // namespace orva::test
