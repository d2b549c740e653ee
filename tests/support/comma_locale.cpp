#include "tests/support/comma_locale.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "tests/support/build_paths.h"

namespace orva::test {

namespace {

constexpr const char* kLocale = "de_DE.UTF-8";

bool HasDecimalComma()
{
    const std::lconv* conventions = std::localeconv();
    return conventions && conventions->decimal_point && std::string(conventions->decimal_point) == ",";
}

}

ScopedCommaLocale::ScopedCommaLocale()
{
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
    if (!std::filesystem::exists(made + "/LC_NUMERIC")) {
        const std::string command = "localedef -i de_DE -f UTF-8 '" + made + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0 && !std::filesystem::exists(made + "/LC_NUMERIC")) {
            m_why = "localedef could not make " + std::string(kLocale) + " (is the locales package installed?)";
            return;
        }
    }
    setenv("LOCPATH", folder.c_str(), 1);
    m_active = std::setlocale(LC_ALL, kLocale) && HasDecimalComma();
    if (!m_active)
        m_why = std::string(kLocale) + " made in " + folder + " could not be used";
}

ScopedCommaLocale::~ScopedCommaLocale()
{
    std::setlocale(LC_ALL, m_previous.c_str());
}

}
