#pragma once
// The boundary subsystem's windows in the program: the dialog-seam runners of the
// boundary-condition sheet, the "Boundary Conditions" list and the "Input Value" dialog
// (installed at start-up), and the seams through which the case-properties dialog and the
// 3D layer command open them (installed with the view's commands).
void InstallBoundaryDialogs();
void InstallBoundaryServices();
