#pragma once
// Helpers of the fuzz targets: a scratch folder per process, removed at its end, inputs cut into several
// files, and the seed each target writes into its corpus folder from the project's own
// writers (or a small valid file) before the fuzzer reads the corpus.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <string>
#include <string_view>
#include <vector>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "platform/text_reader.h"

namespace orva::fuzz {

// Parts of one input are separated by this line.
inline constexpr std::string_view kSeparator = "@@\n";

// A fresh folder under the temporary folder, made once per process and removed with
// everything in it when the process ends (libFuzzer leaves by exit(), which runs it).
class ScratchFolder {
public:
    ScratchFolder()
    {
        path_ = JoinPath(TempFolder(), "orva_fuzz_XXXXXX");
        if (!mkdtemp(path_.data()))
            std::abort();
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

inline const std::string& Folder()
{
    static const ScratchFolder folder;
    return folder.Path();
}

inline std::string InFolder(const std::string& name) { return JoinPath(Folder(), name); }

// The input cut at the separator into `count` parts; missing parts are empty and the last
// part keeps any further separators.
inline std::vector<std::string_view> Split(const std::uint8_t* data, std::size_t size, std::size_t count)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    for (std::size_t k = 0; k < count; ++k) {
        if (k + 1 == count) {
            parts.push_back(input);
            break;
        }
        const std::size_t cut = input.find(kSeparator);
        parts.push_back(input.substr(0, cut));
        input = cut == std::string_view::npos ? std::string_view() : input.substr(cut + kSeparator.size());
    }
    return parts;
}

// The parts joined as Split cuts them.
inline std::string Join(const std::vector<std::string>& parts)
{
    std::string out;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k)
            out += kSeparator;
        out += parts[k];
    }
    return out;
}

inline void WriteFile(const std::string& path, std::string_view content)
{
    if (!WriteFileAtomically(path, content))
        std::abort();
}

// The file's content, or empty when it cannot be read.
inline std::string ReadFile(const std::string& path)
{
    std::string text;
    if (!ReadWholeFile(path, text))
        text.clear();
    return text;
}

// Writes the seed into the first corpus folder named on the command line (the first
// argument not starting with '-'), unless it holds the seed already.
inline void WriteSeed(int argc, char** argv, const std::string& seed)
{
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (arg.empty() || arg[0] == '-')
            continue;
        if (IsDirectory(arg))
            WriteFile(JoinPath(arg, "seed"), seed);
        return;
    }
}

}
