#pragma once
// The registry of in-process servers: a folder of key files, one file per key (for example
// "CLSID/{...}" or "ProgID/NAME.Class.1"), each holding "name=value" lines.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace od {

using KeyValues = std::vector<std::pair<std::string, std::string>>;

class KeyRegistry {
 public:
  explicit KeyRegistry(std::filesystem::path root) : root_(std::move(root)) {}

  // $ORVA_CONTROL_REGISTRY when set, else "orva/control-registry" in the user's data folder.
  static std::filesystem::path DefaultRoot();

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path PathOf(const std::string& key) const { return root_ / key; }

  // Written to a temporary file beside the key and renamed over it, so a failed write
  // leaves the key as it was.
  bool WriteKey(const std::string& key, const KeyValues& values) const;
  bool WriteFile(const std::string& key, const std::string& content) const;

  std::optional<KeyValues> ReadKey(const std::string& key) const;
  std::optional<std::string> ReadValue(const std::string& key, const std::string& name) const;

  // True when the key no longer exists afterwards; emptied folders below the root go too.
  bool RemoveKey(const std::string& key) const;

 private:
  std::filesystem::path root_;
};

}  // namespace od
