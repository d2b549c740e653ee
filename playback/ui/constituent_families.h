#pragma once
// Installs the readers of the water-quality, chemical and cohesive-sediment families (4, 5
// and 6), their history frame readers, the history exports and the save of their edited
// results into the view's services.
struct CViewServices;

void InstallConstituentFamilies(CViewServices& services);
