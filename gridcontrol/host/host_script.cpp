/*
 * Turns one text line of a script into a command with its words, turns words into typed variants,
 * and prints variants back in nearly the same notation. ParseLine keeps the surrounding quotes on
 * a string word, and ParseArgument and Unquoted later rely on them to tell text from numbers. The
 * functions keep no state between calls, and the parsers answer malformed input with nullopt
 * rather than an exception.
 */
#include "gridcontrol/host/host_script.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace quadrel_host {

std::optional<ScriptLine> ParseLine(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    // A # opens a comment only as the first word; in call Caption #1 the #1 stays an ordinary
    // word.
    if (words.empty() && c == '#') break;
    std::string word;
    if (c == '"') {
      // The quotes go back around the unescaped text, so "12" stays a string for ParseArgument
      // while a bare 12 becomes a long.
      word += '"';
      ++i;
      bool closed = false;
      while (i < line.size()) {
        // A backslash takes the next character as it stands: \n yields the letter n, not a line
        // break.
        if (line[i] == '\\' && i + 1 < line.size()) {
          word += line[i + 1];
          i += 2;
        } else if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        } else {
          word += line[i++];
        }
      }
      if (!closed) return std::nullopt;
      word += '"';
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '\n') word += line[i++];
    }
    words.push_back(word);
  }
  ScriptLine result;
  if (words.empty()) return result;
  result.command = words.front();
  result.words.assign(words.begin() + 1, words.end());
  return result;
}

std::string Unquoted(const std::string& word) {
  if (word.size() >= 2 && word.front() == '"' && word.back() == '"') return word.substr(1, word.size() - 2);
  return word;
}

namespace {
std::optional<long long> ParseInteger(const std::string& text, int base) {
  if (text.empty()) return std::nullopt;
  // strtoll tells overflow from a genuine limit value only through errno, so it must be cleared
  // first; the end check then refuses trailing text such as 12ab.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, base);
  if (errno != 0 || end != text.c_str() + text.size()) return std::nullopt;
  return v;
}
}  // namespace

std::optional<od::Variant> ParseArgument(const std::string& word) {
  if (word.size() >= 2 && word.front() == '"' && word.back() == '"') {
    const std::string inner = Unquoted(word);
    return od::Variant::String(std::wstring(inner.begin(), inner.end()));
  }
  // The prefix decides the type, so these tests must come before the plain decimal case: i2:5 is a
  // short, 5 a long and 0x5 a colour.
  if (word.rfind("0x", 0) == 0 || word.rfind("0X", 0) == 0) {
    const auto v = ParseInteger(word.substr(2), 16);
    if (!v || *v < 0 || *v > 0xFFFFFFFFll) return std::nullopt;
    return od::Variant::OleColor(static_cast<std::uint32_t>(*v));
  }
  if (word.rfind("i2:", 0) == 0) {
    const auto v = ParseInteger(word.substr(3), 10);
    if (!v || *v < std::numeric_limits<std::int16_t>::min() || *v > std::numeric_limits<std::int16_t>::max()) return std::nullopt;
    return od::Variant::I2(static_cast<std::int16_t>(*v));
  }
  if (word.rfind("r8:", 0) == 0) {
    const std::string text = word.substr(3);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size()) return std::nullopt;
    return od::Variant::R8(v);
  }
  const auto v = ParseInteger(word, 10);
  if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return od::Variant::I4(static_cast<std::int32_t>(*v));
}

std::string Describe(const od::Variant& value) {
  char text[32];
  switch (value.Type()) {
    case od::VarType::Empty: return "(none)";
    case od::VarType::I2: return "i2:" + std::to_string(value.AsI2());
    case od::VarType::I4: return std::to_string(value.AsI4());
    case od::VarType::R8: return "r8:" + std::to_string(value.AsR8());
    case od::VarType::Color:
      std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(value.AsColor()));
      return text;
    case od::VarType::I2Ref: return "(reference)";
    case od::VarType::String: {
      std::string out = "\"";
      for (wchar_t c : value.AsString()) out += c < 0x80 ? static_cast<char>(c) : '?';
      return out + "\"";
    }
  }
  return "";
}

}  // namespace quadrel_host
