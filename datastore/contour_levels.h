#pragma once
// The most contour levels a plane draws: the count an interval gives over the range is held
// to it, and a count read from a project file or typed in the display options is refused
// or capped above it, so no level table grows beyond memory.
inline constexpr int kMaxContourLevels = 1000001;
