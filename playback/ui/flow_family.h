#pragma once
// Installs the readers of the 2D flow families (2 and 15) into the view's services.
struct CViewServices;

void InstallFlowFamilies(CViewServices& services);
