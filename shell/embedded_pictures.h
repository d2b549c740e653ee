#pragma once
// The SVG pictures of resources/icons, compiled into the program by name (the file name
// without ".svg").
#include <span>

struct EmbeddedPicture {
    const char* name;
    const char* svg;
};

std::span<const EmbeddedPicture> EmbeddedPictures();
