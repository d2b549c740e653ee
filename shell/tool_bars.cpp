#include "shell/tool_bars.h"

#include <vector>

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

namespace {

struct Tool {
    int id;            // 0: separator
    const char* tip;
    const char* glyph; // drawn on the button
    bool check;        // a mode or on/off switch
    const char* prompt = nullptr;  // shown in the status bar while the mouse is over the button
};

struct ToolBarResource {
    int resourceId;
    unsigned colour;   // 0x00BBGGRR of the buttons' background
    std::vector<Tool> tools;
};

const std::vector<ToolBarResource>& Resources()
{
    static const std::vector<ToolBarResource> resources = {
        {128, 0x000000, {{57600, "New", "", false}, {57601, "Open Geometry File", "", false},
                         {57603, "Save Project File", "", false}, {0, "", "", false}, {57607, "Print", "", false},
                         {0, "", "", false}, {57664, "About ORVA_GUI", "", false}}},
        {134, 0x8B4513, {{32814, "Show/Hide Mesh", "M", true}, {32815, "Show Mesh with Varied Colors", "Mc", true},
                         {32830, "Show/Hide Boundary", "B", true}, {0, "", "", false},
                         {32834, "Show/Hide Color Shading", "Sh", true}, {32835, "Show/Hide Contour Line", "C", true},
                         {32836, "Show Contour Lines with Varied Colors", "Cc", true},
                         {32837, "Show/Hide Flooded Contour", "F", true}, {32838, "Show Contour with Flood + Lines", "FL", true},
                         {0, "", "", false}, {32831, "Show/Hide Velocity Field", "V", true},
                         {32832, "Show Uniform Velocity Field", "Vu", true}, {32833, "Show Velocity Field with Varied Colors", "Vc", true},
                         {33110, " Show/Hide Vector Field of Shear Stress", "Ss", true},
                         {33111, "Show/Hide Animated Vector Field", "Va", true},
                         {33112, "Show/Hide StreamLines", "St", true},
                         {33113, "Show/Hide Animated StreamLines", "Sa", true},
                         {32976, "Show/Hide Dry Area", "D", true}, {32839, "Show/Hide Points", "P", true},
                         {32849, "Show/Hide Simulation Time", "T", true},
                         {32846, "History File Editor", "H", false}, {0, "", "", false},
                         {33014, "Show/Hide Bank Erosion History", "Bk", true},
                         {33130, "Show Wave Direction", "Wd", true},
                         {33170, "Show/Hide Sediment Transport Direction", "Sd", true},
                         {33173, "Show/Hide Mean Direction of Max Significant Wave Height", "Md", true},
                         {32958, "", "Cl", true}, {32957, "Delete Contour Label", "Cx", true}}},
        {136, 0x2F6B1F, {{32850, "Select", "Se", true}, {32786, "View 3D", "3D", true}, {32771, "Zoom In", "Z", true},
                         {32773, "Zoom to Full Size", "ZF", false}, {32939, "Increasingly Zoom In", "Z+", false},
                         {32940, "Increasingly Zoom Out", "Z-", false}, {32772, "Pan", "Pa", true}, {32803, "Rotate", "R", true},
                         {0, "", "", false}, {32809, "Increase Scale in Z Direction", "z+", false},
                         {32810, "Decrease Scale in Z Direction", "z-", false}, {32811, "Light Effect", "Li", true},
                         {32812, "3D Frame", "Fr", true}, {32813, "Texture Effect", "Tx", true}, {32929, "Show/Hide Bitmap Image", "Im", true},
                         {0, "", "", false}, {32840, "Show/Hide Legend", "Lg", true}, {32841, "Show/Hide Title", "Ti", true},
                         {32843, "Show/Hide XYZ Axis", "Ax", true}, {32842, "Add Text", "A", false}, {32960, "Display Options", "Op", false}}},
        {159, 0x1F3FA0, {{32900, "Wizard...", "W", false}, {32901, "Run Simulation...", "Ru", false},
                         {32903, "Set Flow Parameters...", "Fp", false}, {32910, "Set Sediment Parameters...", "Sp", false},
                         {0, "", "", false}, {32913, "Set Monitor Points", "Mo", true}, {32963, "Delete Monitor Point", "M-", true},
                         {32964, "Show/Hide Monitor Points", "Mv", true},
                         {32966, "Probe Data", "Pb", true}, {33016, "Measure Distance bewteen Two Points", "Ds", true},
                         {32845, "Tabular Data", "Tb", false}, {0, "", "", false},
                         {32904, "Add Inlet/Outlet Boundary", "N+", true}, {32905, "Select Inlet/Outlet Boundary", "Ns", true},
                         {32907, "Delete Inlet/Outlet Boundary", "N-", true}, {32908, "Adjust length of Inlet/Outlet Boundary", "Nm", true},
                         {32968, "Show/Hide Boundary Condition Vectors", "Nv", true}, {0, "", "", false},
                         {33007, "Add Hydraulic structure", "H+", true}, {33008, "Delete Hydraulic structure", "H-", true},
                         {33119, "Select hydraulic structure", "Hs", true}, {33043, "Add Point Discharge", "Q+", true},
                         {33044, "Delete Point Discharge", "Q-", true}, {33045, "Select Point Discharge", "Qs", true},
                         {0, "", "", false}, {32954, "Define a Rectangle Area", "Re", true}, {32952, "Interpolate in I direction", "iI", true},
                         {32953, "Interpolate in J direction", "iJ", true}, {33036, "For Whole Domain", "WD", false},
                         {32948, "Add Polygon", "P+", true}, {32949, "Select Polygon", "Ps", true}, {32950, "Delete Polygon", "P-", true},
                         {32955, "Show/Hide Polygon", "Pv", true}, {0, "", "", false}, {33094, "Add Sand Bag", "S+", true},
                         {33095, "Delete Sand Bag", "S-", true}, {33096, "Select Sand Bag", "Ss", true},
                         {33104, "Show/Hide Sand Bags", "Sv", false},
                         {33106, "Create/Check out Sandbag Inventory", "SI", false}, {0, "", "", false},
                         {33139, "Add LOcal Mesh", "L+", true}, {33140, "Delete Local Mesh", "L-", true}}},
        // The mode tools carry their status-bar prompts.
        {157, 0x6A2C8E, {{32888, "Add I Line", "I+", true, "ADD I Line"}, {32889, "Delete I Line", "I-", true, "Delete I Line"},
                         {32886, "Add J Line", "J+", true, "Add J Line"}, {32887, "Delete J Line", "J-", true, "Delete J Line"},
                         {33085, "3D Vertical Distribution", "Vd", false}, {32892, "Move Node", "Nd", true, "Move Node"},
                         {32894, "Move I Line", "Im", true, "Move I Line"}, {32893, "Move J Line", "Jm", true, "Move J Line"},
                         {0, "", "", false}, {33047, "Extend Mesh Upstream", "Eu", false},
                         {33048, "Extend Mesh Downstream", "Ed", false}, {0, "", "", false}, {32897, "Undo", "U", false},
                         {32925, "Restore Previous Undo", "Re", false}, {32898, "Save Changes to Current Run", "Sv", false},
                         {32899, "Save Changes to a New Run", "Sn", false}, {0, "", "", false},
                         {33074, "Generate Rectangular Mesh", "G", true}}},
        {161, 0x00708C, {{32918, "Move Left", "<", false}, {32919, "Move Right", ">", false}, {32920, "Move Upward", "^", false},
                         {32921, "Move Downward", "v", false}, {32922, "Pan Image", "Pi", true}, {0, "", "", false},
                         {32928, "Select Reference Point", "RP", true}, {32924, "Transform Coordinates", "Tr", false},
                         {32923, "Set Image Editing Properties", "Pr", false}, {33116, "Delete Image", "X", false}}},
        {301, 0x2E7D32, {{33049, "Attributes table", "At", false}, {33050, "Settings", "St", false}, {0, "", "", false},
                         {33051, "Point Selector", "Pt", true}, {33052, "Line Selector", "Ln", true},
                         {33053, "Polygon Selector", "Pg", true}, {33054, "Selector", "Sl", true}, {0, "", "", false},
                         {33055, "Add a Simple Shape", "S+", true}, {33057, "Delete a Shape", "S-", true}}},
        // The history player's bar.
        {184, 0x205080, {{32931, "Play Frame", "Pl", false}, {32932, "Next Frame", ">", false},
                         {32934, "Last Frame", ">|", false}, {32933, "Previous Frame", "<", false},
                         {32935, "First Frame", "|<", false}, {0, "", "", false},
                         {32936, "Extract Frame Data", "Ex", false}, {32937, "Export Image", "Im", false},
                         {32938, "Create AVI", "AV", false}}},
    };
    return resources;
}

// The bar shows no long help itself: the prompt of the button under the mouse goes to the
// frame's status bar, as the menus' prompts do.
void ShowPromptsInStatusBar(wxAuiToolBar& bar)
{
    bar.Bind(wxEVT_MOTION, [&bar](wxMouseEvent& event) {
        event.Skip();
        wxAuiToolBarItem* item = bar.FindToolByPosition(event.GetX(), event.GetY());
        auto* frame = wxDynamicCast(wxGetTopLevelParent(&bar), wxFrame);
        if (item && frame && frame->GetStatusBar() && !item->GetLongHelp().empty())
            frame->SetStatusText(item->GetLongHelp());
    });
}

wxBitmap StandardBitmap(int commandId)
{
    const wxSize size(16, 16);
    switch (commandId) {
    case 57600: return wxArtProvider::GetBitmap(wxART_NEW, wxART_TOOLBAR, size);
    case 57601: return wxArtProvider::GetBitmap(wxART_FILE_OPEN, wxART_TOOLBAR, size);
    case 57603: return wxArtProvider::GetBitmap(wxART_FILE_SAVE, wxART_TOOLBAR, size);
    case 57607: return wxArtProvider::GetBitmap(wxART_PRINT, wxART_TOOLBAR, size);
    case 57664: return wxArtProvider::GetBitmap(wxART_HELP, wxART_TOOLBAR, size);
    default: return wxNullBitmap;
    }
}

}

wxBitmap ToolBitmap(int commandId, const wxString& glyph, unsigned colour)
{
    wxBitmap standard = StandardBitmap(commandId);
    if (standard.IsOk())
        return standard;
    wxBitmap bitmap(16, 16, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const wxColour fill(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    dc.SetPen(wxPen(fill));
    dc.SetBrush(wxBrush(fill));
    dc.DrawRoundedRectangle(0, 0, 16, 16, 3);
    dc.SetTextForeground(*wxWHITE);
    wxFont font(wxFontInfo(glyph.length() > 1 ? 6 : 8).Family(wxFONTFAMILY_SWISS).Bold());
    dc.SetFont(font);
    const wxSize extent = dc.GetTextExtent(glyph);
    dc.DrawText(glyph, (16 - extent.x) / 2, (16 - extent.y) / 2);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

wxAuiToolBar* CreateToolBarResource(wxWindow* parent, wxWindowID windowId, int resourceId)
{
    for (const auto& resource : Resources()) {
        if (resource.resourceId != resourceId)
            continue;
        auto* bar = new wxAuiToolBar(parent, windowId, wxDefaultPosition, wxDefaultSize,
                                     wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER);
        bar->SetToolBitmapSize(wxSize(16, 16));
        for (const Tool& tool : resource.tools) {
            if (tool.id == 0) {
                bar->AddSeparator();
                continue;
            }
            // No disabled picture given: the bar greys the button itself.
            bar->AddTool(tool.id, wxString(), ToolBitmap(tool.id, tool.glyph, resource.colour), wxBitmapBundle(),
                         tool.check ? wxITEM_CHECK : wxITEM_NORMAL,
                         wxString(tool.tip), tool.prompt ? wxString(tool.prompt) : wxString(), nullptr);
        }
        bar->Realize();
        ShowPromptsInStatusBar(*bar);
        return bar;
    }
    return nullptr;
}
