#pragma once
// Static descriptions of dispatch interfaces, from which calls are checked and named and
// the type-library file is written.
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "gridcontrol/dispatch/interfaces.h"

namespace od {

struct ParamInfo {
  const char* name;
  VarType type;
};

struct MethodInfo {
  DispId id;
  const char* name;
  VarType result;  // Empty: no result
  std::span<const ParamInfo> params;
  const char* help;  // may be empty
};

struct InterfaceInfo {
  const char* name;
  Guid iid;
  const char* help;
  bool hidden;
  std::span<const MethodInfo> methods;
};

struct CoClassInfo {
  const char* name;
  Guid clsid;
  const char* help;
  bool control;
  const InterfaceInfo* defaultInterface;
  const InterfaceInfo* defaultSource;
};

struct TypeLibInfo {
  const char* name;
  Guid libid;
  int majorVersion;
  int minorVersion;
  const char* helpFile;
  const char* help;
  std::span<const InterfaceInfo* const> interfaces;
  const CoClassInfo* coclass;
};

const MethodInfo* FindMethod(const InterfaceInfo& itf, DispId id);

// The GetIDsOfNames of an interface described by itf.
Status IdsOfNames(const InterfaceInfo& itf, std::span<const std::wstring> names, std::span<DispId> ids);

// Checks a call against its description: known member, argument count, each argument
// converted to its declared type into converted.
Status PrepareCall(const InterfaceInfo& itf, DispId id, std::span<const Variant> arguments,
                   std::vector<Variant>& converted, const MethodInfo** method);

// The IDL text of the library: what a type-library browser shows of it.
void WriteTypeLibrary(const TypeLibInfo& lib, std::ostream& out);

const char* TypeName(VarType type);

}  // namespace od
