/*
 * Stores registry keys as small text files below a root folder, with the key's path as the file's
 * path. WriteKey formats its pairs and leaves the disk work to WriteFile, while ReadValue searches
 * what ReadKey parsed. Failures come back as false or nullopt.
 */
#include "gridcontrol/dispatch/key_registry.h"

#include <cstdlib>
#include <cstdio>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "platform/regular_file.h"

namespace od {

namespace fs = std::filesystem;

fs::path KeyRegistry::DefaultRoot() {
  // A variable that is set but empty counts as unset, here and in the fallbacks below.
  if (const char* dir = std::getenv("ORVA_CONTROL_REGISTRY"); dir != nullptr && *dir != 0) return dir;
  fs::path data;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != 0)
    data = xdg;
  else if (const char* home = std::getenv("HOME"); home != nullptr && *home != 0)
    data = fs::path(home) / ".local" / "share";
  else
    data = fs::temp_directory_path();
  return data / "orva" / "control-registry";
}

bool KeyRegistry::WriteFile(const std::string& key, const std::string& content) const {
  const fs::path target = PathOf(key);
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) return false;
  std::string tempName = ".";
  tempName += target.filename().string();
  tempName += ".tmp";
  tempName += std::to_string(::getpid());
  // The temporary file sits in the target's own folder so that the rename stays within one file
  // system. The process id in its name keeps two processes writing the same key apart.
  const fs::path temp = target.parent_path() / tempName;
  {
    // Opened as every named file is: whatever else lies at the name is refused, never waited on.
    orva::StdioFile out = orva::OpenRegularFileStream(temp.string(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(content.data(), 1, content.size(), out.get()) == content.size();
    // Buffered bytes may reach the disk only at fclose, so its result counts as much as that of
    // fwrite. release() gives up ownership first, or the file would be closed twice.
    if (std::fclose(out.release()) != 0 || !written) {
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return false;
  }
  return true;
}

bool KeyRegistry::WriteKey(const std::string& key, const KeyValues& values) const {
  std::string content;
  for (const auto& [name, value] : values) content += name + "=" + value + "\n";
  return WriteFile(key, content);
}

std::optional<KeyValues> KeyRegistry::ReadKey(const std::string& key) const {
  // A key that is no regular file is none: a FIFO or a device there is never waited on.
  orva::RegularFileInput in(PathOf(key).string());
  if (!in.is_open()) return std::nullopt;
  KeyValues values;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only the first '=' separates, so "a=b=c" reads as name "a" with value "b=c". Lines without
    // one are skipped.
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    values.emplace_back(line.substr(0, eq), line.substr(eq + 1));
  }
  return values;
}

std::optional<std::string> KeyRegistry::ReadValue(const std::string& key, const std::string& name) const {
  const std::optional<KeyValues> values = ReadKey(key);
  if (!values) return std::nullopt;
  // With duplicate names the first one wins.
  for (const auto& [n, v] : *values)
    if (n == name) return v;
  return std::nullopt;
}

bool KeyRegistry::RemoveKey(const std::string& key) const {
  const fs::path target = PathOf(key);
  std::error_code ec;
  // symlink_status doesn't follow links, so a symbolic link at the key's place is refused as not
  // regular instead of being judged by its target.
  const fs::file_status status = fs::symlink_status(target, ec);
  if (status.type() == fs::file_type::not_found) return true;
  if (status.type() != fs::file_type::regular) return false;
  if (!fs::remove(target, ec) || ec) return false;
  // Folders the key needed go with it once empty, up to the registry's root.
  for (fs::path folder = target.parent_path(); folder != root_ && folder.has_relative_path(); folder = folder.parent_path()) {
    // Stops at the first folder that still holds something or can't be removed. The root itself
    // stays, since the loop ends on reaching it.
    if (!fs::is_empty(folder, ec) || ec || !fs::remove(folder, ec)) break;
  }
  return true;
}

}  // namespace od
