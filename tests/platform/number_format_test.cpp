#include <clocale>
#include <gtest/gtest.h>

#include "platform/number_format.h"

using namespace orva;

TEST(NumberFormat, FormsMatchTheCLibrary)
{
    struct Case {
        double value;
        std::string fixed8, fixed10, general, scientific6;
    };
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

TEST(NumberFormat, IgnoresTheUserLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(FormatFixed(1.5, 2), "1.50");
    EXPECT_EQ(FormatDefault(0.25), "0.25");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumberFormat, WideRoundTrip)
{
    const std::wstring text = L"Kármán \u00b0 \u4e2d\u6587 (m^2/s)";
    EXPECT_EQ(Widen(Narrow(text)), text);
    EXPECT_EQ(Narrow(L"abc"), "abc");
    // A stray byte that is not UTF-8 is kept rather than dropped.
    EXPECT_EQ(Widen("a\xE9" "b").size(), 3u);
}
