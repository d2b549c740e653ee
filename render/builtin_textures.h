#pragma once
// The built-in texture pictures (bed, water and sandbag textures), made in code: 24-bit
// blue-green-red pixels, rows bottom-up and padded to 4 bytes, as a device-independent
// bitmap holds them.
#include <vector>

struct CGLBitmap24 {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 24;
    int rowBytes = 0;
    std::vector<unsigned char> pixels;
};

// The picture of a built-in bitmap resource (333, 339, 349-353, 355, 356, 358-360, 421);
// false for any other number. Each picture is made once a process and kept.
bool LoadBuiltinBitmap(int resourceId, CGLBitmap24& out);
// Starts making the pictures of these resources beside the caller, so that the next
// LoadBuiltinBitmap of each takes its picture made (waiting for it if need be) while the
// caller got on with other work. Where no thread can be made, nothing is started.
void PrepareBuiltinBitmaps(const std::vector<int>& resourceIds);
// Starts making the pictures of the textures every view starts with
// (CGLRenderer::LoadDefaultTextures): the program's start makes them while its frame is
// built and its file read.
void PrepareDefaultTextures();
