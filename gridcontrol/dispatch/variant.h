#pragma once
#include <cstdint>
#include <string>
#include <variant>

#include "gridcontrol/dispatch/status.h"

namespace od {

// The argument and result types the dispatch interfaces use.
enum class VarType { Empty, I2, I4, R8, String, Color, I2Ref };

// A colour as Windows stores it: 0x00BBGGRR.
struct Color {
  std::uint32_t value = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

// One argument or result of Invoke. String is the wide string of the interface;
// I2Ref points at a short the callee may change (event arguments such as KeyCode).
class Variant {
 public:
  Variant() = default;
  static Variant I2(std::int16_t v) { return Variant(Value(std::in_place_index<1>, v)); }
  static Variant I4(std::int32_t v) { return Variant(Value(std::in_place_index<2>, v)); }
  static Variant R8(double v) { return Variant(Value(std::in_place_index<3>, v)); }
  static Variant String(std::wstring v) { return Variant(Value(std::in_place_index<4>, std::move(v))); }
  static Variant OleColor(std::uint32_t v) { return Variant(Value(std::in_place_index<5>, Color{v})); }
  static Variant I2Ref(std::int16_t* v) { return Variant(Value(std::in_place_index<6>, v)); }

  VarType Type() const { return static_cast<VarType>(value_.index()); }
  std::int16_t AsI2() const { return std::get<1>(value_); }
  std::int32_t AsI4() const { return std::get<2>(value_); }
  double AsR8() const { return std::get<3>(value_); }
  const std::wstring& AsString() const { return std::get<4>(value_); }
  std::uint32_t AsColor() const { return std::get<5>(value_).value; }
  std::int16_t* AsI2Ref() const { return std::get<6>(value_); }

  // Converts to the wanted type where no value is lost: I4 to I2 only within the short's range,
  // I2 and non-negative I4 to a colour; everything else that differs is a type mismatch.
  Status CoerceTo(VarType wanted, Variant& out) const;

  friend bool operator==(const Variant&, const Variant&) = default;

 private:
  using Value = std::variant<std::monostate, std::int16_t, std::int32_t, double, std::wstring, Color, std::int16_t*>;
  explicit Variant(Value v) : value_(std::move(v)) {}
  Value value_;
};

}  // namespace od
