/*
 * Switches the C locale to one with a decimal comma and puts the former one back when the object
 * goes. The constructor first tries the system's own locale; failing that, it compiles one into
 * the test build, points LOCPATH there and tries again. The object ends up active, or inactive
 * with the reason kept for the test to show.
 */
#include "tests/support/comma_locale.h"

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <gtest/gtest.h>

#include "tests/support/build_paths.h"
#include "tests/support/tool_output.h"

namespace orva::test {

namespace {

constexpr const char* kLocale = "de_DE.UTF-8";

// Tests the effect, not the name: a setlocale call that succeeded counts only when numbers now
// take a comma.
bool HasDecimalComma()
{
    const std::lconv* conventions = std::localeconv();
    return conventions && conventions->decimal_point && std::string(conventions->decimal_point) == ",";
}

}

ScopedCommaLocale::ScopedCommaLocale()
{
    // A null locale only asks for the current one. The answer is copied, because a later setlocale
    // may overwrite the string it points to.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    m_previous = previous ? previous : "C";
    if (std::setlocale(LC_ALL, kLocale) && HasDecimalComma()) {
        m_active = true;
        return;
    }
    const std::string folder = TestBinaryDir() + "/locales";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string made = folder + "/" + kLocale;
    // A locale left by an earlier run is used again, so localedef is not run for it a second time.
    if (!std::filesystem::exists(made + "/LC_NUMERIC")) {
        // localedef warns about the sources' flaws and still makes the locale: what it said
        // counts only when nothing was made.
        int status = 0;
        std::string said = ToolOutput("localedef -i de_DE -f UTF-8 '" + made + "' 2>&1", &status);
        while (!said.empty() && std::isspace(static_cast<unsigned char>(said.back())))
            said.pop_back();
        if (status != 0 && !std::filesystem::exists(made + "/LC_NUMERIC")) {
            m_why = "localedef could not make " + std::string(kLocale) + " (is the locales package installed?): " + said;
            FailInCi();
            return;
        }
    }
    // Must come before the second try, as setlocale looks under LOCPATH when it is called.
    setenv("LOCPATH", folder.c_str(), 1);
    m_active = std::setlocale(LC_ALL, kLocale) && HasDecimalComma();
    if (!m_active) {
        m_why = std::string(kLocale) + " made in " + folder + " could not be used";
        FailInCi();
    }
}

void ScopedCommaLocale::FailInCi() const
{
    const char* ci = std::getenv("CI");
    if (ci && std::string(ci) == "true")
        ADD_FAILURE() << m_why << "; in CI a test under the locale must run";
}

ScopedCommaLocale::~ScopedCommaLocale()
{
    std::setlocale(LC_ALL, m_previous.c_str());
}

}
