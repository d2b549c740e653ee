#pragma once
// A private folder for intermediate files that nobody else may see or name: made fresh
// (mode 0700, a name no other run can take) under the system's temporary folder, and
// removed with everything in it when the holder ends. Work files there can never
// overwrite or delete a file the user made.
#include <string>
#include <string_view>

namespace orva {

class ScratchFolder {
public:
    // `prefix` starts the folder's name ("orva-avi" gives /tmp/orva-avi-XXXXXX).
    explicit ScratchFolder(std::string_view prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // False when the folder could not be made; Error() then says why.
    bool Made() const { return !m_path.empty(); }
    const std::string& Path() const { return m_path; }
    const std::string& Error() const { return m_error; }
    // The path of `name` inside the folder.
    std::string operator/(std::string_view name) const;

private:
    std::string m_path;
    std::string m_error;
};

}
