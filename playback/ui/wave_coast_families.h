#pragma once
// Installs the wave (10), coastal sediment (18), coastal maxima (19) and bank-erosion
// (family 3, sub-kind 4) families of the load hub, their history frame readers, the
// bank-erosion history's node check, export and per-frame mesh into the view's services.
class CORVA_GUIView;
struct CViewServices;

void InstallWaveAndCoastFamilies(CViewServices& services);

// The bank-erosion planes of the open bank-erosion history's moved meshes (the hub's step
// after the default variable of family 3, sub-kind 4).
void BindBankHistoryPlanes(CORVA_GUIView& view);
