#pragma once
// The pages of the boundary-condition sheet beside the water-quality page: an inlet's and an
// outlet's "Flow and Sediment", the coast page and "Thermal B.C.". Each binds its model
// (boundary/*_bc_model.h) to the controls of its template.
#include "boundary/coast_bc_model.h"
#include "boundary/inlet_bc_model.h"
#include "boundary/outlet_bc_model.h"
#include "boundary/thermal_bc_model.h"
#include "boundary/ui/boundary_page.h"

class CDLGFlwSedBC : public CBoundaryPage<CFlwSedBCModel> {
public:
    CDLGFlwSedBC(CFFOrva2d_eem* manager, CWHBndNodeString* string);

protected:
    void OnInitPage() override;
};

class CDLGOutletBC : public CBoundaryPage<COutletBCModel> {
public:
    CDLGOutletBC(CWHBndNodeString* string, int modelKind, CFFOrva2d_eem* manager);

protected:
    void OnInitPage() override;
};

class CDLGCoastBC : public CBoundaryPage<CCoastBCModel> {
public:
    CDLGCoastBC(CWHBndNodeString* string, CFFOrva2d_eem* manager);

protected:
    void OnInitPage() override;
};

class CDLGThermalBC : public CBoundaryPage<CThermalBCModel> {
public:
    CDLGThermalBC(CWHBndNodeString* string, CFFOrva2d_eem* manager);

protected:
    void OnInitPage() override;
};
