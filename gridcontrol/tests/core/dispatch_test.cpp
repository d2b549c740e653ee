/*
 * Tests the control through the interfaces a container uses, with no window involved. The type
 * library tests compare the tables and the written text with expectations spelled out by hand. The
 * dispatch tests run on a fixture that holds one counted object with a recording view attached, so
 * they can check statuses, results, model state and redraw counts. A small counting sink covers
 * event connections, and the last tests cover persistence, interface queries and the text form of
 * ids. Most tests are tables of cases run in a loop.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "gridcontrol/dispatch/event_source.h"
#include "gridcontrol/dispatch/ref_counted.h"
#include "gridcontrol/server/quadrel_object.h"
#include "gridcontrol/server/quadrel_type_library.h"
#include "recording.h"

namespace quadrel_test {
namespace {

using od::VarType;
using od::Variant;

// One row of the promised interface, kept in plain types so that it does not depend on the
// library's own tables.
struct Expected {
  od::DispId id;
  const char* name;
  std::vector<std::pair<const char*, VarType>> params;
  VarType result;
};

// The interface as containers were promised it.
const std::vector<Expected>& Promised() {
  constexpr VarType S = VarType::I2, L = VarType::I4, B = VarType::String, C = VarType::Color, V = VarType::Empty;
  // Ids and names are literals here, not taken from the library's constants, so a change on either
  // side alone fails the test. The list is static because callers receive a reference to it.
  static const std::vector<Expected> list = {
      {1, "setRowCount", {{"nRow", S}}, V},
      {2, "getRowCount", {}, S},
      {3, "setColCount", {{"nCol", S}}, V},
      {4, "getColCount", {}, S},
      {5, "setCellWidth", {{"nWidth", S}}, V},
      {6, "setCellHeight", {{"nHeight", S}}, V},
      {7, "getCellWidth", {}, S},
      {8, "getCellHeight", {}, S},
      {9, "setCellValue", {{"nRow", S}, {"nCol", S}, {"sValue", B}}, V},
      {10, "setRowSelect", {{"nRow", S}}, V},
      {11, "setColSelect", {{"nCol", S}}, V},
      {12, "getCellValue", {{"nRow", S}, {"nCol", S}}, B},
      {13, "getColSelect", {}, S},
      {14, "getRowSelect", {}, S},
      {15, "getCellLeft", {{"nRow", S}, {"nCol", S}}, L},
      {16, "getCellRight", {{"nRow", S}, {"nCol", S}}, L},
      {17, "getCellTop", {{"nRow", S}, {"nCol", S}}, L},
      {18, "getCellBottom", {{"nRow", S}, {"nCol", S}}, L},
      {19, "setCellActive", {{"nRow", S}, {"nCol", S}, {"nActive", S}}, V},
      {20, "setCellChange", {{"nRow", S}, {"nCol", S}, {"nChange", S}}, V},
      {21, "getHScrollPos", {}, S},
      {22, "getVScrollPos", {}, S},
      {23, "setHeaderColor", {{"nColor", C}}, V},
      {24, "setSelectColor", {{"nColor", C}}, V},
      {25, "setInActiveColor", {{"nColor", C}}, V},
      {26, "setOneCellWidth", {{"nCol", S}, {"nRow", S}, {"nWdith", S}}, V},
      {27, "setOneCellHeight", {{"nCol", S}, {"nRow", S}, {"nHeight", S}}, V},
      {28, "setHeaderValue", {{"nCol", S}, {"sValue", B}}, V},
      {29, "setRowValue", {{"nRow", S}, {"sValue", B}}, V},
      {30, "setDrawMode", {{"nDraw", S}}, V},
      {31, "setClickable", {{"nClick", S}}, V},
      {32, "setSelectMode", {{"nMode", S}}, V},
      {33, "setSelectedRow", {{"nRow", S}}, V},
      {34, "setSelectedCol", {{"nCol", S}}, V},
      {35, "setSelectRowCol", {{"nRowFirst", S}, {"nRowEnd", S}, {"nColFirst", S}, {"nColEnd", S}}, V},
      {-552, "AboutBox", {}, V},
  };
  return list;
}

TEST(QuadrelTypeLibrary, DispatchInterfaceMatchesTheDispIdList) {
  const od::InterfaceInfo& itf = quadrel::DQuadrel();
  EXPECT_STREQ(itf.name, "_DQuadrel");
  EXPECT_STREQ(itf.help, "Dispatch interface for Quadrel Control");
  EXPECT_TRUE(itf.hidden);
  // Equal sizes, together with finding each promised id below, rule out extra methods as well as
  // lost ones.
  ASSERT_EQ(itf.methods.size(), Promised().size());
  for (const Expected& e : Promised()) {
    const od::MethodInfo* m = od::FindMethod(itf, e.id);
    // This must be an ASSERT, because the lines after it dereference m; the id is printed since
    // there is no name to show yet.
    ASSERT_NE(m, nullptr) << e.id;
    EXPECT_STREQ(m->name, e.name) << e.id;
    EXPECT_EQ(m->result, e.result) << e.name;
    // Stops the test before the loop could index past a shorter parameter list.
    ASSERT_EQ(m->params.size(), e.params.size()) << e.name;
    for (std::size_t i = 0; i < e.params.size(); ++i) {
      EXPECT_STREQ(m->params[i].name, e.params[i].first) << e.name;
      EXPECT_EQ(m->params[i].type, e.params[i].second) << e.name;
    }
  }
}

TEST(QuadrelTypeLibrary, EventInterfaceDeclaresTheTwoStockKeyEvents) {
  const od::InterfaceInfo& itf = quadrel::DQuadrelEvents();
  EXPECT_STREQ(itf.name, "_DQuadrelEvents");
  EXPECT_FALSE(itf.hidden);
  ASSERT_EQ(itf.methods.size(), 2u);
  // Literal ids again, so that a changed constant would be noticed.
  const od::MethodInfo* down = od::FindMethod(itf, -602);
  const od::MethodInfo* press = od::FindMethod(itf, -603);
  ASSERT_TRUE(down && press);
  EXPECT_STREQ(down->name, "KeyDown");
  ASSERT_EQ(down->params.size(), 2u);
  // The key code must be a reference and the shift state a plain value; swapping them would change
  // what a sink can modify.
  EXPECT_EQ(down->params[0].type, VarType::I2Ref);
  EXPECT_EQ(down->params[1].type, VarType::I2);
  EXPECT_STREQ(press->name, "KeyPress");
  ASSERT_EQ(press->params.size(), 1u);
  EXPECT_STREQ(press->params[0].name, "KeyAscii");
}

TEST(QuadrelTypeLibrary, WrittenFileDescribesLibraryInterfacesAndClass) {
  std::ostringstream out;
  od::WriteTypeLibrary(quadrel::QuadrelTypeLibrary(), out);
  const std::string idl = out.str();
  // Only fragments are compared, so the rest of the text is free to change, but the pieces holding
  // line breaks and tabs do fix the layout at those places. Ordinary methods appear with their
  // numbers and the stock ones with symbolic ids, such as DISPID_ABOUTBOX for -552. A by-reference
  // parameter is written as short*.
  for (const char* piece : {"library QUADRELLib", "version(1.0)", "helpfile(\"Quadrel.hlp\")",
                            "helpstring(\"Quadrel ActiveX Control module\")", "importlib(\"stdole32.tlb\")",
                            "helpstring(\"Dispatch interface for Quadrel Control\"), hidden ]\n\tdispinterface _DQuadrel\n",
                            "[id(26)] void setOneCellWidth(short nCol, short nRow, short nWdith);",
                            "[id(12)] BSTR getCellValue(short nRow, short nCol);", "[id(DISPID_ABOUTBOX)] void AboutBox();",
                            "[id(DISPID_KEYDOWN)] void KeyDown(short* KeyCode, short Shift);",
                            "helpstring(\"Quadrel Control\"), control ]\n\tcoclass Quadrel",
                            "[default] dispinterface _DQuadrel;", "[default, source] dispinterface _DQuadrelEvents;"})
    EXPECT_NE(idl.find(piece), std::string::npos) << piece;
}

// A control object held as a container holds it; its model drawn by a recording view.
struct Fixture : ::testing::Test {
  // The object starts with one reference, which belongs to the fixture and is given up in the
  // destructor.
  Fixture() : object(od::CreateCounted<quadrel::QuadrelObject>()) { object->Control().SetView(&view); }
  ~Fixture() override {
    // The view is a member of the fixture and dies after this body, so the control has to let go
    // of it before the release.
    object->Control().SetView(nullptr);
    object->Release();
  }
  // The arguments are taken by value because Invoke wants a span it may write to, which a
  // temporary list or a const one could not provide.
  od::Status Call(od::DispId id, std::vector<Variant> args, Variant* result = nullptr) {
    return object->Invoke(id, args, result);
  }
  quadrel::QuadrelObject* object;
  RecordingView view;
};

using QuadrelDispatch = Fixture;

TEST_F(QuadrelDispatch, NamesResolveWithoutRegardToCase) {
  struct Case {
    std::vector<std::wstring> names;
    od::Status status;
    std::vector<od::DispId> ids;
  };
  // The first name is the method and the others are its parameters, answered by position: nWdith
  // is 2 and nCol is 0 in setOneCellWidth. An unknown name gives -1 and an error status, while the
  // names that are known still get their ids.
  const Case cases[] = {
      {{L"setRowCount"}, od::kOk, {1}},
      {{L"SETROWCOUNT"}, od::kOk, {1}},
      {{L"aboutbox"}, od::kOk, {-552}},
      {{L"setOneCellWidth", L"nWdith", L"nCol"}, od::kOk, {26, 2, 0}},
      {{L"setOneCellWidth", L"nWidth"}, od::kUnknownName, {26, -1}},
      {{L"setRowCounts"}, od::kUnknownName, {-1}},
  };
  for (const Case& c : cases) {
    // The filler 99 is no expected answer, so an entry the call failed to write would show up.
    std::vector<od::DispId> ids(c.names.size(), 99);
    EXPECT_EQ(object->GetIDsOfNames(c.names, ids), c.status);
    EXPECT_EQ(ids, c.ids);
  }
}

TEST_F(QuadrelDispatch, CallsAreCheckedAgainstTheTable) {
  struct Case {
    od::DispId id;
    std::vector<Variant> args;
    od::Status status;
  };
  // The rows cover the number of arguments, their types and their ranges. A long is accepted for a
  // short when its value fits, so 6 passes while 70000 and -40000 do not; a string or a double is
  // refused even when it holds 5. Colours take a non-negative long but not -1. The last rows use
  // ids that the dispatch table does not contain.
  const Case cases[] = {
      {1, {Variant::I2(5)}, od::kOk},
      {1, {Variant::I4(6)}, od::kOk},                       // a long within the short's range
      {1, {Variant::I4(70000)}, od::kTypeMismatch},         // out of range: no silent wrap
      {1, {Variant::I4(-40000)}, od::kTypeMismatch},
      {1, {Variant::String(L"5")}, od::kTypeMismatch},
      {1, {Variant::R8(5.0)}, od::kTypeMismatch},
      {1, {}, od::kBadArgumentCount},
      {1, {Variant::I2(5), Variant::I2(1)}, od::kBadArgumentCount},
      {2, {Variant::I2(1)}, od::kBadArgumentCount},
      {9, {Variant::I2(0), Variant::I2(0), Variant::I2(7)}, od::kTypeMismatch},
      {9, {Variant::I2(0), Variant::I2(0), Variant::String(L"x")}, od::kOk},
      {23, {Variant::OleColor(0xFF)}, od::kOk},
      {23, {Variant::I4(0xFF00)}, od::kOk},
      {23, {Variant::I4(-1)}, od::kTypeMismatch},
      {23, {Variant::String(L"red")}, od::kTypeMismatch},
      {36, {}, od::kMemberNotFound},
      {0, {}, od::kMemberNotFound},
      {-602, {}, od::kMemberNotFound},  // an event, not a method of the control
  };
  for (const Case& c : cases) {
    // The case is const and Invoke takes a mutable span, so each call works on a copy.
    std::vector<Variant> args = c.args;
    EXPECT_EQ(object->Invoke(c.id, args, nullptr), c.status) << c.id;
  }
}

// Covers both places where a call can be refused: -1 and -5 fit a short and are stopped by the
// sign test in Call, whereas 100000 is stopped earlier by the argument check.
TEST_F(QuadrelDispatch, RefusedCallChangesNothing) {
  ASSERT_EQ(Call(9, {Variant::I2(0), Variant::I2(0), Variant::String(L"kept")}), od::kOk);
  EXPECT_EQ(Call(1, {Variant::I2(-1)}), od::kInvalidArgument);
  EXPECT_EQ(Call(3, {Variant::I2(-5)}), od::kInvalidArgument);
  EXPECT_EQ(Call(1, {Variant::I4(100000)}), od::kTypeMismatch);
  Variant rows, value;
  Call(2, {}, &rows);
  Call(12, {Variant::I2(0), Variant::I2(0)}, &value);
  // 50 is the count a new control starts with, so none of the refused calls took effect.
  EXPECT_EQ(rows, Variant::I2(50));
  EXPECT_EQ(value, Variant::String(L"kept"));
}

TEST_F(QuadrelDispatch, GettersAnswerInTheirDeclaredTypes) {
  // Prepares one cell and a selection. The selection is set through ids 33 and 34 and read back
  // through 14 and 13, which shows that both setter names reach the same state.
  Call(9, {Variant::I2(2), Variant::I2(3), Variant::String(L"12.5")});
  Call(33, {Variant::I2(7)});
  Call(34, {Variant::I2(4)});
  struct Case {
    od::DispId id;
    std::vector<Variant> args;
    Variant want;
  };
  // Comparing whole variants checks the type along with the value, so an edge returned as I2 would
  // fail. Row 60 lies outside the 50 rows and yields an empty string with a success status, and
  // row -1 yields an edge of 0. The first cell runs from 0 to 72, the default width.
  const Case cases[] = {
      {2, {}, Variant::I2(50)},
      {4, {}, Variant::I2(10)},
      {7, {}, Variant::I2(72)},
      {8, {}, Variant::I2(18)},
      {12, {Variant::I2(2), Variant::I2(3)}, Variant::String(L"12.5")},
      {12, {Variant::I2(60), Variant::I2(3)}, Variant::String(L"")},
      {13, {}, Variant::I2(4)},
      {14, {}, Variant::I2(7)},
      {15, {Variant::I2(0), Variant::I2(0)}, Variant::I4(0)},
      {16, {Variant::I2(0), Variant::I2(0)}, Variant::I4(72)},
      {18, {Variant::I2(-1), Variant::I2(0)}, Variant::I4(0)},
      {21, {}, Variant::I2(0)},
  };
  for (const Case& c : cases) {
    Variant result;
    std::vector<Variant> args = c.args;
    ASSERT_EQ(object->Invoke(c.id, args, &result), od::kOk) << c.id;
    EXPECT_EQ(result, c.want) << c.id;
  }
}

// Each changing call must cause exactly one redraw, except ids 19 and 20, which cause none. The
// three getters at the end must not redraw either.
TEST_F(QuadrelDispatch, EverySetterRedrawsButTheTwoMarks) {
  struct Case {
    od::DispId id;
    std::vector<Variant> args;
    int redraws;
  };
  const Variant s1 = Variant::I2(1);
  // All rows run in order on the same object, so the first two leave a grid of 20 by 8. Index 1 is
  // still inside it for the rows that follow.
  const Case cases[] = {
      {1, {Variant::I2(20)}, 1}, {3, {Variant::I2(8)}, 1}, {5, {Variant::I2(80)}, 1}, {6, {Variant::I2(20)}, 1},
      {9, {s1, s1, Variant::String(L"v")}, 1}, {10, {s1}, 1}, {11, {s1}, 1}, {19, {s1, s1, s1}, 0}, {20, {s1, s1, s1}, 0},
      {23, {Variant::OleColor(1)}, 1}, {24, {Variant::OleColor(1)}, 1}, {25, {Variant::OleColor(1)}, 1},
      {26, {s1, s1, Variant::I2(90)}, 1}, {27, {s1, s1, Variant::I2(20)}, 1}, {28, {s1, Variant::String(L"h")}, 1},
      {29, {s1, Variant::String(L"r")}, 1}, {30, {Variant::I2(3)}, 1}, {31, {s1}, 1}, {32, {s1}, 1}, {33, {s1}, 1},
      {34, {s1}, 1}, {35, {s1, s1, s1, s1}, 1}, {2, {}, 0}, {12, {s1, s1}, 0}, {15, {s1, s1}, 0},
  };
  for (const Case& c : cases) {
    // The view's counter grows through the whole loop, so only the difference belongs to this
    // call.
    const int before = view.redraws;
    ASSERT_EQ(Call(c.id, c.args), od::kOk) << c.id;
    EXPECT_EQ(view.redraws - before, c.redraws) << c.id;
  }
}

TEST_F(QuadrelDispatch, MarksAndSelectionsReachTheModel) {
  Call(19, {Variant::I2(1), Variant::I2(2), Variant::I2(1)});
  Call(20, {Variant::I2(1), Variant::I2(2), Variant::I2(5)});
  // The ranges are given backwards on purpose, rows 5 to 2 and columns 3 to 1. The selection must
  // come out ordered, with 2 as its first row, while getRowSelect still answers 5, the row named
  // first.
  Call(35, {Variant::I2(5), Variant::I2(2), Variant::I2(3), Variant::I2(1)});
  // Column 2 is given along with row 7, yet the check below looks at row 30: the width applies to
  // the whole column, and column 1 keeps its 72.
  Call(26, {Variant::I2(2), Variant::I2(7), Variant::I2(100)});
  const quadrel::CQuadrelCtrl& ctrl = object->Control();
  EXPECT_EQ(ctrl.Cell(1, 2).activeMark, 1);
  EXPECT_EQ(ctrl.Cell(1, 2).changeMark, 5);
  EXPECT_EQ(ctrl.SelectKind(), quadrel::kSelectRectangle);
  EXPECT_EQ(ctrl.Selection().firstRow, 2);
  EXPECT_EQ(ctrl.getRowSelect(), 5);
  EXPECT_EQ(ctrl.Cell(30, 2).width, 100);
  EXPECT_EQ(ctrl.Cell(30, 1).width, 72);
}

TEST_F(QuadrelDispatch, StringsAreEightBit) {
  // The two accented letters have Latin-1 codes and survive the round trip. The euro sign, U+20AC,
  // does not, so it is stored as '?' and comes back that way.
  Call(9, {Variant::I2(0), Variant::I2(0), Variant::String(L"\u00e9t\u00e9 \u20ac")});
  Variant value;
  Call(12, {Variant::I2(0), Variant::I2(0)}, &value);
  // A hex escape runs on through every hex digit. The t ends this one, but a letter from a to f in
  // its place would be absorbed into the number.
  EXPECT_EQ(object->Control().getCellValue(0, 0), "\xe9t\xe9 ?");
  EXPECT_EQ(value, Variant::String(L"\u00e9t\u00e9 ?"));
}

// A sink that records the ids it is called with. It lives on the stack, so Release only counts and
// never deletes, and refs starts at zero to show just the references held by others.
class CountingSink final : public od::Dispatch {
 public:
  od::Status QueryInterface(const od::Guid&, void**) override { return od::kNoInterface; }
  std::uint32_t AddRef() override { return ++refs; }
  std::uint32_t Release() override { return --refs; }
  od::Status GetIDsOfNames(std::span<const std::wstring>, std::span<od::DispId>) override { return od::kUnknownName; }
  od::Status Invoke(od::DispId id, std::span<Variant>, Variant*) override {
    calls.push_back(id);
    return od::kOk;
  }
  std::uint32_t refs = 0;
  std::vector<od::DispId> calls;
};

// Checks that a sink can connect and disconnect properly, and that clicking, moving by key, typing
// and deleting in the grid send it nothing in between.
TEST_F(QuadrelDispatch, AdvisedSinkHearsNoKeyEvents) {
  CountingSink sink;
  void* out = nullptr;
  ASSERT_EQ(object->QueryInterface(od::kIidConnectionPoint, &out), od::kOk);
  // The void* has to be cast to the very interface that was requested, since the object's bases
  // lie at different addresses.
  auto* point = static_cast<od::ConnectionPoint*>(out);
  od::Guid iid;
  point->GetConnectionInterface(&iid);
  EXPECT_EQ(iid, quadrel::kIidDQuadrelEvents);
  std::uint32_t cookie = 0;
  ASSERT_EQ(point->Advise(&sink, &cookie), od::kOk);
  // The connection holds a reference of its own, which the matching Unadvise must give back.
  EXPECT_EQ(sink.refs, 1u);
  quadrel::CQuadrelCtrl& ctrl = object->Control();
  RecordingCanvas canvas;
  quadrel::PaintControl(ctrl, canvas, {0, 0, 800, 600});
  ctrl.OnLButtonDown(50, 30);
  ctrl.PreTranslateKeyDown(quadrel::Key::Right);
  ctrl.PreTranslateChar('4');
  ctrl.PreTranslateKeyDown(quadrel::Key::Back);
  ctrl.PreTranslateChar(8);
  EXPECT_TRUE(sink.calls.empty());
  EXPECT_EQ(point->Unadvise(cookie), od::kOk);
  // A cookie works once; using it again is an error and must not release the sink a second time,
  // as the next check confirms.
  EXPECT_EQ(point->Unadvise(cookie), od::kInvalidArgument);
  EXPECT_EQ(sink.refs, 0u);
  // Gives back the reference that QueryInterface added.
  point->Release();
}

TEST(QuadrelEventSource, FiresEveryAdvisedSinkUntilUnadvised) {
  CountingSink a, b;
  // Declared after the sinks and so destroyed before them, which matters because b is still
  // connected when the test ends.
  od::EventSource source;
  std::uint32_t ca = 0, cb = 0;
  source.Advise(&a, &ca);
  source.Advise(&b, &cb);
  EXPECT_NE(ca, cb);
  source.Fire(-603, {});
  // Disconnecting between the two events shows that a misses only the second one and that b is not
  // affected.
  source.Unadvise(ca);
  source.Fire(-602, {});
  EXPECT_EQ(a.calls, (std::vector<od::DispId>{-603}));
  EXPECT_EQ(b.calls, (std::vector<od::DispId>{-603, -602}));
  EXPECT_EQ(source.Advise(nullptr, &ca), od::kPointer);
}

TEST_F(QuadrelDispatch, PersistsOnlyTheVersion) {
  void* out = nullptr;
  ASSERT_EQ(object->QueryInterface(od::kIidPersistState, &out), od::kOk);
  auto* persist = static_cast<od::PersistState*>(out);
  // Puts content in the grid so that the exact comparison below proves none of it is saved.
  Call(9, {Variant::I2(0), Variant::I2(0), Variant::String(L"not stored")});
  std::vector<std::uint8_t> state;
  ASSERT_EQ(persist->Save(state), od::kOk);
  // These are the bytes of version 0x10000, lowest first.
  EXPECT_EQ(state, (std::vector<std::uint8_t>{0x00, 0x00, 0x01, 0x00}));
  EXPECT_EQ(persist->Load(state), od::kOk);
  // Two bytes cannot hold the four-byte version, so loading must fail.
  const std::uint8_t shortState[] = {0x00, 0x00};
  EXPECT_EQ(persist->Load(shortState), od::kFail);
  persist->Release();
}

TEST_F(QuadrelDispatch, InterfacesAreFoundByIdAndCounted) {
  struct Case {
    od::Guid iid;
    od::Status status;
  };
  // The event interface is refused although the control names it as its connection interface: the
  // sinks implement it, not the control.
  const Case cases[] = {{od::kIidUnknown, od::kOk},       {od::kIidDispatch, od::kOk},        {quadrel::kIidDQuadrel, od::kOk},
                        {od::kIidOleObject, od::kOk},     {od::kIidViewObject, od::kOk},      {od::kIidSpecifyPropertyPages, od::kOk},
                        {od::kIidClassFactory, od::kNoInterface}, {quadrel::kIidDQuadrelEvents, od::kNoInterface}};
  for (const Case& c : cases) {
    // A non-null start value lets the refused cases prove that the pointer is cleared.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(object->QueryInterface(c.iid, &out), c.status) << c.iid.ToString();
    if (c.status == od::kOk) {
      // AddRef returns the new count, which makes it a way to read the total. The release on the
      // next line undoes this extra reference.
      EXPECT_EQ(object->AddRef(), 3u);  // the fixture's, the query's and this one
      object->Release();
      static_cast<od::Unknown*>(out)->Release();
    } else {
      EXPECT_EQ(out, nullptr);
    }
  }
  void* out = nullptr;
  object->QueryInterface(od::kIidSpecifyPropertyPages, &out);
  std::vector<od::Guid> pages;
  static_cast<od::SpecifyPropertyPages*>(out)->GetPages(pages);
  EXPECT_EQ(pages, (std::vector<od::Guid>{quadrel::kClsidQuadrelPropPage}));
  static_cast<od::Unknown*>(out)->Release();
}

TEST(QuadrelGuid, TextFormRoundTrips) {
  const std::string text = quadrel::kClsidQuadrel.ToString();
  EXPECT_EQ(text, "{6B1E4A33-52C1-4F0E-9A3D-1C57E2408B01}");
  // Parsing accepts the braced form written by ToString, and the next line covers the bare form in
  // lower case.
  EXPECT_EQ(od::Guid::Parse(text), quadrel::kClsidQuadrel);
  EXPECT_EQ(od::Guid::Parse("6b1e4a33-52c1-4f0e-9a3d-1c57e2408b01"), quadrel::kClsidQuadrel);
  EXPECT_EQ(od::Guid::Parse(od::kIidDispatch.ToString()), od::kIidDispatch);
  // The cases are an empty text, one digit too few, a letter that is no hex digit, a hyphen moved
  // so that the total length is still right, and a closing brace without an opening one.
  for (const char* bad : {"", "{6B1E4A33-52C1-4F0E-9A3D-1C57E2408B0}", "{6B1E4A33-52C1-4F0E-9A3D-1C57E2408B0G}",
                          "{6B1E4A3352C1-4F0E-9A3D-1C57E2408B01-}", "6B1E4A33-52C1-4F0E-9A3D-1C57E2408B01}"})
    EXPECT_FALSE(od::Guid::Parse(bad).has_value()) << bad;
}

}  // namespace
}  // namespace quadrel_test
