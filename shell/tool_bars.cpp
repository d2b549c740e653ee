/*
 * Builds docking tool bars from a static table that maps a resource id to an ordered list of
 * command ids. CreateToolBarResource finds the entry, adds a separator or a command button for
 * each of its rows, lays the bar out and then hooks its mouse events. The prompt of a button
 * travels as its long help, which the mouse handler reads back and puts into the status bar.
 * Pictures, tips and prompts are looked up by command id, so the table holds just the order of the
 * buttons and which of them are switches.
 */
#include "shell/tool_bars.h"

#include <vector>

#include <wx/frame.h>
#include <wx/image.h>

#include "shell/command_pictures.h"
#include "shell/command_table.h"

namespace {

struct Tool {
    int id;      // 0: separator
    bool check;  // a mode or on/off switch
};

struct ToolBarResource {
    int resourceId;
    std::vector<Tool> tools;
};

constexpr Tool kSeparator{0, false};

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The order of the rows is the order of the buttons on the bar.
const std::vector<ToolBarResource>& Resources()
{
    static const std::vector<ToolBarResource> resources = {
        {128, {{57600, false}, {57601, false}, {57603, false}, kSeparator, {57607, false}, kSeparator, {57664, false}}},
        {134, {{32814, true}, {32815, true}, {32830, true}, kSeparator,
               {32834, true}, {32835, true}, {32836, true}, {32837, true}, {32838, true}, kSeparator,
               {32831, true}, {32832, true}, {32833, true}, {33086, true}, {33110, true}, {33111, true},
               {33112, true}, {33113, true}, {32976, true}, {32839, true}, {32849, true}, {32846, false}, kSeparator,
               {33014, true}, {33130, true}, {33170, true}, {33173, true}, {32958, true}, {32957, true}}},
        {136, {{32850, true}, {32786, true}, {32771, true}, {32773, false}, {32939, false}, {32940, false},
               {32772, true}, {32803, true}, kSeparator, {32809, false}, {32810, false}, {32811, true},
               {32812, true}, {32813, true}, {32929, true}, kSeparator, {32840, true}, {32841, true},
               {32843, true}, {32842, false}, {32960, false}}},
        {159, {{32900, false}, {32901, false}, {32903, false}, {32910, false}, kSeparator,
               {32913, true}, {32963, true}, {32964, true}, {32966, true}, {33016, true}, {32845, false}, kSeparator,
               {32904, true}, {32905, true}, {32907, true}, {32908, true}, {32968, true}, kSeparator,
               {33007, true}, {33008, true}, {33119, true}, {33043, true}, {33044, true}, {33045, true}, kSeparator,
               {32954, true}, {32952, true}, {32953, true}, {33036, false},
               {32948, true}, {32949, true}, {32950, true}, {32955, true}, kSeparator,
               {33094, true}, {33095, true}, {33096, true}, {33104, false}, {33106, false}, kSeparator,
               {33139, true}, {33140, true}}},
        {157, {{32888, true}, {32889, true}, {32886, true}, {32887, true}, {33085, false}, {32892, true},
               {32894, true}, {32893, true}, kSeparator, {33047, false}, {33048, false}, kSeparator,
               {32897, false}, {32925, false}, {32898, false}, {32899, false}, kSeparator, {33074, true}}},
        {161, {{32918, false}, {32919, false}, {32920, false}, {32921, false}, {32922, true}, kSeparator,
               {32928, true}, {32924, false}, {32923, false}, {33116, false}}},
        {301, {{33049, false}, {33050, false}, kSeparator, {33051, true}, {33052, true}, {33053, true},
               {33054, true}, kSeparator, {33055, true}, {33057, true}}},
        // The history player's bar.
        {184, {{32931, false}, {32932, false}, {32934, false}, {32933, false}, {32935, false}, kSeparator,
               {32936, false}, {32937, false}, {32938, false}}},
    };
    return resources;
}

// The search starts at the window itself and takes the nearest frame above it; a null window, or
// one with no frame among its parents, gives nullptr.
wxFrame* FrameOf(wxWindow* window)
{
    for (; window; window = window->GetParent())
        if (auto* frame = dynamic_cast<wxFrame*>(window))
            return frame;
    return nullptr;
}

void ShowStatusPrompt(wxWindow* bar, const wxString& prompt)
{
    wxFrame* frame = FrameOf(bar);
    // A pane below 0 is the toolkit's way of saying that the frame shows no help texts, so the
    // prompt is dropped then, as it is without a frame or a status bar.
    if (frame && frame->GetStatusBar() && frame->GetStatusBarPane() >= 0)
        frame->SetStatusText(prompt, frame->GetStatusBarPane());
}

// A disabled button's picture: the enabled one in grey and mostly transparent, so that it
// fades into the bar whatever the bar's colour. The toolkit's own greys towards white,
// which under a dark theme stands out more than the enabled picture.
wxBitmap Faded(const wxBitmap& bitmap)
{
    if (!bitmap.IsOk())
        return bitmap;
    wxImage image = bitmap.ConvertToImage();
    // Without an alpha channel GetAlpha() returns null and the loop would write through it.
    // InitAlpha makes the picture opaque, or transparent where it had a mask.
    if (!image.HasAlpha())
        image.InitAlpha();
    constexpr int kKeptOpacity = 35;  // percent
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    // Colour takes three bytes a pixel and alpha one, so rgb steps by 3 while alpha is indexed by
    // the pixel number.
    for (int k = 0; k < image.GetWidth() * image.GetHeight(); ++k, rgb += 3) {
        // The weights add up to 100, so the result always fits a byte: white gives 25500 / 100 =
        // 255, pure red 7650 / 100 = 76.
        const auto grey = static_cast<unsigned char>((30 * rgb[0] + 59 * rgb[1] + 11 * rgb[2]) / 100);
        rgb[0] = rgb[1] = rgb[2] = grey;
        // Scales the opacity already there instead of setting it, so clear pixels stay clear: 255
        // becomes 89, 100 becomes 35, 0 stays 0.
        alpha[k] = static_cast<unsigned char>(alpha[k] * kKeptOpacity / 100);
    }
    wxBitmap faded(image);
    // A bitmap made from an image does not know the scale of its source; without this a picture
    // for a scaled display would count as larger than the enabled one.
    faded.SetScaleFactor(bitmap.GetScaleFactor());
    return faded;
}

wxBitmapBundle DisabledPicture(const wxBitmapBundle& picture)
{
    const wxSize size = picture.GetDefaultSize();
    // Two sizes are prepared, the default one and its double for high-density displays: a 16 by 16
    // picture gives 16 and 32 pixels.
    return wxBitmapBundle::FromBitmaps(Faded(picture.GetBitmap(size)), Faded(picture.GetBitmap(2 * size)));
}

}

void AddCommandTool(wxAuiToolBar& bar, int commandId, bool check)
{
    const wxBitmapBundle picture = CommandPicture(commandId);
    // The label stays empty. The tip goes in as the short help and the prompt as the long help,
    // where ShowPromptsInStatusBar looks for it.
    bar.AddTool(commandId, wxString(), picture, DisabledPicture(picture),
                check ? wxITEM_CHECK : wxITEM_NORMAL, CommandTip(commandId), CommandPrompt(commandId), nullptr);
}

void ShowPromptsInStatusBar(wxAuiToolBar& bar)
{
    bar.Bind(wxEVT_MOTION, [&bar](wxMouseEvent& event) {
        // Skipping lets the bar's own mouse handling run as well, which draws the button under the
        // mouse.
        event.Skip();
        wxAuiToolBarItem* item = bar.FindToolByPosition(event.GetX(), event.GetY());
        // A place without a button and a button without a prompt both end as an empty text, which
        // the next line turns into the ready prompt.
        const wxString prompt = item ? item->GetLongHelp() : wxString();
        ShowStatusPrompt(&bar, prompt.empty() ? wxString(kReadyPrompt) : prompt);
    });
    bar.Bind(wxEVT_LEAVE_WINDOW, [&bar](wxMouseEvent& event) {
        event.Skip();
        ShowStatusPrompt(&bar, kReadyPrompt);
    });
}

namespace {

// A bar of any orientation that starts in the one given.
class CResourceToolBar : public wxAuiToolBar {
public:
    CResourceToolBar(wxWindow* parent, wxWindowID windowId, wxOrientation orientation)
        : wxAuiToolBar(parent, windowId, wxDefaultPosition, wxDefaultSize, wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER)
    {
        // Set here and not by a style flag, because the toolkit's horizontal and vertical styles
        // also restrict the sides a bar can dock on.
        SetOrientation(orientation);
    }
};

}

wxAuiToolBar* CreateToolBarResource(wxWindow* parent, wxWindowID windowId, int resourceId, wxOrientation orientation)
{
    for (const auto& resource : Resources()) {
        if (resource.resourceId != resourceId)
            continue;
        // Created only once the id has matched, so an unknown id leaves no empty bar behind in the
        // parent. The parent window owns the bar.
        auto* bar = new CResourceToolBar(parent, windowId, orientation);
        for (const Tool& tool : resource.tools) {
            if (tool.id == 0)
                bar->AddSeparator();
            else
                AddCommandTool(*bar, tool.id, tool.check);
        }
        // Realize computes the layout from the tools present, so it has to follow the last one
        // added.
        bar->Realize();
        ShowPromptsInStatusBar(*bar);
        return bar;
    }
    return nullptr;
}
