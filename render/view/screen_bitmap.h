#pragma once
// The picture of the main view as a 24-bit BMP, read from the view's current context.
#include <functional>
#include <string>
#include <vector>

// Texts of the two failures.
inline constexpr const wchar_t* kBitmapMemoryFailure = L"memory cannot be gained";
inline constexpr const wchar_t* kBitmapOpenFailure = L"Cannot open file to save bitmap!";

// Reads width x height pixels at (0, 0) of the buffer being drawn (a bound framebuffer
// object, else the back buffer of a double-buffered context, so the picture does not
// depend on the window being uncovered)
// and writes them to `path`. `renderInto`, when given, draws the scene into that buffer
// first. The pack alignment and read buffer are left as they were. False with one of the failure texts otherwise;
// a failed write names `namedAs` when given (the file the user chose, where `path` is a temporary of the
// export's own), else `path`.
bool CaptureViewAsBMP(const std::wstring& path, int width, int height, const std::function<void()>& renderInto,
                      std::wstring* failure, const std::wstring& namedAs = {});

// The same pixels into `rgb` (width x height RGB triples, bottom row first); false with
// the memory failure text when they cannot be held.
bool ReadViewPixels(int width, int height, const std::function<void()>& renderInto, std::vector<unsigned char>& rgb,
                    std::wstring* failure);
