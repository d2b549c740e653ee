#pragma once
// The picture of the main view as a 24-bit BMP: the scene is drawn again into the view's
// back buffer and read from there, so a covered or unmapped window still gives the picture.
#include <string>

// False with "memory cannot be gained" or "Cannot open file to save bitmap!" in `failure`
// (when given); the frame, movie and TIFF exports call it for each picture. A failed write
// names `namedAs` when given, else `path`.
bool SaveScreenAsBMP(const std::wstring& path, std::wstring* failure = nullptr, const std::wstring& namedAs = {});
