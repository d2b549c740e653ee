/*
 * Describes the control's dispatch and event interfaces as constant tables, used both to check
 * calls and to write the type library file. Parameter lists feed the method tables, these feed the
 * interfaces, and the class and library entries point at those, so the definitions must stay in
 * this order. The ids have to agree with the switch in QuadrelObject::Call, which also reads
 * arguments by the positions given here.
 */
#include "gridcontrol/server/quadrel_type_library.h"

namespace quadrel {

namespace {

using od::MethodInfo;
using od::ParamInfo;
using od::VarType;

constexpr VarType S = VarType::I2;
// Cell edges are returned in this wider type: 500 columns of width 72 would reach 36000, beyond
// the 32767 an I2 can hold.
constexpr VarType L = VarType::I4;
constexpr VarType B = VarType::String;
constexpr VarType C = VarType::Color;
// As a result type, the empty type marks a method that returns nothing.
constexpr VarType V = VarType::Empty;

// Methods with the same parameters share a list. This one serves ids 1, 10 and 33, so an edit here
// changes all three.
constexpr ParamInfo kRow[] = {{"nRow", S}};
constexpr ParamInfo kCol[] = {{"nCol", S}};
constexpr ParamInfo kWidth[] = {{"nWidth", S}};
constexpr ParamInfo kHeight[] = {{"nHeight", S}};
constexpr ParamInfo kRowCol[] = {{"nRow", S}, {"nCol", S}};
constexpr ParamInfo kRowColValue[] = {{"nRow", S}, {"nCol", S}, {"sValue", B}};
constexpr ParamInfo kRowColActive[] = {{"nRow", S}, {"nCol", S}, {"nActive", S}};
constexpr ParamInfo kRowColChange[] = {{"nRow", S}, {"nCol", S}, {"nChange", S}};
constexpr ParamInfo kColor[] = {{"nColor", C}};
// Parameter names are part of the interface, since callers can look them up. The third is found
// only under the spelling used here, and the column precedes the row.
constexpr ParamInfo kOneWidth[] = {{"nCol", S}, {"nRow", S}, {"nWdith", S}};
constexpr ParamInfo kOneHeight[] = {{"nCol", S}, {"nRow", S}, {"nHeight", S}};
constexpr ParamInfo kColValue[] = {{"nCol", S}, {"sValue", B}};
constexpr ParamInfo kRowValue[] = {{"nRow", S}, {"sValue", B}};
constexpr ParamInfo kDraw[] = {{"nDraw", S}};
constexpr ParamInfo kClick[] = {{"nClick", S}};
constexpr ParamInfo kMode[] = {{"nMode", S}};
constexpr ParamInfo kRange[] = {{"nRowFirst", S}, {"nRowEnd", S}, {"nColFirst", S}, {"nColEnd", S}};
// The key is passed by reference, so a sink can hand back a changed value.
constexpr ParamInfo kKeyDown[] = {{"KeyCode", VarType::I2Ref}, {"Shift", S}};
constexpr ParamInfo kKeyPress[] = {{"KeyAscii", VarType::I2Ref}};

// Clients may store ids instead of names, so an existing row must keep its number. A new row also
// needs a case in QuadrelObject::Call, or invoking it gives kMemberNotFound.
constexpr MethodInfo kMethods[] = {
    {1, "setRowCount", V, kRow, ""},
    {2, "getRowCount", S, {}, ""},
    {3, "setColCount", V, kCol, ""},
    {4, "getColCount", S, {}, ""},
    {5, "setCellWidth", V, kWidth, ""},
    {6, "setCellHeight", V, kHeight, ""},
    {7, "getCellWidth", S, {}, ""},
    {8, "getCellHeight", S, {}, ""},
    {9, "setCellValue", V, kRowColValue, ""},
    {10, "setRowSelect", V, kRow, ""},
    {11, "setColSelect", V, kCol, ""},
    {12, "getCellValue", B, kRowCol, ""},
    {13, "getColSelect", S, {}, ""},
    {14, "getRowSelect", S, {}, ""},
    {15, "getCellLeft", L, kRowCol, ""},
    {16, "getCellRight", L, kRowCol, ""},
    {17, "getCellTop", L, kRowCol, ""},
    {18, "getCellBottom", L, kRowCol, ""},
    {19, "setCellActive", V, kRowColActive, ""},
    {20, "setCellChange", V, kRowColChange, ""},
    {21, "getHScrollPos", S, {}, ""},
    {22, "getVScrollPos", S, {}, ""},
    {23, "setHeaderColor", V, kColor, ""},
    {24, "setSelectColor", V, kColor, ""},
    {25, "setInActiveColor", V, kColor, ""},
    {26, "setOneCellWidth", V, kOneWidth, ""},
    {27, "setOneCellHeight", V, kOneHeight, ""},
    {28, "setHeaderValue", V, kColValue, ""},
    {29, "setRowValue", V, kRowValue, ""},
    {30, "setDrawMode", V, kDraw, ""},
    {31, "setClickable", V, kClick, ""},
    {32, "setSelectMode", V, kMode, ""},
    {33, "setSelectedRow", V, kRow, ""},
    {34, "setSelectedCol", V, kCol, ""},
    {35, "setSelectRowCol", V, kRange, ""},
    {od::kDispIdAboutBox, "AboutBox", V, {}, ""},
};

// These are calls the control makes on a sink. They are absent from kMethods, so invoking -602 on
// the control itself is refused.
constexpr MethodInfo kEvents[] = {
    {od::kDispIdKeyDown, "KeyDown", V, kKeyDown, ""},
    {od::kDispIdKeyPress, "KeyPress", V, kKeyPress, ""},
};

// The flag after the help text marks the interface as hidden: set for this one, clear for the
// events.
constexpr od::InterfaceInfo kDQuadrel{"_DQuadrel", kIidDQuadrel, "Dispatch interface for Quadrel Control", true, kMethods};
constexpr od::InterfaceInfo kDQuadrelEvents{"_DQuadrelEvents", kIidDQuadrelEvents, "Event interface for Quadrel Control", false,
                                            kEvents};
constexpr od::CoClassInfo kQuadrel{"Quadrel", kClsidQuadrel, "Quadrel Control", true, &kDQuadrel, &kDQuadrelEvents};
constexpr const od::InterfaceInfo* kInterfaces[] = {&kDQuadrel, &kDQuadrelEvents};
// The numbers 1, 0 are the library version. Registration spells "1.0" out in its key path and
// values, so they must change together.
constexpr od::TypeLibInfo kLibrary{"QUADRELLib", kLibId, 1, 0, "Quadrel.hlp", "Quadrel ActiveX Control module", kInterfaces, &kQuadrel};

}  // namespace

// The tables have static storage, so references and pointers into them stay valid for the whole
// run.
const od::InterfaceInfo& DQuadrel() { return kDQuadrel; }
const od::InterfaceInfo& DQuadrelEvents() { return kDQuadrelEvents; }
const od::TypeLibInfo& QuadrelTypeLibrary() { return kLibrary; }

}  // namespace quadrel
