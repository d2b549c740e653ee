/*
 * Keeps one table that maps a command id to its picture name, tool tip and prompt, and answers
 * lookups in it. Entries() builds and sorts the rows on first use, FindCommandEntry searches them
 * by id, and the tip, the prompt and the menu walk all build on that search. No set-up call is
 * needed before a lookup. The menu functions write only to items that exist when they run, so they
 * belong after the menus are filled.
 */
#include "shell/command_table.h"

#include <algorithm>
#include <vector>

#include <wx/artprov.h>

namespace {

// Sorted by id at first use. The standard file, print, help and undo actions take the
// theme's icons; every other picture is ours.
const std::vector<CommandEntry>& Entries()
{
    // The lambda runs once, on the first call, and the language lets only one thread run it while
    // others wait. The vector is const and does not change afterwards, so the pointers from
    // FindCommandEntry and the span from CommandEntries stay valid until static objects are
    // destroyed at exit.
    static const std::vector<CommandEntry> entries = [] {
        // A row holds the id, the picture name, the tip and the prompt, in that order. A null
        // picture leads to the fallback square; a null prompt makes CommandPrompt use the tip,
        // while a menu item uses its own label. The grouping by tool bar has no effect on lookups,
        // since the rows are sorted below, so a new row may stand in any group.
        std::vector<CommandEntry> rows = {
            // Standard (tool bar 128) and the theme's actions of the mesh-editing bar.
            {57600, wxART_NEW, "New", nullptr},
            {57601, wxART_FILE_OPEN, "Open Geometry File", nullptr},
            {57603, wxART_FILE_SAVE, "Save Project File", nullptr},
            {57607, wxART_PRINT, "Print", nullptr},
            {57664, "help-about", "About ORVA_GUI", nullptr},
            {32897, wxART_UNDO, "Undo", nullptr},
            {32925, wxART_REDO, "Restore Previous Undo", nullptr},

            // View (tool bar 134).
            {32814, "mesh", "Show/Hide Mesh", nullptr},
            {32815, "mesh_colours", "Show Mesh with Varied Colors", nullptr},
            {32830, "boundary", "Show/Hide Boundary", nullptr},
            {32834, "shading", "Show/Hide Color Shading", nullptr},
            {32835, "contour_lines", "Show/Hide Contour Line", nullptr},
            {32836, "contour_colours", "Show Contour Lines with Varied Colors", nullptr},
            {32837, "contour_flooded", "Show/Hide Flooded Contour", nullptr},
            {32838, "contour_flooded_lines", "Show Contour with Flood + Lines", nullptr},
            {32831, "velocity", "Show/Hide Velocity Field", nullptr},
            {32832, "velocity_uniform", "Show Uniform Velocity Field", nullptr},
            {32833, "velocity_colours", "Show Velocity Field with Varied Colors", nullptr},
            {33086, "projected_vector", "Projected Vector", nullptr},
            {33110, "shear_vectors", " Show/Hide Vector Field of Shear Stress", nullptr},
            {33111, "animated_vectors", "Show/Hide Animated Vector Field", nullptr},
            {33112, "streamlines", "Show/Hide StreamLines", nullptr},
            {33113, "animated_streamlines", "Show/Hide Animated StreamLines", nullptr},
            {32976, "dry_area", "Show/Hide Dry Area", nullptr},
            {32839, "points", "Show/Hide Points", nullptr},
            {32849, "simulation_time", "Show/Hide Simulation Time", nullptr},
            {32846, "history_editor", "History File Editor", nullptr},
            {33014, "bank_erosion", "Show/Hide Bank Erosion History", nullptr},
            {33130, "wave_direction", "Show Wave Direction", nullptr},
            {33170, "sediment_direction", "Show/Hide Sediment Transport Direction", nullptr},
            {33173, "max_wave_direction", "Show/Hide Mean Direction of Max Significant Wave Height", nullptr},
            {32958, "contour_label_add", "Add Contour Label", nullptr},
            {32957, "contour_label_delete", "Delete Contour Label", "Delete Contour Label"},

            // View Tool (tool bar 136).
            {32850, "select", "Select", nullptr},
            {32786, "view_3d", "View 3D", nullptr},
            {32771, "zoom_box", "Zoom In", nullptr},
            {32773, "zoom_full", "Zoom to Full Size", nullptr},
            {32939, "zoom_in", "Increasingly Zoom In", nullptr},
            {32940, "zoom_out", "Increasingly Zoom Out", nullptr},
            {32772, "pan", "Pan", nullptr},
            {32803, "rotate", "Rotate", nullptr},
            {32809, "z_scale_up", "Increase Scale in Z Direction", nullptr},
            {32810, "z_scale_down", "Decrease Scale in Z Direction", nullptr},
            {32811, "light", "Light Effect", nullptr},
            {32812, "frame_3d", "3D Frame", nullptr},
            {32813, "texture", "Texture Effect", nullptr},
            {32929, "image", "Show/Hide Bitmap Image", "Show/Hide Image"},
            {32840, "legend", "Show/Hide Legend", nullptr},
            {32841, "title", "Show/Hide Title", nullptr},
            {32843, "axes", "Show/Hide XYZ Axis", nullptr},
            {32842, "text_add", "Add Text", nullptr},
            {32960, "options", "Display Options", "Display Options"},

            // Simulation (tool bar 159).
            {32900, "wizard", "Wizard...", nullptr},
            {32901, "run", "Run Simulation...", nullptr},
            {32903, "flow_parameters", "Set Flow Parameters...", nullptr},
            {32910, "sediment_parameters", "Set Sediment Parameters...", nullptr},
            {32913, "monitor_add", "Set Monitor Points", nullptr},
            {32963, "monitor_delete", "Delete Monitor Point", nullptr},
            {32964, "monitor_show", "Show/Hide Monitor Points", nullptr},
            {32966, "probe", "Probe Data", nullptr},
            {33016, "measure", "Measure Distance bewteen Two Points", nullptr},
            {32845, "table", "Tabular Data", nullptr},
            {32904, "node_string_add", "Add Inlet/Outlet Boundary", "Add Inlet/Outlet Boundary"},
            {32905, "node_string_select", "Select Inlet/Outlet Boundary", "Select Inlet/Outlet Boundary"},
            {32907, "node_string_delete", "Delete Inlet/Outlet Boundary", "Delete Inlet/Outlet Boundary"},
            {32908, "node_string_adjust", "Adjust length of Inlet/Outlet Boundary", "Modify Inlet/Outlet Boundary"},
            {32968, "boundary_vectors", "Show/Hide Boundary Condition Vectors", "Show/Hide Boundary Condition Vectors"},
            {33007, "structure_add", "Add Hydraulic structure", nullptr},
            {33008, "structure_delete", "Delete Hydraulic structure", nullptr},
            {33119, "structure_select", "Select hydraulic structure", nullptr},
            {33043, "discharge_add", "Add Point Discharge", nullptr},
            {33044, "discharge_delete", "Delete Point Discharge", nullptr},
            {33045, "discharge_select", "Select Point Discharge", nullptr},
            {32954, "region_rectangle", "Define a Rectangle Area", nullptr},
            {32952, "interpolate_i", "Interpolate in I direction", nullptr},
            {32953, "interpolate_j", "Interpolate in J direction", nullptr},
            {33036, "whole_domain", "For Whole Domain", nullptr},
            {32948, "polygon_add", "Add Polygon", nullptr},
            {32949, "polygon_select", "Select Polygon", nullptr},
            {32950, "polygon_delete", "Delete Polygon", nullptr},
            {32955, "polygon_show", "Show/Hide Polygon", nullptr},
            {33094, "sandbag_add", "Add Sand Bag", nullptr},
            {33095, "sandbag_delete", "Delete Sand Bag", nullptr},
            {33096, "sandbag_select", "Select Sand Bag", nullptr},
            {33104, "sandbag_show", "Show/Hide Sand Bags", nullptr},
            {33106, "sandbag_inventory", "Create/Check out Sandbag Inventory", nullptr},
            {33139, "local_mesh_add", "Add LOcal Mesh", nullptr},
            {33140, "local_mesh_delete", "Delete Local Mesh", nullptr},

            // Mesh Editing (tool bar 157).
            {32888, "i_line_add", "Add I Line", "ADD I Line"},
            {32889, "i_line_delete", "Delete I Line", "Delete I Line"},
            {32886, "j_line_add", "Add J Line", "Add J Line"},
            {32887, "j_line_delete", "Delete J Line", "Delete J Line"},
            {33085, "vertical_distribution", "3D Vertical Distribution", "Vertical Distribution"},
            {32892, "node_move", "Move Node", "Move Node"},
            {32894, "i_line_move", "Move I Line", "Move I Line"},
            {32893, "j_line_move", "Move J Line", "Move J Line"},
            {33047, "extend_upstream", "Extend Mesh Upstream", nullptr},
            {33048, "extend_downstream", "Extend Mesh Downstream", nullptr},
            {32898, "save_current_run", "Save Changes to Current Run", nullptr},
            {32899, "save_new_run", "Save Changes to a New Run", nullptr},
            {33074, "generate_mesh", "Generate Rectangular Mesh", nullptr},

            // Image Editing (tool bar 161).
            {32918, "image_left", "Move Left", nullptr},
            {32919, "image_right", "Move Right", nullptr},
            {32920, "image_up", "Move Upward", nullptr},
            {32921, "image_down", "Move Downward", nullptr},
            {32922, "image_pan", "Pan Image", nullptr},
            {32928, "reference_point", "Select Reference Point", nullptr},
            {32924, "transform_coordinates", "Transform Coordinates", nullptr},
            {32923, "image_properties", "Set Image Editing Properties", "Set Editing Properties"},
            {33116, "image_delete", "Delete Image", nullptr},

            // Shape (tool bar 301).
            {33049, "shape_attributes", "Attributes table", nullptr},
            {33050, "shape_settings", "Settings", nullptr},
            {33051, "select_point", "Point Selector", nullptr},
            {33052, "select_line", "Line Selector", nullptr},
            {33053, "select_polygon", "Polygon Selector", nullptr},
            {33054, "select_shape", "Selector", nullptr},
            {33055, "shape_add", "Add a Simple Shape", nullptr},
            {33057, "shape_delete", "Delete a Shape", nullptr},

            // The history player's bar (tool bar 184).
            {32931, "play", "Play Frame", "Play Frame"},
            {32932, "frame_next", "Next Frame", "Next Frame"},
            {32934, "frame_last", "Last Frame", "Last Frame"},
            {32933, "frame_previous", "Previous Frame", "Previous Frame"},
            {32935, "frame_first", "First Frame", "First Frame"},
            {32936, "frame_extract", "Extract Frame Data", "Extract Frame Data"},
            {32937, "frame_export_image", "Export Image", "Export Image"},
            {32938, "movie", "Create AVI", "Create AVI"},

            // 3D Plot Control (tool bar 309).
            {33081, "plane_add", "Add a Plane", nullptr},
            {33082, "plane_delete", "Delete a Plane", nullptr},

            // The controls of the XY-plot slider bar (tool bar 155), and a menu command
            // whose prompt differs from its menu text.
            {32856, nullptr, "Select I Cross Section", nullptr},
            {32855, nullptr, "Select J Cross Section", nullptr},
            {32857, nullptr, "Select K Cross Section", nullptr},
            {32779, nullptr, "Load Sediment Intermediate Results", "Load Sediment Intermediate Results"},
        };
        // The binary search in FindCommandEntry depends on this order. Ids have to be unique:
        // std::sort does not keep equal elements in their written order, so of two rows with the
        // same id either one could be found. After sorting, the table begins with 32771, 32772,
        // 32773 and 32779, which come from different places in the list above.
        std::sort(rows.begin(), rows.end(), [](const CommandEntry& a, const CommandEntry& b) { return a.id < b.id; });
        return rows;
    }();
    return entries;
}

// Walks one menu depth first and sets the help text of its items, which the toolkit shows in the
// frame's status bar while an item is highlighted. Running it twice does no harm, because each
// text is worked out afresh from the table or the label and replaces the one before.
void ApplyToItems(wxMenu& menu)
{
    for (wxMenuItem* item : menu.GetMenuItems()) {
        // A separator has neither a label nor a command to describe.
        if (item->IsSeparator())
            continue;
        // An item that opens a submenu gets no help text of its own and is not looked up in the
        // table; the walk goes down into its items and then carries on with the next one at this
        // level.
        if (wxMenu* sub = item->GetSubMenu()) {
            ApplyToItems(*sub);
            continue;
        }
        const CommandEntry* entry = FindCommandEntry(item->GetId());
        // Unlike CommandPrompt, this does not fall back to the tip. Item 57600 has a null prompt,
        // so its help is its menu label without mnemonic and accelerator, not the tip "New"; item
        // 32779 has a prompt, which replaces its label. An id without a row also uses the label.
        wxString prompt = entry && entry->prompt ? wxString(entry->prompt) : item->GetItemLabelText();
        // Trim cuts white space at the right end only, unless told otherwise.
        prompt.Trim();
        item->SetHelp(prompt);
    }
}

}

// The rows come in ascending order of id, not in the order they are written above. The span refers
// to the shared table and copies nothing.
std::span<const CommandEntry> CommandEntries()
{
    return Entries();
}

// Returns null for an id without a row, so callers have to test the result before using it. The
// pointer leads into the shared table and must not be freed.
const CommandEntry* FindCommandEntry(int id)
{
    const auto& entries = Entries();
    // Finds the first row whose id is not below the one asked for, which need not be a match. For
    // 32816 it stops at 32830, the next id present; for an id above 57664, the highest in the
    // table, it gives end().
    const auto it = std::lower_bound(entries.begin(), entries.end(), id,
                                     [](const CommandEntry& entry, int key) { return entry.id < key; });
    // The test for end() has to come first, since end() must not be dereferenced. Comparing the
    // ids then turns a near miss, such as 32830 for 32816, into null.
    return it != entries.end() && it->id == id ? &*it : nullptr;
}

// Gives an empty string both for an unknown id and for a row without a tip, so a caller cannot
// tell the two apart.
wxString CommandTip(int id)
{
    const CommandEntry* entry = FindCommandEntry(id);
    return entry && entry->tip ? wxString(entry->tip) : wxString();
}

wxString CommandPrompt(int id)
{
    const CommandEntry* entry = FindCommandEntry(id);
    if (!entry)
        return wxString();
    // The prompt wins where a row has both: 32908 gives "Modify Inlet/Outlet Boundary", while its
    // tip speaks of adjusting the length. With a null prompt, as for 32900, the result is the tip
    // "Wizard...".
    return wxString(entry->prompt ? entry->prompt : entry->tip);
}

// Serves a menu that is not part of a menu bar, such as a pop-up; submenus are covered by the
// walk.
void ApplyMenuPrompts(wxMenu& menu)
{
    ApplyToItems(menu);
}

void ApplyMenuPrompts(wxMenuBar& menuBar)
{
    // Goes through the top-level menus by position. The index stays below GetMenuCount, so GetMenu
    // has a menu to return each time; an empty bar leaves the loop without a step.
    for (size_t i = 0; i < menuBar.GetMenuCount(); ++i)
        ApplyToItems(*menuBar.GetMenu(i));
}
