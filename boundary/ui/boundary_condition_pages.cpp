/*
 * Ties the controls of four boundary-condition pages to their models. Each OnInitPage first runs
 * InitialiseModel, which loads the model and fills the controls, and then binds the clicks. A
 * click handler calls one model method, whose result tells the base page whether to mark itself
 * modified. The rules stay in the models; here it is only decided which control triggers what.
 */
#include "boundary/ui/boundary_condition_pages.h"

CDLGFlwSedBC::CDLGFlwSedBC(CFFOrva2d_eem* manager, CWHBndNodeString* string)
    : CBoundaryPage(CFlwSedBCModel::kTemplateId, "Flow and Sediment", manager, string)
{
}

void CDLGFlwSedBC::OnInitPage()
{
    using M = CFlwSedBCModel;
    InitialiseModel();
    OnClick(M::kTotalDischarge, wxEVT_RADIOBUTTON, [](M& m) { return m.OnTotalDischarge(); });
    OnClick(M::kHydrograph, wxEVT_RADIOBUTTON, [](M& m) { return m.OnDischargeHydrograph(); });
    OnClick(M::kDischargeWs, wxEVT_RADIOBUTTON, [](M& m) { return m.OnDischargeWaterSurface(); });
    OnClick(M::kImportSbc, wxEVT_BUTTON, [](M& m) { return m.OnImportSbcFile(); });
    OnClick(M::kImportBbc, wxEVT_BUTTON, [](M& m) { return m.OnImportBbcFile(); });
    OnClick(M::kDeleteFlow, wxEVT_BUTTON, [](M& m) { return m.OnDeleteFlowBC(); });
    OnClick(M::kDeleteSediment, wxEVT_BUTTON, [](M& m) { return m.OnDeleteSedimentBC(); });
    // Hooked after InitialiseModel has filled the boxes, so that the first fill cannot mark an
    // untouched page as modified.
    ModifiedOnText({M::kDischargeBox, M::kHydrographBox, M::kAngleBox, M::kSuspendedBox, M::kBedLoadBox});
}

// The base passes everything after the caption on to the model's constructor, so these must stand
// in the model's order, not in that of this constructor.
CDLGOutletBC::CDLGOutletBC(CWHBndNodeString* string, int modelKind, CFFOrva2d_eem* manager)
    : CBoundaryPage(COutletBCModel::kTemplateId, "Flow and Sediment", manager, string, modelKind)
{
}

void CDLGOutletBC::OnInitPage()
{
    using M = COutletBCModel;
    InitialiseModel();
    OnClick(M::kOpenBoundary, wxEVT_RADIOBUTTON, [](M& m) { return m.OnOpenBoundary(); });
    OnClick(M::kWaterSurfaceLevel, wxEVT_RADIOBUTTON, [](M& m) { return m.OnWaterSurfaceLevel(); });
    OnClick(M::kRatingCurve, wxEVT_RADIOBUTTON, [](M& m) { return m.OnRatingCurve(); });
    OnClick(M::kStageHydrograph, wxEVT_RADIOBUTTON, [](M& m) { return m.OnStageHydrograph(); });
    OnClick(M::kTidalEffects, wxEVT_CHECKBOX, [](M& m) { return m.OnTidalEffects(); });
    OnClick(M::kImportSbc, wxEVT_BUTTON, [](M& m) { return m.OnImportSBCFile(); });
    OnClick(M::kDeleteSediment, wxEVT_BUTTON, [](M& m) { return m.OnDeleteSedimentBC(); });
    OnClick(M::kDeleteFlow, wxEVT_BUTTON, [](M& m) { return m.OnDeleteFlowBC(); });
    ModifiedOnText({M::kWaterLevelBox, M::kRatingCurveBox, M::kStageHydrographBox, M::kAngleBox});
}

CDLGCoastBC::CDLGCoastBC(CWHBndNodeString* string, CFFOrva2d_eem* manager)
    : CBoundaryPage(CCoastBCModel::kTemplateId, "Coast Offshore B.C.", manager, string)
{
}

void CDLGCoastBC::OnInitPage()
{
    using M = CCoastBCModel;
    // No text box is watched on this page; only the two radio handlers can mark it modified.
    InitialiseModel();
    OnClick(M::kWaterSurfaceElevation, wxEVT_RADIOBUTTON, [](M& m) { return m.OnWaterSurfaceElevation(); });
    OnClick(M::kTimeSeries, wxEVT_RADIOBUTTON, [](M& m) { return m.OnTimeSeries(); });
}

CDLGThermalBC::CDLGThermalBC(CWHBndNodeString* string, CFFOrva2d_eem* manager)
    : CBoundaryPage(CThermalBCModel::kTemplateId, "Thermal B.C.", manager, string)
{
}

void CDLGThermalBC::OnInitPage()
{
    using M = CThermalBCModel;
    // This may run the series sheet modally, and the sheet is closed again before the two buttons
    // are bound.
    InitialiseModel();
    OnClick(M::kImportProfile, wxEVT_BUTTON, [](M& m) { return m.OnImportProfile(); });
    // The sheet edits the string's series, not the page's members, so there is nothing to refresh.
    // A refresh would put the members back into the boxes and drop text typed since they were last
    // fetched.
    OnClick(M::kViewEditProfile, wxEVT_BUTTON, [](M& m) {
        m.OnViewEditProfile();
        return false;
    }, false);
    ModifiedOnText({M::kFactorBox, M::kProfileBox});
}
