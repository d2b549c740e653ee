/*
 * Checks the two parsing steps of a host script. ParseLine cuts a line into a command and words,
 * and ParseArgument turns one word into a typed value. Quoted words keep their outer quotes after
 * splitting, because those quotes are what tells the second step that "12.5" is text and not a
 * number.
 */
#include <gtest/gtest.h>

#include "gridcontrol/host/host_script.h"

namespace {

using od::Variant;
using quadrel_host::ParseArgument;
using quadrel_host::ParseLine;

TEST(QuadrelHostScript, LinesSplitIntoCommandAndWords) {
  struct Case {
    const char* line;
    const char* command;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"call setCellValue 1 2 \"12.5\"", "call", {"setCellValue", "1", "2", "\"12.5\""}},
      {"  invoke\t9 0 0 \"two words\"\r", "invoke", {"9", "0", "0", "\"two words\""}},
      {"type \"say \\\"hi\\\"\"", "type", {"\"say \"hi\"\""}},
      {"call x \"\"", "call", {"x", "\"\""}},
      {"# a comment", "", {}},
      {"   ", "", {}},
  };
  for (const Case& c : cases) {
    const auto line = ParseLine(c.line);
    ASSERT_TRUE(line.has_value()) << c.line;
    EXPECT_EQ(line->command, c.command) << c.line;
    EXPECT_EQ(line->words, c.words) << c.line;
  }
  // An open quote gives no value at all, while a comment or blank line gives a value with an empty
  // command.
  EXPECT_FALSE(ParseLine("call x \"open").has_value());
}

TEST(QuadrelHostScript, ArgumentsAreTypedByTheirForm) {
  struct Case {
    const char* word;
    std::optional<Variant> want;
  };
  // Numbers that do not fit are refused, not cut down: 40000 is above the I2 limit of 32767, and
  // 0x1FFFFFFFF needs 33 bits.
  const Case cases[] = {
      {"5", Variant::I4(5)},
      {"-70000", Variant::I4(-70000)},
      {"i2:-3", Variant::I2(-3)},
      {"i2:40000", std::nullopt},
      {"0xDCDCDC", Variant::OleColor(0xDCDCDC)},
      {"0x1FFFFFFFF", std::nullopt},
      {"r8:2.5", Variant::R8(2.5)},
      {"\"text\"", Variant::String(L"text")},
      {"\"\"", Variant::String(L"")},
      {"12abc", std::nullopt},
      {"99999999999", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseArgument(c.word), c.want) << c.word;
}

}  // namespace
