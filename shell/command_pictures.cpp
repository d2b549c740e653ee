/*
 * Finds a command's picture in three steps: the compiled-in SVG under the name the command table
 * gives, then the theme's icon of that name, then a drawn grey square. The first two report a miss
 * through an invalid bundle, which CommandPicture tests with IsOk before it moves on.
 */
#include "shell/command_pictures.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>

#include "shell/command_table.h"
#include "shell/embedded_pictures.h"

namespace {

const wxSize kPictureSize(16, 16);

const char* FindSvg(const std::string& name)
{
    for (const EmbeddedPicture& picture : EmbeddedPictures())
        if (name == picture.name)
            return picture.svg;
    return nullptr;
}

wxBitmap DrawFallback()
{
    wxBitmap bitmap(kPictureSize.x, kPictureSize.y, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(wxColour(0x88, 0x88, 0x88)));
    dc.SetBrush(wxBrush(wxColour(0xD0, 0xD0, 0xD0)));
    // Starting at 1 with a size of 14 leaves a white margin one pixel wide on each side.
    dc.DrawRectangle(1, 1, kPictureSize.x - 2, kPictureSize.y - 2);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

}

wxBitmapBundle SvgPicture(const std::string& name)
{
    const char* svg = FindSvg(name);
    return svg ? wxBitmapBundle::FromSVG(svg, kPictureSize) : wxBitmapBundle();
}

std::vector<std::string> SvgPictureNames()
{
    std::vector<std::string> names;
    for (const EmbeddedPicture& picture : EmbeddedPictures())
        names.emplace_back(picture.name);
    return names;
}

wxBitmapBundle FallbackPicture()
{
    return wxBitmapBundle(DrawFallback());
}

wxBitmapBundle CommandPicture(int commandId)
{
    const CommandEntry* entry = FindCommandEntry(commandId);
    // Ids outside the table and rows with a null picture, such as 32856, end here, because both
    // lookups below need a name.
    if (!entry || !entry->picture)
        return FallbackPicture();
    if (wxBitmapBundle own = SvgPicture(entry->picture); own.IsOk())
        return own;
    wxBitmapBundle theme = wxArtProvider::GetBitmapBundle(entry->picture, wxART_TOOLBAR, kPictureSize);
    return theme.IsOk() ? theme : FallbackPicture();
}
