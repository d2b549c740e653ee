#pragma once
// Paths given by the user or listed in a project file, made to name the right file
// wherever the program was started and wherever the project folder now lies.
#include <string>
#include <string_view>

namespace orva {

// As ResolveAgainst, for a file listed by a folder that may have been moved or copied
// since (its layout kept): when the stored path names nothing, the same file under
// `baseFolder`, in the stored path's subfolder whose name starts with `subfolderPrefix`
// (a project's case folders), or directly in `baseFolder` for a file of no such
// subfolder; else the resolved path as it is.
std::string ResolveMoved(std::string_view baseFolder, std::string_view storedPath, std::string_view subfolderPrefix);

// A path given by the user (command line, a drop) made absolute against the current
// folder at once, so nothing later depends on where the program was started.
std::string AbsolutePath(std::string_view path);

}
