#pragma once
// Installs the 3D families of the load hub (7 3D flow, 8 3D concentration history, 9 3D
// suspended load, 11 bed-load fractions, 17 3D thermal) and the time reset of a 3D flow
// result into the view's services.
struct CViewServices;

void InstallFlow3DFamilies(CViewServices& services);

