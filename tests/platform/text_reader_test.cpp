/*
 * Checks the text readers from whole files down to single numbers. LineReader cuts a text into
 * lines, TokenScanner walks through one text with a position that each read moves on, and
 * ParseDouble and ParseInt judge a complete token. Reads report failure by their return value and
 * leave the caller's number as it was. The scanner's decimals are also compared with
 * std::from_chars, both on chosen edge cases and on generated tokens.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <random>

#include "platform/text_reader.h"
#include "tests/support/temp_folder.h"

using namespace orva;

TEST(LineReader, AcceptsLfAndCrLfAndLongLines)
{
    std::string longLine(100000, 'x');
    // Five lines: the empty one between two line feeds counts, and so does "last", which has no
    // line end.
    std::string text = "first\r\nsecond\n\n" + longLine + "\r\nlast";
    LineReader lines(text);
    std::string_view line;
    std::vector<std::string> got;
    while (lines.Next(line))
        got.emplace_back(line);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0], "first");
    EXPECT_EQ(got[1], "second");
    EXPECT_EQ(got[2], "");
    EXPECT_EQ(got[3], longLine);
    EXPECT_EQ(got[4], "last");
    EXPECT_EQ(lines.LineNumber(), 5u);
}

TEST(TokenScanner, ReadsNumbersLikeAStream)
{
    // Each read stops right behind its number, so the order of the reads below must follow this
    // text.
    TokenScanner s("  12 -3.5e2\t+7 .5 1. 0x10 word\r\n 4");
    int i = 0;
    double d = 0;
    EXPECT_TRUE(s.ReadInt(i));
    EXPECT_EQ(i, 12);
    EXPECT_TRUE(s.ReadDouble(d));
    EXPECT_DOUBLE_EQ(d, -350.0);
    EXPECT_TRUE(s.ReadInt(i));
    EXPECT_EQ(i, 7);
    EXPECT_TRUE(s.ReadDouble(d));
    EXPECT_DOUBLE_EQ(d, 0.5);
    EXPECT_TRUE(s.ReadDouble(d));
    EXPECT_DOUBLE_EQ(d, 1.0);
    // Like a stream: "0x10" reads as 0, leaving "x10".
    EXPECT_TRUE(s.ReadInt(i));
    EXPECT_EQ(i, 0);
    std::string_view token;
    EXPECT_TRUE(s.ReadToken(token));
    EXPECT_EQ(token, "x10");
    EXPECT_FALSE(s.Failed());
}

TEST(TokenScanner, FailureNeverLeavesAStaleValue)
{
    TokenScanner s("abc");
    // 42 is a marker: it must still be there after the failed read.
    double d = 42;
    EXPECT_FALSE(s.ReadDouble(d));
    EXPECT_EQ(d, 42);
    EXPECT_TRUE(s.Failed());

    TokenScanner empty("   \n ");
    int i = 7;
    EXPECT_FALSE(empty.ReadInt(i));
    EXPECT_EQ(i, 7);
    EXPECT_TRUE(empty.AtEnd());

    // Beyond the 2147483647 a 32-bit int can hold, so ReadInt must refuse it rather than wrap or
    // clamp. The 64-bit read uses a new scanner, because this one has already failed.
    TokenScanner overflow("99999999999");
    EXPECT_FALSE(overflow.ReadInt(i));
    long long big = 0;
    TokenScanner again("99999999999");
    EXPECT_TRUE(again.ReadInt64(big));
    EXPECT_EQ(big, 99999999999LL);
}

TEST(TokenScanner, LinesAndSkipping)
{
    TokenScanner s("KEYWORD line\r\n1 2\n3");
    s.SkipLine();
    int a = 0, b = 0;
    EXPECT_TRUE(s.ReadInt(a));
    std::string_view rest;
    // ReadInt stopped just behind the 1, so the rest of that line still has its leading blank.
    // ReadLine also consumes the line end, which puts the next read at 3.
    EXPECT_TRUE(s.ReadLine(rest));
    EXPECT_EQ(rest, " 2");
    EXPECT_TRUE(s.ReadInt(b));
    EXPECT_EQ(b, 3);
    EXPECT_TRUE(s.AtEnd());
}

TEST(ParseNumbers, WholeTokenOnly)
{
    double d = 0;
    int i = 0;
    EXPECT_TRUE(ParseDouble(" 1.25 ", d));
    EXPECT_DOUBLE_EQ(d, 1.25);
    // ParseDouble refuses trailing text that the scanner would leave for the next read; only
    // blanks around the number are allowed.
    EXPECT_FALSE(ParseDouble("1.25x", d));
    EXPECT_FALSE(ParseDouble("", d));
    EXPECT_TRUE(ParseInt("-17", i));
    EXPECT_EQ(i, -17);
    EXPECT_FALSE(ParseInt("1.5", i));
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
}

// The scanner's quick path for plain decimals must give the very double, and stop at the
// very character, that from_chars does (the reference for every number the files hold).
TEST(TokenScanner, DecimalsReadAsFromCharsReadsThem)
{
    auto expectSame = [](const std::string& token) {
        double reference = 0;
        const char* stop = std::from_chars(token.data(), token.data() + token.size(), reference).ptr;
        TokenScanner s(token);
        double got = 0;
        ASSERT_TRUE(s.ReadDouble(got)) << token;
        // Compares the bytes because == holds 0.0 and -0.0 equal and a NaN unequal to itself.
        EXPECT_EQ(std::memcmp(&got, &reference, sizeof got), 0) << token << " " << got << " " << reference;
        std::string_view rest;
        const std::string expectedRest(stop, token.data() + token.size());
        // ReadLine returns false when nothing is left, which is right only if from_chars consumed
        // the whole token too.
        if (s.ReadLine(rest))
            EXPECT_EQ(rest, expectedRest) << token;
        else
            EXPECT_TRUE(expectedRest.empty()) << token;
    };
    // Among the cases: 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold,
    // so it must round; "1e" has no exponent digits, so the number ends before the e.
    for (const char* token : {"0", "-0", "-0.0", "0.1", "512345.00000000", "4123456.12345678", "-20000", "1.",
                              "120.25x", "9007199254740993", "9007199254740992.5", "12345678901234567890",
                              "0.0000000000000000000001", "0.00000000000000000000001", "1e5", "2.5E-3", "1e",
                              "0x10", "inf", "-nan", ".5", "-.25", "3.14159265358979323846", "00000000000000000000001.5",
                              "1.7976931348623157e308", "99999999999999999999999"})
        expectSame(token);
    // The fixed seed gives the same tokens in every run, so a failure can be repeated.
    std::mt19937_64 random(17);
    for (int k = 0; k < 20000; ++k) {
        // The random shift of 0 to 63 bits spreads the numbers over short and long ones;
        // unshifted, nearly all would have 18 to 20 digits.
        const unsigned long long digits = random() >> (random() % 64);
        std::string token = std::to_string(digits);
        // Counts the digits behind the point. For "123", 1 gives "12.3", 0 gives "123." and 3, the
        // full length, leaves out the point.
        const std::size_t point = random() % (token.size() + 1);
        if (point < token.size())
            token.insert(token.size() - point, 1, '.');
        if (random() % 2)
            token.insert(0, 1, '-');
        expectSame(token);
    }
}

TEST(ReadWholeFile, ReadsExactlyAndReportsMissingFiles)
{
    test::TempFolder folder;
    // The length is given because the zero byte would otherwise end the string after "a".
    std::string content("a\0b\r\nc", 6);
    std::string path = folder.WriteFile("f.txt", content);
    std::string out;
    EXPECT_TRUE(ReadWholeFile(path, out));
    EXPECT_EQ(out, content);
    // out still holds the content of the read before, so this also shows that a failed read
    // empties it.
    EXPECT_FALSE(ReadWholeFile(folder / "missing.txt", out));
    EXPECT_TRUE(out.empty());
    // A folder in a file's place is no file, and no giant allocation.
    folder.WriteFile("dir.txt/inner", "x");
    EXPECT_FALSE(ReadWholeFile(folder / "dir.txt", out));
    EXPECT_TRUE(out.empty());
}
