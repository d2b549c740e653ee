/*
 * Defines the result codes the dispatch code returns and the test that tells success from failure
 * by sign.
 */
#pragma once
#include <cstdint>

namespace od {

// Result codes with the values COM gives them, so a container ported from Windows reads them as it did.
using Status = std::int32_t;

inline constexpr Status kOk = 0;
inline constexpr Status kFalse = 1;
// The failure codes have the top bit set, so the cast from unsigned makes them negative:
// 0x80004001 becomes -2147467263.
inline constexpr Status kNotImplemented = static_cast<Status>(0x80004001u);
inline constexpr Status kNoInterface = static_cast<Status>(0x80004002u);
inline constexpr Status kPointer = static_cast<Status>(0x80004003u);
inline constexpr Status kFail = static_cast<Status>(0x80004005u);
inline constexpr Status kOutOfMemory = static_cast<Status>(0x8007000Eu);
inline constexpr Status kInvalidArgument = static_cast<Status>(0x80070057u);
inline constexpr Status kMemberNotFound = static_cast<Status>(0x80020003u);
inline constexpr Status kTypeMismatch = static_cast<Status>(0x80020005u);
inline constexpr Status kUnknownName = static_cast<Status>(0x80020006u);
inline constexpr Status kBadArgumentCount = static_cast<Status>(0x8002000Eu);
inline constexpr Status kNoAggregation = static_cast<Status>(0x80040110u);
inline constexpr Status kClassNotAvailable = static_cast<Status>(0x80040111u);
inline constexpr Status kSelfRegTypeLib = static_cast<Status>(0x80040200u);
inline constexpr Status kSelfRegClass = static_cast<Status>(0x80040201u);

// kFalse is 1 and so counts as success; a caller that needs plain success must compare with kOk,
// as PrepareCall does for its conversions.
inline bool Succeeded(Status s) { return s >= 0; }

}  // namespace od
