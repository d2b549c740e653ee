/*
 * Works from static interface tables: it resolves names to ids, checks and converts call
 * arguments, and prints the tables as IDL text. A late-bound call typically passes through
 * IdsOfNames for the id and then PrepareCall, which finds the method again by that id. Nothing
 * here changes the tables, and returned method pointers point into them.
 */
#include "gridcontrol/dispatch/type_info.h"

#include <cwctype>

namespace od {

const MethodInfo* FindMethod(const InterfaceInfo& itf, DispId id) {
  for (const MethodInfo& m : itf.methods)
    if (m.id == id) return &m;
  return nullptr;
}

namespace {
// Compares without regard to case. The loop catches a name that is too short, the final length
// check one that is too long: "Row" doesn't match "Rows".
bool SameName(const char* ascii, const std::wstring& name) {
  std::size_t i = 0;
  for (; ascii[i] != 0; ++i) {
    if (i >= name.size()) return false;
    if (std::towlower(static_cast<wint_t>(static_cast<unsigned char>(ascii[i]))) != std::towlower(static_cast<wint_t>(name[i])))
      return false;
  }
  return i == name.size();
}
}  // namespace

Status IdsOfNames(const InterfaceInfo& itf, std::span<const std::wstring> names, std::span<DispId> ids) {
  if (names.empty() || ids.size() < names.size()) return kInvalidArgument;
  // Marks the slots as unresolved beforehand, so that names not found can be recognised below.
  // Slots beyond names.size() are left alone.
  for (DispId& id : ids.first(names.size())) id = kDispIdUnknown;
  const MethodInfo* method = nullptr;
  for (const MethodInfo& m : itf.methods)
    if (SameName(m.name, names[0])) method = &m;
  if (method == nullptr) return kUnknownName;
  ids[0] = method->id;
  Status status = kOk;
  // An unknown argument name doesn't end the search. For a method with parameters row and col, the
  // names {method, "COL", "x"} give its id, 1 and -1, with kUnknownName as the result.
  for (std::size_t n = 1; n < names.size(); ++n) {
    for (std::size_t p = 0; p < method->params.size(); ++p)
      if (SameName(method->params[p].name, names[n])) ids[n] = static_cast<DispId>(p);
    if (ids[n] == kDispIdUnknown) status = kUnknownName;
  }
  return status;
}

// The count must match exactly, as there are no optional arguments. On failure *method is left
// untouched, and converted may be partly filled if a conversion failed midway.
Status PrepareCall(const InterfaceInfo& itf, DispId id, std::span<const Variant> arguments,
                   std::vector<Variant>& converted, const MethodInfo** method) {
  const MethodInfo* m = FindMethod(itf, id);
  if (m == nullptr) return kMemberNotFound;
  if (arguments.size() != m->params.size()) return kBadArgumentCount;
  converted.assign(arguments.size(), Variant());
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const Status s = arguments[i].CoerceTo(m->params[i].type, converted[i]);
    if (s != kOk) return s;
  }
  // Callers that don't need the description may pass null.
  if (method != nullptr) *method = m;
  return kOk;
}

const char* TypeName(VarType type) {
  switch (type) {
    case VarType::Empty: return "void";
    case VarType::I2: return "short";
    case VarType::I4: return "long";
    case VarType::R8: return "double";
    case VarType::String: return "BSTR";
    case VarType::Color: return "OLE_COLOR";
    case VarType::I2Ref: return "short*";
  }
  // Reached only by a value outside the enumerators. Without a default case, compilers can warn
  // when a new VarType is not handled above.
  return "void";
}

namespace {
// Drops the braces ToString writes, since IDL's uuid() takes the bare 36 characters.
std::string Uuid(const Guid& g) {
  const std::string text = g.ToString();
  return text.substr(1, text.size() - 2);
}

std::string IdText(DispId id) {
  switch (id) {
    case kDispIdAboutBox: return "DISPID_ABOUTBOX";
    case kDispIdKeyDown: return "DISPID_KEYDOWN";
    case kDispIdKeyPress: return "DISPID_KEYPRESS";
    default: return std::to_string(id);
  }
}

// The "properties:" section is written empty because the description holds only methods.
void WriteInterface(const InterfaceInfo& itf, std::ostream& out) {
  out << "\t[ uuid(" << Uuid(itf.iid) << "),\n\t  helpstring(\"" << itf.help << "\")" << (itf.hidden ? ", hidden" : "")
      << " ]\n\tdispinterface " << itf.name << "\n\t{\n\t\tproperties:\n\t\tmethods:\n";
  for (const MethodInfo& m : itf.methods) {
    out << "\t\t[id(" << IdText(m.id) << ")";
    if (m.help != nullptr && *m.help != 0) out << ", helpstring(\"" << m.help << "\")";
    out << "] " << TypeName(m.result) << ' ' << m.name << '(';
    for (std::size_t p = 0; p < m.params.size(); ++p)
      out << (p ? ", " : "") << TypeName(m.params[p].type) << ' ' << m.params[p].name;
    out << ");\n";
  }
  out << "\t};\n\n";
}
}  // namespace

void WriteTypeLibrary(const TypeLibInfo& lib, std::ostream& out) {
  out << "[ uuid(" << Uuid(lib.libid) << "), version(" << lib.majorVersion << '.' << lib.minorVersion
      << "),\n  helpfile(\"" << lib.helpFile << "\"),\n  helpstring(\"" << lib.help << "\"),\n  control ]\n"
      << "library " << lib.name << "\n{\n\timportlib(\"stdole32.tlb\");\n\n";
  // Interfaces come before the coclass, whose body refers to them by name.
  for (const InterfaceInfo* itf : lib.interfaces) WriteInterface(*itf, out);
  // A library without a coclass is allowed, and either of its two interfaces may be null; the
  // matching text is then omitted.
  if (const CoClassInfo* c = lib.coclass) {
    out << "\t[ uuid(" << Uuid(c->clsid) << "),\n\t  helpstring(\"" << c->help << "\")" << (c->control ? ", control" : "")
        << " ]\n\tcoclass " << c->name << "\n\t{\n";
    if (c->defaultInterface) out << "\t\t[default] dispinterface " << c->defaultInterface->name << ";\n";
    if (c->defaultSource) out << "\t\t[default, source] dispinterface " << c->defaultSource->name << ";\n";
    out << "\t};\n";
  }
  out << "};\n";
}

}  // namespace od
