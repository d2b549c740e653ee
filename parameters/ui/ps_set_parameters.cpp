/*
 * Builds the parameter sheet and maps each kind of page to the function that makes it. The
 * constructor asks the sheet logic which pages a mode and model kind need, makes them from the
 * shared map and hands them over in the logic's order. Apply and OK then run in the logic, which
 * calls back into the sheet by page index to exchange, store, mark or refresh a page. The same map
 * decides whether a mode can be offered, so changing a registration also affects the menu
 * commands.
 */
#include "parameters/ui/ps_set_parameters.h"

#include <map>

#include "datastore/global_data.h"

#include "parameters/bank_erosion_page.h"
#include "parameters/bed_roughness_page.h"
#include "parameters/bed_sample_page.h"
#include "parameters/coast_sediment_page.h"
#include "parameters/coast_storm_page.h"
#include "parameters/coast_tidal_page.h"
#include "parameters/coast_wave_page.h"
#include "parameters/cohesive_sample_page.h"
#include "parameters/cohesive_scalar_pages.h"
#include "parameters/chemical_option_pages.h"
#include "parameters/chemical_samples_page.h"
#include "parameters/dispersion_page.h"
#include "parameters/parameter_record.h"
#include "parameters/sediment_bc_file_page.h"
#include "parameters/sediment_pages.h"
#include "parameters/sediment_transport_page.h"
#include "parameters/simulation_page.h"
#include "parameters/size_class_page.h"
#include "parameters/thermal_page.h"
#include "parameters/three_d_page.h"
#include "parameters/ui/parameter_page.h"
#include "parameters/ui/wq_constant_list_page.h"
#include "parameters/wind_page.h"
#include "parameters/wq_input_pages.h"
#include "parameters/wq_option_page.h"
#include "platform/dialog_seam.h"
#include "shell/dialog_base.h"

namespace {

// Gives a maker for models whose constructor needs the record alone. The page is captured by
// value, and its template and caption are looked up when the maker runs.
template <class Model>
ParameterPageMaker MakerOf(ParameterPage page)
{
    return [page](CFFOrva2d_parameters* record) -> CPageBase* {
        return new CParameterPage(PageInfo(page).templateId, PageInfo(page).caption,
                                  std::make_unique<Model>(record));
    };
}

// The map is filled on the first call, so it is complete for whichever caller comes first, even
// during start-up. The one instance is shared and can be changed through the reference.
std::map<ParameterPage, ParameterPageMaker>& Makers()
{
    static std::map<ParameterPage, ParameterPageMaker> makers = {
        {ParameterPage::SimulationParameters, MakerOf<CSimulationPmtModel>(ParameterPage::SimulationParameters)},
        {ParameterPage::BedRoughness, MakerOf<CBedRoughnessPmtModel>(ParameterPage::BedRoughness)},
        {ParameterPage::Advanced, MakerOf<CGeneralPmtModel>(ParameterPage::Advanced)},
        {ParameterPage::WindAndRain, MakerOf<CWindPmtModel>(ParameterPage::WindAndRain)},
        {ParameterPage::Thermal, MakerOf<CDLGThermalPmtModel>(ParameterPage::Thermal)},
        {ParameterPage::BankErosion, MakerOf<CDLGBankErosionPmtModel>(ParameterPage::BankErosion)},
        {ParameterPage::Sediment, MakerOf<CDLGSedimentParametersModel>(ParameterPage::Sediment)},
        {ParameterPage::SoftRock, MakerOf<CDLGSoftRockModel>(ParameterPage::SoftRock)},
        {ParameterPage::BedSamples, MakerOf<CDLGBedSampleModel>(ParameterPage::BedSamples)},
        {ParameterPage::SedimentSizeClasses, MakerOf<CDLGSizeClassModel>(ParameterPage::SedimentSizeClasses)},
        {ParameterPage::SedimentTransport, MakerOf<CDLGSedTransportPmtModel>(ParameterPage::SedimentTransport)},
        {ParameterPage::BoundaryConditionFile, MakerOf<CDLGSedBCFileModel>(ParameterPage::BoundaryConditionFile)},
        {ParameterPage::CoastTidal, MakerOf<CDLGCoastTidalModel>(ParameterPage::CoastTidal)},
        {ParameterPage::CoastStorm, MakerOf<CDLGCoastStormModel>(ParameterPage::CoastStorm)},
        {ParameterPage::CoastWave, MakerOf<CDLGCoastWaveModel>(ParameterPage::CoastWave)},
        {ParameterPage::CoastSediment, MakerOf<CDLGCoastSedModel>(ParameterPage::CoastSediment)},
        {ParameterPage::CohesiveBedSamples, MakerOf<CDLGCohesiveSampleModel>(ParameterPage::CohesiveBedSamples)},
        {ParameterPage::Consolidation, MakerOf<CDLGCoheisveConsldModel>(ParameterPage::Consolidation)},
        {ParameterPage::CohesiveParameters, MakerOf<CDLGCohesivePmtModel>(ParameterPage::CohesiveParameters)},
        {ParameterPage::ChemicalOptions, MakerOf<CDLGCHOptModel>(ParameterPage::ChemicalOptions)},
        {ParameterPage::ChemicalDispersion, MakerOf<CDLGCHDifModel>(ParameterPage::ChemicalDispersion)},
        {ParameterPage::ChemicalSamples, MakerOf<CDLGCHIniModel>(ParameterPage::ChemicalSamples)},
        {ParameterPage::WqSimulationOptions, MakerOf<CWQDLGOptionModel>(ParameterPage::WqSimulationOptions)},
        {ParameterPage::WqConstants,
         [](CFFOrva2d_parameters* record) -> CPageBase* { return new CWQDLGConstantPage(record); }},
        {ParameterPage::WqInitialConcentration, MakerOf<CWQDLGICModel>(ParameterPage::WqInitialConcentration)},
        {ParameterPage::WqClimateTemperature, MakerOf<CWQDLGClimateTempModel>(ParameterPage::WqClimateTemperature)},
        {ParameterPage::WqProfiles, MakerOf<CWQDLGProfileModel>(ParameterPage::WqProfiles)},
        {ParameterPage::WqDiffusivity, MakerOf<CWQDLGDifModel>(ParameterPage::WqDiffusivity)},
        {ParameterPage::ThreeDParameters,
         [](CFFOrva2d_parameters* record) -> CPageBase* {
             const ParameterPageInfo& info = PageInfo(ParameterPage::ThreeDParameters);
             // This model needs the level count as well as the record, so MakerOf does not fit.
             // The count is taken when the page is made, and is 0 when there is no global data.
             const int levels = g_pGlobalData ? g_pGlobalData->m_levelCount : 0;
             return new CParameterPage(info.templateId, info.caption, std::make_unique<CDLG3DPmtModel>(record, levels));
         }},
    };
    return makers;
}

}

// Replaces a page's maker and returns the one before, which is empty if there was none. Passing an
// empty maker removes the page, so the modes that use it are no longer offered; passing the
// returned maker back restores it.
ParameterPageMaker RegisterParameterPage(ParameterPage page, ParameterPageMaker maker)
{
    ParameterPageMaker previous;
    if (auto found = Makers().find(page); found != Makers().end()) {
        previous = std::move(found->second);
        Makers().erase(found);
    }
    if (maker)
        Makers()[page] = std::move(maker);
    return previous;
}

// True only when the mode has pages for this model kind and each has a maker. An empty set counts
// as not offered; without that test the loop would pass it.
bool IsParameterModeOffered(int mode, int modelKind)
{
    const auto pages = CParameterSheetLogic::PageSet(mode, modelKind);
    if (pages.empty())
        return false;
    for (ParameterPage page : pages) {
        if (!Makers().count(page))
            return false;
    }
    return true;
}

// Mode and kind are copied at once, with -1 and 0 standing in for null pointers. The record has no
// such fallback: it is dereferenced and must not be null.
CPSSetParameters::CPSSetParameters(const std::wstring& caption, const std::wstring& caseName, int* mode,
                                   CFFOrva2d_parameters* record, int* modelKind)
    : CSheetBase(nullptr, caption), m_logic(mode ? *mode : -1, modelKind ? *modelKind : 0, caseName, *record)
{
    for (ParameterPage page : m_logic.Pages()) {
        auto maker = Makers().find(page);
        // A page without a maker gets a plain page in its place, so the sheet's page indices still
        // match those of the logic.
        CPageBase* made = maker != Makers().end() ? maker->second(record) : new CPageBase(0, PageInfo(page).caption);
        if (auto* parameterPage = dynamic_cast<CParameterPage*>(made))
            parameterPage->Model().SetSheetMode(m_logic.Mode());
        AddPage(made);
    }
    const std::vector<int> opening = m_logic.OpeningActivations();
    // Pages shown on the way to the start page are initialised as they pass.
    for (std::size_t i = 0; i + 1 < opening.size(); ++i) {
        // With an opening of 0, 1, 3, pages 0 and 1 are created here and 3 becomes the start page.
        // Writing the bound as i + 1 keeps an empty list from wrapping the unsigned size.
        if (CPageBase* page = Page(opening[i]))
            page->EnsureCreated();
    }
    if (!opening.empty())
        SetStartPage(opening.back());
}

bool CPSSetParameters::Exchange(int index)
{
    return ExchangePage(index);
}

int CPSSetParameters::Store(int index)
{
    return StorePage(index);
}

void CPSSetParameters::SetModified(int index, bool modified)
{
    SetPageModified(index, modified);
}

void CPSSetParameters::Refresh(int index)
{
    if (auto* page = dynamic_cast<CParameterPage*>(Page(index)))
        page->Refresh();
}

void CPSSetParameters::OnApplyNow()
{
    m_logic.Apply(*this);
    UpdateApply();
}

void CPSSetParameters::OnOK()
{
    // When the logic does not finish, the sheet stays open, with the Apply button already brought
    // up to date.
    const bool done = m_logic.Ok(*this);
    UpdateApply();
    if (done)
        EndSheet(wxID_OK);
}

void InstallParameterSheet()
{
    orva::InstallDialog<ParameterSheetRequest>([](ParameterSheetRequest& request) {
        // The constructor takes pointers, so it gets local copies and the request's own mode and
        // kind stay unchanged.
        int mode = request.mode;
        int kind = request.modelKind;
        CPSSetParameters sheet(request.caption, request.caseName, &mode, request.record, &kind);
        return DialogResultFromWx(sheet.ShowModal());
    });
}
