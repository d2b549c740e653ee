#pragma once
// The name rules of the displayed variable: which names belong to which family, the
// unit each name is shown with and the slice names of the 3D kind. No state; the
// operation that binds the field to a plane (render/view/displayed_variable.h) uses them.
#include <string>

namespace display_rules {

// Exact, case-sensitive membership of the fixed name lists.
bool IsInitialCondition(const std::wstring& var);
// Any item of the variable tree's "Initial Conditions" group: the case's inputs, not a result.
bool IsCaseInput(const std::wstring& var, const std::wstring& vec);
bool IsMaxima(const std::wstring& var);
bool IsClassVector(const std::wstring& vec);
// Variables that the horizontal slice shows as the 2D field itself.
bool ShowsTwoDOnIJ(const std::wstring& var);
// Variables for which a vertical slice shows its bed-elevation slice.
bool ShowsBedOnVertical(const std::wstring& var);

// The size-class number of a class name: the number after its first blank minus 1,
// never below 0 (0 without a blank or a number).
int ClassNumber(const std::wstring& className);

// "_IJ_", "_JK_" or "_KI_" and the 0-based slice number.
std::wstring SliceSuffix(int orientation, int slice);
// "Mesh" followed by the slice suffix.
std::wstring SliceMeshName(int orientation, int slice);
// The X axis of a section plot: a line of constant I runs along J (direction 0), one of
// constant J along I; it counts the line's nodes or, in distance mode, metres along it.
std::wstring SectionAxisTitle(int direction, bool distance);

struct TitleText {
    std::wstring title;        // "Title" text 0
    std::wstring legendTitle;  // empty: the legend title stays
};

// The variable title with its unit. `var` is the shown scalar name (after the renaming
// of "Bed Elevation" and of class names), `vec` the vector or tree group; is3D for the
// 3D model kind, which also names the legend.
TitleText ScalarTitle(const std::wstring& var, const std::wstring& vec, bool is3D);
// The title of a component of vector `vec` shown in the 2D kind.
std::wstring ComponentTitle(const std::wstring& component, const std::wstring& vec);

}
