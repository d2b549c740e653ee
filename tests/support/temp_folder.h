#pragma once
// A fresh temporary folder for one test, removed with everything in it afterwards.
#include <string>
#include <string_view>

namespace orva::test {

// Writes a file at `path` (its folder created as needed); false when it cannot be written.
bool WriteFileAt(const std::string& path, std::string_view content);
// The bytes of the file at `path`; empty when it cannot be read. The stream buffer's own copy,
// not a character at a time: tests compare whole case files after every step.
std::string ReadFileAt(const std::string& path);

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // Path of a name inside the folder.
    std::string operator/(std::string_view name) const;
    // Writes a file (folders created as needed) and returns its path.
    std::string WriteFile(std::string_view name, std::string_view content) const;
    std::string ReadFile(std::string_view name) const;

private:
    std::string m_path;
};

}
