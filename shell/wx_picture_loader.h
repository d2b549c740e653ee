// The program's picture loader: bmp, jpg, gif, ico (and whatever else the toolkit's image
// handlers read) decoded through wxImage for the renderer's background image.
#pragma once

#include "render/picture_loader.h"

class CWxPictureLoader : public IPictureLoader {
public:
    bool Load(const std::string& path, CPictureRGBA& picture) override;
};
