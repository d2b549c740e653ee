#pragma once
// Installs the runners of the shell's modal dialogs into the dialog seam
// (platform/dialog_seam.h): each shows the real window on the model it is given.
void InstallShellDialogs();
