#pragma once
#include <string>

namespace quadrel {

struct CellRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const CellRect&, const CellRect&) = default;
};

// One cell of the grid; also a header entry or a slot of the copy buffer.
// Text is 8-bit (Latin-1), one byte per character.
class CQuadrelCell {
 public:
  virtual ~CQuadrelCell() = default;

  std::string text;
  int activeMark = 0;  // 1: shown in the inactive colour, not editable
  int changeMark = 0;  // only stored
  CellRect rect{0, 0, 72, 18};
  int height = 18;
  int width = 72;
};

}  // namespace quadrel
