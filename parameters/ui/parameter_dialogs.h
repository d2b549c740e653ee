#pragma once
// Installs the runners of the parameter subsystem's modal dialogs into the dialog seam
// (platform/dialog_seam.h).
void InstallParameterDialogs();
