/*
 * Converts a stored value to another type by testing each allowed pair of source and target, and
 * leaves out untouched whenever it reports a type mismatch.
 */
#include "gridcontrol/dispatch/variant.h"

#include <limits>

namespace od {

Status Variant::CoerceTo(VarType wanted, Variant& out) const {
  const VarType have = Type();
  if (have == wanted) {
    out = *this;
    return kOk;
  }
  switch (wanted) {
    case VarType::I2:
      if (have == VarType::I4 && AsI4() >= std::numeric_limits<std::int16_t>::min() &&
          AsI4() <= std::numeric_limits<std::int16_t>::max()) {
        out = I2(static_cast<std::int16_t>(AsI4()));
        return kOk;
      }
      break;
    case VarType::I4:
      if (have == VarType::I2) {
        out = I4(AsI2());
        return kOk;
      }
      break;
    case VarType::Color:
      // A negative long has no colour: -1 cast to unsigned would come out as 0xFFFFFFFF, so it
      // ends in the mismatch instead.
      if (have == VarType::I4 && AsI4() >= 0) {
        out = OleColor(static_cast<std::uint32_t>(AsI4()));
        return kOk;
      }
      if (have == VarType::I2 && AsI2() >= 0) {
        out = OleColor(static_cast<std::uint32_t>(AsI2()));
        return kOk;
      }
      break;
    default:
      break;
  }
  return kTypeMismatch;
}

}  // namespace od
