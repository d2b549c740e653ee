/*
 * Reads a whole picture file into memory, decodes it there and repacks it as four bytes a pixel,
 * with the opacity taken from an alpha channel, a mask colour or neither. The caller's picture is
 * changed only after decoding has succeeded, so a false return leaves it as it was.
 */
#include "shell/wx_picture_loader.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "platform/text_reader.h"

bool CWxPictureLoader::Load(const std::string& path, CPictureRGBA& picture)
{
    // Read as every named file is read (never waiting on a FIFO or a device), then decoded.
    std::string bytes;
    if (!orva::ReadWholeFile(path, bytes))
        return false;
    // Silences the toolkit's log until this function returns.
    wxLogNull quiet;  // the caller shows its own "cannot load" message
    wxImage image;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    if (!image.LoadFile(stream) || !image.IsOk() || image.GetWidth() < 1 || image.GetHeight() < 1)
        return false;
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    // An alpha channel wins over a mask: the mask colour counts only when there is no alpha.
    const bool masked = !alpha && image.HasMask();
    const unsigned char mr = masked ? image.GetMaskRed() : 0;
    const unsigned char mg = masked ? image.GetMaskGreen() : 0;
    const unsigned char mb = masked ? image.GetMaskBlue() : 0;
    // Widened before multiplying, so that a large picture does not overflow int.
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    picture.width = w;
    picture.height = h;
    picture.pixels.resize(count * 4);
    for (std::size_t k = 0; k < count; ++k) {
        // Colour comes three bytes a pixel and alpha apart from it, one byte a pixel: pixel 2
        // reads rgb[6] to rgb[8] and alpha[2], and fills bytes 8 to 11.
        const unsigned char r = rgb[3 * k], g = rgb[3 * k + 1], b = rgb[3 * k + 2];
        unsigned char* out = &picture.pixels[4 * k];
        out[0] = r;
        out[1] = g;
        out[2] = b;
        out[3] = alpha ? alpha[k] : (masked && r == mr && g == mg && b == mb ? 0 : 255);
    }
    return true;
}
