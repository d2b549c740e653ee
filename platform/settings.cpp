/*
 * Keeps settings as strings in a map and moves them to and from a text file of escaped key=value
 * lines. Load replaces the map with what the file holds and Save writes the whole map back; the
 * getters and setters touch only the map, so a change reaches the disk only through Save.
 * Settings() hands out one store for the process, loaded on first use, unless SetSettingsStore has
 * put another in its place.
 */
#include "platform/settings.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "platform/text_reader.h"

namespace orva {

namespace {

// Values are stored one per line as key=value; newlines and backslashes are escaped so
// any value (a bar layout, a path) survives the round trip.
std::string Escape(const std::string& value)
{
    std::string out;
    for (char c : value) {
        // The backslash must be escaped too: a backslash followed by the letter n is written as
        // \\n, which stays distinct from a newline, written as \n.
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

std::string Unescape(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Each backslash consumes the character after it, so \\n gives a backslash and a plain n.
        // An unknown escape gives the character itself, and a lone backslash at the end is kept.
        if (value[i] == '\\' && i + 1 < value.size()) {
            char n = value[++i];
            out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        } else {
            out += value[i];
        }
    }
    return out;
}

SettingsStore* g_override = nullptr;

}

SettingsStore::SettingsStore(std::string filePath) : m_path(std::move(filePath)) {}

std::string SettingsStore::DefaultFilePath()
{
    return JoinPath(UserConfigFolder("orva_gui"), "settings.ini");
}

bool SettingsStore::Load()
{
    // Cleared before reading, so a failed Load leaves the store empty, not with its old values.
    m_values.clear();
    if (m_path.empty())
        return true;
    std::string text;
    if (!ReadWholeFile(m_path, text))
        return false;
    LineReader lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        if (line.empty() || line.front() == '#')
            continue;
        // Only the first '=' splits, so a=b=c gives key a and value b=c. When a key occurs twice,
        // the later line wins.
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        m_values[Unescape(line.substr(0, eq))] = Unescape(line.substr(eq + 1));
    }
    return true;
}

bool SettingsStore::Save(std::string* reason) const
{
    if (m_path.empty())
        return true;
    std::string folder = ParentFolder(m_path);
    if (!folder.empty()) {
        std::error_code made;
        std::filesystem::create_directories(folder, made);
        // The folder's presence decides, not the error code, which only supplies the reason's
        // text.
        if (!IsDirectory(folder)) {
            if (reason)
                *reason = made ? made.message() : std::string("Not a directory");
            return false;
        }
    }
    std::string text;
    for (const auto& [key, value] : m_values) {
        std::string k = Escape(key);
        // '=' inside a key would split wrongly on reading.
        for (char& c : k)
            if (c == '=')
                c = '_';
        text += k + "=" + Escape(value) + "\n";
    }
    return WriteFileAtomically(m_path, text, nullptr, reason);
}

std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) const
{
    auto it = m_values.find(key);
    return it == m_values.end() ? fallback : it->second;
}

int SettingsStore::GetInt(const std::string& key, int fallback) const
{
    auto it = m_values.find(key);
    int v = 0;
    // Text that is not wholly an int, such as 12px or a number too large, gives the fallback.
    return it != m_values.end() && ParseInt(it->second, v) ? v : fallback;
}

void SettingsStore::SetString(const std::string& key, const std::string& value)
{
    m_values[key] = value;
}

void SettingsStore::SetInt(const std::string& key, int value)
{
    m_values[key] = std::to_string(value);
}

bool SettingsStore::Has(const std::string& key) const
{
    return m_values.count(key) != 0;
}

void SettingsStore::Remove(const std::string& key)
{
    m_values.erase(key);
}

std::string SettingsStore::InstallFolder() const
{
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv(kInstallFolderEnvironment); env && *env)
        return env;
    return GetString(kInstallFolderKey);
}

SettingsStore& Settings()
{
    if (g_override)
        return *g_override;
    // Built once, on the first call that finds no override. Load's result is ignored, so an
    // unreadable file means starting with no values.
    static SettingsStore store = [] {
        SettingsStore s(SettingsStore::DefaultFilePath());
        s.Load();
        return s;
    }();
    return store;
}

void SetSettingsStore(SettingsStore* store)
{
    g_override = store;
}

}
