#pragma once
// The controls of the two slider bars. They live as long as their bar and are reached
// directly by the view's handlers; null while their bar does not exist.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

// XY-plot slider bar.
extern wxChoice* g_xyDataTypeCombo;       // 32854
extern wxRadioButton* g_xyIRadio;         // 32856
extern wxRadioButton* g_xyJRadio;         // 32855
extern wxRadioButton* g_xyMcsRadio;       // 32857
extern wxSlider* g_xySlider;              // 32858
extern wxTextCtrl* g_xyPositionEdit;      // 32859

// "3D Plot Control" bar.
extern wxChoice* g_planeCombo;            // 33075
extern wxRadioButton* g_planeIJRadio;     // 33076
extern wxRadioButton* g_planeKIRadio;     // 33077
extern wxRadioButton* g_planeJKRadio;     // 33078
extern wxSlider* g_planeSlider;           // 33080
extern wxTextCtrl* g_planePositionEdit;   // 33079
extern wxTextCtrl* g_legendTitleEdit;     // 33100
extern wxCheckBox* g_meshCheck;           // 33132
extern wxCheckBox* g_vectorCheck;         // 33133
extern wxChoice* g_plotTypeCombo;         // 33136
