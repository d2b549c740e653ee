/*
 * Gives a test its own folder, which lives as long as the TempFolder object, and reads and writes
 * whole files in binary, so line ends stay as given.
 */
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/paths.h"

namespace orva::test {

TempFolder::TempFolder()
{
    // mkdtemp replaces the six X's in place, so the string must be writable and afterwards holds
    // the real path.
    std::string pattern = JoinPath(orva::TempFolder(), "orva_test_XXXXXX");
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

TempFolder::~TempFolder()
{
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string TempFolder::operator/(std::string_view name) const
{
    return JoinPath(m_path, name);
}

bool WriteFileAt(const std::string& path, std::string_view content)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing flushes the buffer first, so a late write error still makes the result false.
    out.close();
    return !out.fail();
}

std::string TempFolder::WriteFile(std::string_view name, std::string_view content) const
{
    std::string path = *this / name;
    WriteFileAt(path, content);
    return path;
}

std::string ReadFileAt(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    // A file that cannot be opened reads as an empty string, just like an empty one.
    if (in)
        s << in.rdbuf();
    return s.str();
}

std::string TempFolder::ReadFile(std::string_view name) const
{
    return ReadFileAt(*this / name);
}

}
