#pragma once
// The control's type library: the one description of its dispatch and event interfaces,
// from which calls are checked and the type-library file is written.
#include "gridcontrol/dispatch/type_info.h"

namespace quadrel {

inline constexpr od::Guid kLibId{0x6B1E4A30, 0x52C1, 0x4F0E, {0x9A, 0x3D, 0x1C, 0x57, 0xE2, 0x40, 0x8B, 0x01}};
inline constexpr od::Guid kIidDQuadrel{0x6B1E4A31, 0x52C1, 0x4F0E, {0x9A, 0x3D, 0x1C, 0x57, 0xE2, 0x40, 0x8B, 0x01}};
inline constexpr od::Guid kIidDQuadrelEvents{0x6B1E4A32, 0x52C1, 0x4F0E, {0x9A, 0x3D, 0x1C, 0x57, 0xE2, 0x40, 0x8B, 0x01}};
inline constexpr od::Guid kClsidQuadrel{0x6B1E4A33, 0x52C1, 0x4F0E, {0x9A, 0x3D, 0x1C, 0x57, 0xE2, 0x40, 0x8B, 0x01}};
inline constexpr od::Guid kClsidQuadrelPropPage{0x6B1E4A34, 0x52C1, 0x4F0E, {0x9A, 0x3D, 0x1C, 0x57, 0xE2, 0x40, 0x8B, 0x01}};

// The string table.
inline constexpr const char* kTypeNameString = "Quadrel Control";          // 1
inline constexpr const char* kPropPageTypeNameString = "Quadrel Property Page";  // 2
inline constexpr const char* kPropPageCaptionString = "General";          // 200

inline constexpr const char* kProgId = "QUADREL.QuadrelCtrl.1";
inline constexpr const char* kPropPageProgId = "QUADREL.QuadrelPropPage.1";
inline constexpr unsigned kMiscStatus = 0x20191;
inline constexpr std::uint32_t kPersistVersion = 0x10000;

const od::InterfaceInfo& DQuadrel();
const od::InterfaceInfo& DQuadrelEvents();
const od::TypeLibInfo& QuadrelTypeLibrary();

}  // namespace quadrel
