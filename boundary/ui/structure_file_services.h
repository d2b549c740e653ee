#pragma once
// Installs the view's seams that write and read the case's structure and point-discharge
// files through the case data manager.
struct CViewServices;

void InstallStructureFileServices(CViewServices& services);
