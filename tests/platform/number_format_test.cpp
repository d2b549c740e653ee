/*
 * Checks that the number formatting functions give the same text as printf, byte for byte, and
 * that texts survive the change between wide and narrow. Each form is compared with literal texts
 * or with snprintf run on the same value. Fixed tables hold the known edges, and generators with
 * constant seeds add many more values, so a failure comes back on the next run. The long
 * comparison builds one list of doubles, passes it through the single-number functions, then
 * through NumberWriter, whose text is compared once the writer's scope has ended. The snprintf
 * comparisons need a locale with a decimal point; the comma locale is confined to its own test.
 */
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "platform/number_format.h"
#include "tests/support/comma_locale.h"

using namespace orva;

TEST(NumberFormat, FormsMatchTheCLibrary)
{
    struct Case {
        double value;
        std::string fixed8, fixed10, general, scientific6;
    };
    // The general form keeps six significant digits and drops trailing zeros, so 9.81672 stays
    // whole while 123456789 becomes 1.23457e+08. An exponent below -4 also switches it to
    // scientific, as 1e-6 shows.
    const Case cases[] = {
        {0.0, "0.00000000", "0.0000000000", "0", "0.000000e+00"},
        {1.5, "1.50000000", "1.5000000000", "1.5", "1.500000e+00"},
        {-2.25, "-2.25000000", "-2.2500000000", "-2.25", "-2.250000e+00"},
        {9.81672, "9.81672000", "9.8167200000", "9.81672", "9.816720e+00"},
        {1e-6, "0.00000100", "0.0000010000", "1e-06", "1.000000e-06"},
        {123456789.0, "123456789.00000000", "123456789.0000000000", "1.23457e+08", "1.234568e+08"},
        {100.0, "100.00000000", "100.0000000000", "100", "1.000000e+02"},
        {0.1234567, "0.12345670", "0.1234567000", "0.123457", "1.234567e-01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.general);
        EXPECT_EQ(FormatFixed(c.value, 8), c.fixed8);
        EXPECT_EQ(FormatFixed(c.value, 10), c.fixed10);
        EXPECT_EQ(FormatDefault(c.value), c.general);
        EXPECT_EQ(FormatScientific(c.value, 6), c.scientific6);
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%g", c.value);
        EXPECT_EQ(FormatDefault(c.value), buffer);
    }
    EXPECT_EQ(FormatInt(-42), "-42");
    EXPECT_EQ(FormatGeneral(3.14159265, 3), "3.14");
}

TEST(NumberFormat, FixedAgreesWithPrintfOnTiesSignsAndMagnitudes)
{
    // Values on and beside rounding ties, negative zero and tiny negatives, the edge of
    // the integer path and beyond it, for every number of decimals the files use.
    std::vector<double> values = {0.125, 0.375, 2.5, 0.5, 1.005, 2.675, 1e-9, -1e-10, -0.0, 0.045, 999999.999999999,
                                  1e6, 1e6 - 1e-7, 123456.123456785, -98765.4321, 7.99999999, 0.000000005};
    // The unsigned product wraps at 64 bits, which is defined and is what keeps the sequence
    // going.
    unsigned long long seed = 12345;
    for (int k = 0; k < 20000; ++k) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        // The shift leaves 53 bits, as many as a double's mantissa holds, and the divisor is 2^53,
        // so unit is exact and lies in [0, 1).
        const double unit = static_cast<double>(seed >> 11) / 9007199254740992.0;
        // The remainder 0 to 12 gives scales from 1e-6 to 1e6, so the values pushed below stay
        // within 500000 of zero, on both sides.
        const double scale = std::pow(10.0, static_cast<int>(seed % 13) - 6);
        values.push_back((unit - 0.5) * scale);
        // Exact decimal ties in binary: halves of the last printed digit.
        values.push_back(static_cast<double>(static_cast<long long>(seed % 2000000) - 1000000) / 256.0);
    }
    for (int decimals : {0, 1, 3, 5, 8, 9, 10}) {
        for (double v : values) {
            char buffer[400];
            std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
            // ASSERT leaves the test at the first mismatch, so one broken rounding rule does not
            // print thousands of failures.
            ASSERT_EQ(FormatFixed(v, decimals), buffer) << decimals << " " << v;
        }
    }
}

// The default form has its own fast conversion; it must give printf's text for every
// value: random mantissas over the whole exponent range, integers, the values that round up
// to the next power of ten, the edges of the fixed range and exact rounding ties.
TEST(NumberFormat, DefaultFormIsPrintfsForEveryKindOfValue)
{
    // With six digits 999999.5 is an exact tie that rounds up to 1e+06, while 999999.4999999 stays
    // 999999. The tie 123456.5 goes to the even digit and gives 123456.
    std::vector<double> values = {999999.5, 9999995.0, 0.000099999949999, 0.0001, 0.00009999995, 999999.4999999,
                                  123456.5, 2.5, 0.125, 1e5, 1e6, 1e-5, 1e-4, 4.35, 1e300, 5e-324, 2.2250738585072014e-308,
                                  1.7976931348623157e308, -0.0, 3600.0 * 99999, 0.30000000000000004};
    // The shifts and exclusive ors below would turn a zero state into zero for good, so the seed
    // must not be zero.
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int k = 0; k < 300000; ++k) {
        double v = 0;
        std::uint64_t bits = next();
        switch (k % 4) {
        // Random bits can also form an infinity or a NaN; the isfinite check after the switch
        // drops those.
        case 0: std::memcpy(&v, &bits, sizeof v); break;  // any double
        // The range runs from -10000000 to 9999999, across the point where six digits no longer
        // hold an integer and the exponent form begins.
        case 1: v = static_cast<double>(static_cast<std::int64_t>(bits % 20000000) - 10000000); break;
        case 2: v = static_cast<double>(bits % 2000000) / 8.0 * std::pow(10.0, static_cast<int>(bits % 13) - 6); break;
        // Up to six digits and a half: 123456 at scale 1 gives 123456.5, a tie for %g. Scales
        // other than 1 may land slightly beside the tie.
        default: v = (static_cast<double>(bits % 1000000) + 0.5) * std::pow(10.0, static_cast<int>(bits % 41) - 20);
        }
        if (std::isfinite(v))
            values.push_back(v);
    }
    char buffer[64];
    for (double v : values) {
        std::snprintf(buffer, sizeof buffer, "%g", v);
        ASSERT_EQ(FormatDefault(v), buffer) << std::hexfloat << v;
    }
}

// Every form through the fast conversion against printf: the table holds ties, values
// that round up to the next power of ten, signs, zeros, denormals and the non-finite ones;
// the random values cover whole doubles, floats (what histories hold), integers, exact
// binary ties at many scales and values one ulp beside a decimal tie.
TEST(NumberFormat, EveryFormIsPrintfsByteForByte)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The sign of a NaN is printed too, which is why the table holds both this value and its
    // negation.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        double value;
        const char* e8;
        const char* f8;
        const char* g6;
    };
    // 9.9999999951 rounds up at the ninth digit and so moves the exponent to e+01, while
    // 9.9999999949 stays at 9.99999999e+00 yet still becomes 10 with six digits.
    const Row table[] = {
        {0.0, "0.00000000e+00", "0.00000000", "0"},
        {-0.0, "-0.00000000e+00", "-0.00000000", "-0"},
        {1.5, "1.50000000e+00", "1.50000000", "1.5"},
        {-2.25, "-2.25000000e+00", "-2.25000000", "-2.25"},
        {9.9999999951, "1.00000000e+01", "10.00000000", "10"},
        {9.9999999949, "9.99999999e+00", "9.99999999", "10"},
        {0.99999999996, "1.00000000e+00", "1.00000000", "1"},
        {-4.9e-9, "-4.90000000e-09", "-0.00000000", "-4.9e-09"},
        {0.125, "1.25000000e-01", "0.12500000", "0.125"},
        {1e-5, "1.00000000e-05", "0.00001000", "1e-05"},
        {123456789.0, "1.23456789e+08", "123456789.00000000", "1.23457e+08"},
        {1e100, "1.00000000e+100", nullptr, "1e+100"},
        {-1e-100, "-1.00000000e-100", "-0.00000000", "-1e-100"},
        {5e-324, "4.94065646e-324", "0.00000000", "4.94066e-324"},
        {2.2250738585072014e-308, "2.22507386e-308", "0.00000000", "2.22507e-308"},
        {1.7976931348623157e308, "1.79769313e+308", nullptr, "1.79769e+308"},
        {inf, "inf", "inf", "inf"},
        {-inf, "-inf", "-inf", "-inf"},
        {nan, "nan", "nan", "nan"},
        {-nan, "-nan", "-nan", "-nan"},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.e8);
        EXPECT_EQ(FormatScientific(r.value, 8), r.e8);
        // A null f8 marks a value whose fixed text is too long to write in the table; the snprintf
        // comparison below still covers it.
        if (r.f8) {
            EXPECT_EQ(FormatFixed(r.value, 8), r.f8);
        }
        EXPECT_EQ(FormatDefault(r.value), r.g6);
        // The largest double takes 309 digits before the point, so with the point, eight decimals
        // and the terminator it needs 319 bytes.
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.8e", r.value);
        EXPECT_EQ(FormatScientific(r.value, 8), buffer);
        std::snprintf(buffer, sizeof buffer, "%.8f", r.value);
        EXPECT_EQ(FormatFixed(r.value, 8), buffer);
    }

    std::vector<double> values;
    std::uint64_t state = 0x2545F4914F6CDD1Dull;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int k = 0; k < 200000; ++k) {
        const std::uint64_t bits = next();
        double v = 0;
        switch (k % 6) {
        case 0: std::memcpy(&v, &bits, sizeof v); break;
        case 1: {
            // The low 32 bits are taken as a float's pattern, then widened to a double.
            const std::uint32_t b32 = static_cast<std::uint32_t>(bits);
            float f = 0;
            std::memcpy(&f, &b32, sizeof f);
            v = f;
            break;
        }
        case 2: v = static_cast<double>(static_cast<std::int64_t>(bits % 2000000000) - 1000000000); break;
        // The shift leaves 24 bits, which fit an int without turning negative, so the power runs
        // from -10 to 10.
        case 3: v = static_cast<double>(static_cast<std::int64_t>(bits % 4000000) - 2000000) / 1024.0 *
                    std::pow(10.0, static_cast<int>(bits >> 40) % 21 - 10); break;
        case 4: {
            // A decimal tie of the 9th significant digit, then one ulp either side.
            const double tie = (static_cast<double>(bits % 900000000 + 100000000) + 0.5) *
                               std::pow(10.0, static_cast<int>(bits >> 40) % 41 - 28);
            // At scale 1, 123456789.5 moved one step down must print 1.23456789e+08 and one step
            // up 1.23456790e+08. The top bit picks the side.
            v = std::nextafter(tie, (bits >> 63) ? inf : -inf);
            break;
        }
        default: v = static_cast<float>((static_cast<double>(bits >> 11) / 9007199254740992.0 - 0.5) *
                                         std::pow(10.0, static_cast<int>(bits % 17) - 8));
        }
        // Infinities and NaNs are kept here: the texts are compared, not the numbers, so a NaN can
        // match.
        values.push_back(v);
    }
    char expected[400];
    for (double v : values) {
        // %e prints one digit before the point, so 16 decimals make 17 significant digits, enough
        // to tell any two doubles apart.
        for (int d : {0, 1, 6, 8, 10, 14, 16}) {
            std::snprintf(expected, sizeof expected, "%.*e", d, v);
            ASSERT_EQ(FormatScientific(v, d), expected) << d << " " << std::hexfloat << v;
        }
        for (int d : {1, 6, 9, 15, 17}) {
            std::snprintf(expected, sizeof expected, "%.*g", d, v);
            ASSERT_EQ(FormatGeneral(v, d), expected) << d << " " << std::hexfloat << v;
        }
        for (int d : {0, 3, 8, 10, 15}) {
            std::snprintf(expected, sizeof expected, "%.*f", d, v);
            ASSERT_EQ(FormatFixed(v, d), expected) << d << " " << std::hexfloat << v;
        }
    }

    // The writer's forms, number after number into one text (its block filling and
    // flushing on the way), and its runs of 4-byte reals and integers read from bytes.
    std::string written, want;
    std::vector<char> reals, ints;
    {
        // Nothing is flushed by hand, so written is compared only after this scope has destroyed
        // the writer.
        NumberWriter writer(written);
        for (std::size_t k = 0; k < values.size(); ++k) {
            const double v = values[k];
            // Spreads the integers over -100000000 to 299999999: k = 0 gives -100000000 and k = 1
            // gives 154435761. The range fits the 32-bit copy made below.
            const long long n = static_cast<long long>(k * 2654435761u % 400000000) - 100000000;
            writer.Scientific(v, 8);
            writer.Char('\t');
            writer.Fixed(v, k % 2 ? 8 : 3);
            writer.Char('\t');
            writer.Int(n);
            writer.Char('\n');
            std::snprintf(expected, sizeof expected, "%.8e\t%.*f\t%lld\n", v, k % 2 ? 8 : 3, v, n);
            want += expected;
            const float f = static_cast<float>(v);
            const std::int32_t i = static_cast<std::int32_t>(n);
            reals.insert(reals.end(), reinterpret_cast<const char*>(&f), reinterpret_cast<const char*>(&f) + 4);
            ints.insert(ints.end(), reinterpret_cast<const char*>(&i), reinterpret_cast<const char*>(&i) + 4);
        }
    }
    ASSERT_EQ(written, want);
    std::string runs, wantRuns;
    {
        NumberWriter writer(runs);
        // The separator follows each number, the last one included, so the three runs join without
        // any text between them.
        writer.ScientificReals(reals.data(), values.size(), 8, '\t');
        writer.Ints(ints.data(), values.size(), ';');
        writer.ScientificReals(reals.data(), 5, 3, '\n');
    }
    for (std::size_t k = 0; k < values.size(); ++k) {
        float f = 0;
        // The bytes lie in a char array with no promise of a float's alignment, so they are copied
        // out rather than read through a cast pointer.
        std::memcpy(&f, reals.data() + 4 * k, 4);
        std::snprintf(expected, sizeof expected, "%.8e\t", static_cast<double>(f));
        wantRuns += expected;
    }
    for (std::size_t k = 0; k < values.size(); ++k) {
        std::int32_t i = 0;
        std::memcpy(&i, ints.data() + 4 * k, 4);
        wantRuns += std::to_string(i) + ";";
    }
    for (std::size_t k = 0; k < 5; ++k) {
        float f = 0;
        std::memcpy(&f, reals.data() + 4 * k, 4);
        std::snprintf(expected, sizeof expected, "%.3e\n", static_cast<double>(f));
        wantRuns += expected;
    }
    ASSERT_EQ(runs, wantRuns);
}

TEST(NumberFormat, IgnoresTheUserLocale)
{
    // The object must keep its name and live to the end of the test, since the formatting below
    // has to run while the comma locale is set.
    test::ScopedCommaLocale locale;
    if (!locale.Active())
        GTEST_SKIP() << locale.Why();
    EXPECT_EQ(FormatFixed(1.5, 2), "1.50");
    EXPECT_EQ(FormatDefault(0.25), "0.25");
    // Fifteen digits hide the binary error of 0.1, and the trailing zeros are dropped; seventeen
    // would show 0.10000000000000001.
    EXPECT_EQ(FormatGeneral(0.1, 15), "0.1");
}

TEST(NumberFormat, WideRoundTrip)
{
    // Mixes plain letters with characters that take two and three bytes in UTF-8.
    const std::wstring text = L"Kármán \u00b0 \u4e2d\u6587 (m^2/s)";
    EXPECT_EQ(Widen(Narrow(text)), text);
    EXPECT_EQ(Narrow(L"abc"), "abc");
    // A stray byte that is not UTF-8 is kept rather than dropped.
    EXPECT_EQ(Widen("a\xE9" "b").size(), 3u);
}

TEST(NumberFormat, ScientificWithThreeExponentDigits)
{
    // Exponents are padded to three digits, where printf would write e+02 for 125; 1e100 already
    // has three and gains no zero.
    const std::pair<double, const char*> cases[] = {
        {125.0, "1.25000000e+002"},  {0.0, "0.00000000e+000"},   {-0.004, "-4.00000000e-003"},
        {1e100, "1.00000000e+100"},  {2.5e-308, "2.50000000e-308"}, {1.0 / 3.0, "3.33333333e-001"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatScientificExp3(value, 8), text) << value;
    // A NaN has no exponent, so nothing is padded.
    EXPECT_EQ(FormatScientificExp3(std::nan(""), 8), "nan");
    // The text already there must stay in front of the appended number.
    std::string out = "x=";
    AppendScientificExp3(out, 42.0, 2);
    EXPECT_EQ(out, "x=4.20e+001");
}
