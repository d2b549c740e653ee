#pragma once
// Installs the readers of the 2D sediment families (3, sub-kinds 1 to 3, and 16), the
// sediment result load and save of Run Simulation and the history exports into the
// view's services.
struct CViewServices;

void InstallSedimentFamilies(CViewServices& services);
