#pragma once
// Decoding of picture files for the background image. Core code cannot decode pictures
// itself, so the program installs a loader at start-up (the shell's one reads bmp, jpg, gif
// and ico through the GUI toolkit's image handlers); without one every picture load fails.
#include <string>
#include <vector>

struct CPictureRGBA {
    int width = 0;
    int height = 0;
    // width x height pixels of red, green, blue and alpha bytes, the top row first.
    std::vector<unsigned char> pixels;
};

class IPictureLoader {
public:
    virtual ~IPictureLoader() = default;
    // Decodes the picture file at the UTF-8 path; false when it cannot. On success the
    // picture is at least 1 x 1 and pixels holds exactly width x height x 4 bytes.
    virtual bool Load(const std::string& path, CPictureRGBA& picture) = 0;
};

// The installed loader (not owned), or null.
IPictureLoader* GetPictureLoader();
void SetPictureLoader(IPictureLoader* loader);
