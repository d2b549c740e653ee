#pragma once
// Installs "Flow History File" and "Sediment History File" of a 3D case into the view's
// services.
struct CViewServices;

void InstallModule3DHistoryCommands(CViewServices& services);
