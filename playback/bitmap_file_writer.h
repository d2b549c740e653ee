#pragma once
// The program's one image writer: an uncompressed 24-bit bottom-up BMP ("BM", 54-byte
// headers, blue-green-red pixels, rows padded to four bytes).
#include <string>

// `rgb` holds width x height pixels, three bytes red, green, blue each, bottom row first,
// rows not padded. Empty for a negative size.
std::string EncodeBmp24(const unsigned char* rgb, int width, int height);

// Writes the bitmap through an atomic rewrite, replacing any existing file only when the
// whole file was written. False, with the reason in `error`, when it could not be
// (`reason`: the system's reason alone, for a message that names the file itself).
bool WriteBmp24File(const std::string& path, const unsigned char* rgb, int width, int height,
                    std::string* error = nullptr, std::string* reason = nullptr);
