/*
 * Holds the kinetic options of the water-quality run while they are edited, derives the
 * constituents from them and writes both to the parameter record. Init loads the record, OnControl
 * takes each list choice into a member and opens or closes dependent lists, and StoreValues
 * derives the constituents again before copying. The constituent count shared through
 * g_pGlobalData helps decide whether a store goes through at once or asks first. SaveOptions
 * stores, then reloads from the record, so the page shows what was really kept.
 */
#include "parameters/wq_option_page.h"

#include "datastore/global_data.h"
#include "parameters/parameter_record.h"
#include "parameters/water_quality_constituents.h"
#include "platform/paths.h"
#include "platform/seams.h"

namespace {

using M = CWQDLGOptionModel;

int BedModeAtOpen(int cycle, int option)
{
    return cycle == 2 && option == 7 ? 7 : 1;
}

}

void CWQDLGOptionModel::LoadOptions()
{
    const CFFOrva2d_parameters& r = *m_record;
    m_cycle = r.m_wqSimulationCycle;
    m_level = r.m_wqImplementationLevel;
    m_sod = r.m_wqSodOption;
    m_reaeration = r.m_wqReaerationOption;
    m_method = r.m_wqSimulationMethod;
    m_option = r.m_wqEutrophicationOption;
    m_bedRelease = r.m_wqBedReleaseOption;
    m_frames = r.m_wqFrameCount;
    m_startTime = r.m_wqStartFrameTime;
    m_endTime = r.m_wqEndFrameTime;
}

// Kept apart from LoadOptions because a refused store reloads the options but leaves these three
// as chosen on the page.
void CWQDLGOptionModel::LoadConditions()
{
    m_adsorption = m_record->m_wqAdsorptionOption;
    m_flow = m_record->m_wqFlowCondition;
    m_sediment = m_record->m_wqSedimentCondition;
}

// The states and kinetic levels are derived from cycle, level and option, so this has to run after
// these change and before the states are counted or copied.
void CWQDLGOptionModel::Derive()
{
    DeriveWaterQualityConstituents(m_cycle, m_level, m_option, m_state.data(), m_kineticLevel.data());
}

void CWQDLGOptionModel::Init(orva::IDialogControls& controls)
{
    m_controls = &controls;
    if (!m_record)
        return;
    LoadOptions();
    LoadConditions();
    // The record's frame count at opening becomes the upper limit for the frames edit, applied in
    // CopyToRecord.
    m_frameLimit = m_frames;
    m_bedModeAtOpen = BedModeAtOpen(m_cycle, m_option);
    ShowLists(controls);
    EnableAsOpened();
    Derive();
    Load(controls);
}

// Runs the cycle rules first and then overrides them: with cycle 1 and option 7 the bed-release
// list is closed by EnableForCycle and opened again here.
void CWQDLGOptionModel::EnableAsOpened()
{
    EnableForCycle();
    // Whatever the cycle, the options that need them open these lists.
    if (m_option > 5) {
        m_enabled[kSod] = true;
        m_enabled[kReaeration] = true;
    }
    m_enabled[kBedRelease] = m_option == 7;
}

void CWQDLGOptionModel::ShowLists(orva::IDialogControls& controls) const
{
    // Lists count from 0 and the members from 1, so cycle 2 is entry 1; the method is stored from
    // 0 and goes in unchanged.
    controls.SetState(kCycle, m_cycle - 1);
    controls.SetState(kLevel, m_level - 1);
    controls.SetState(kSod, m_sod - 1);
    controls.SetState(kReaeration, m_reaeration - 1);
    controls.SetState(kMethod, m_method);
    controls.SetState(kOption, m_option - 1);
    controls.SetState(kBedRelease, m_bedRelease - 1);
    controls.SetState(kAdsorption, m_adsorption - 1);
    controls.SetState(kFlow, m_flow - 1);
    controls.SetState(kSediment, m_sediment - 1);
}

void CWQDLGOptionModel::EnableForCycle()
{
    const bool doCycle = m_cycle == 1;
    for (int id : {kLevel, kSod, kReaeration})
        m_enabled[id] = doCycle;
    for (int id : {kMethod, kOption, kBedRelease, kAdsorption})
        m_enabled[id] = !doCycle;
    // Comes after the loops because it replaces their settings for kSod, kReaeration and
    // kBedRelease.
    if (!doCycle)
        EnableForOption();
    // Shown only: the times come from the flow parameters.
    m_enabled[kStartTime] = false;
    m_enabled[kEndTime] = false;
}

void CWQDLGOptionModel::EnableForOption()
{
    m_enabled[kSod] = m_option > 5;
    m_enabled[kReaeration] = m_option > 5;
    m_enabled[kBedRelease] = m_option == 7;
}

void CWQDLGOptionModel::Exchange(orva::DataExchange& dx)
{
    dx.Int(kFrames, m_frames);
    dx.Double(kStartTime, m_startTime);
    dx.Double(kEndTime, m_endTime);
}

bool CWQDLGOptionModel::OnControl(int id, orva::IDialogControls& controls)
{
    const int selected = controls.GetState(id);
    switch (id) {
    case kCycle:
        m_cycle = selected + 1;
        EnableForCycle();
        return true;
    case kLevel: m_level = selected + 1; return true;
    case kSod: m_sod = selected + 1; return true;
    case kReaeration: m_reaeration = selected + 1; return true;
    case kMethod:
        m_method = selected;
        EnableForOption();
        return true;
    case kOption:
        m_option = selected + 1;
        EnableForOption();
        return true;
    case kBedRelease: m_bedRelease = selected + 1; return true;
    case kAdsorption: m_adsorption = selected + 1; return true;
    case kFlow: m_flow = selected + 1; return true;
    case kSediment: m_sediment = selected + 1; return true;
    case kSaveOptions:
        SaveOptions(controls);
        return true;
    default:
        return false;
    }
}

bool CWQDLGOptionModel::ResultsExist() const
{
    // The flow history and the water-quality results of the case, by their literal names.
    return orva::PathExists(m_record->FilePath(".his")) || orva::PathExists(m_record->FilePath(".wq_mdw"));
}

void CWQDLGOptionModel::CopyToRecord(int count)
{
    CFFOrva2d_parameters& r = *m_record;
    r.m_wqSimulationCycle = m_cycle;
    r.m_wqImplementationLevel = m_level;
    r.m_wqSodOption = m_sod;
    r.m_wqReaerationOption = m_reaeration;
    r.m_wqSimulationMethod = m_method;
    r.m_wqEutrophicationOption = m_option;
    r.m_wqBedReleaseOption = m_bedRelease;
    r.m_wqConstituentCount = count;
    // An entry outside 1 to the limit becomes the limit: with a limit of 20, both 0 and 25 give
    // 20, while 5 stays.
    if (m_frames < 1 || m_frames > m_frameLimit)
        m_frames = m_frameLimit;
    r.m_wqFrameCount = m_frames;
    r.m_wqAdsorptionOption = m_adsorption;
    r.m_wqFlowCondition = m_flow;
    r.m_wqSedimentCondition = m_sediment;
    for (std::size_t i = 0; i < m_state.size(); ++i) {
        r.m_wqConstituentState[i] = m_state[i];
        r.m_wqKineticLevel[i] = m_kineticLevel[i];
    }
}

int CWQDLGOptionModel::StoreValues()
{
    if (!m_record)
        return 1;
    Derive();
    int count = 0;
    for (int state : m_state)
        count += state != 0 ? 1 : 0;
    // Without global data the reference names the local count, so the tests below compare it with
    // itself and the options are copied without a question.
    int& shared = g_pGlobalData ? g_pGlobalData->m_wqConstituentCount : count;
    if (shared == 0) {
        shared = count;
        CopyToRecord(count);
    } else if (shared > 0) {
        // The order matters: the files are looked for only when the count differs, and the
        // question comes only when one exists. Going from 3 to 5 constituents without result files
        // stores at once.
        if (count == shared || !ResultsExist() ||
            orva::ShowMessage(kWarningText, kWarningCaption, orva::MessageIcon::Question,
                              orva::MessageButtons::YesNo) == orva::kAnswerYes) {
            CopyToRecord(count);
        } else {
            // No: the record keeps its options and the page shows them again; the
            // adsorption, flow and sediment conditions are not options of the results
            // and are taken all the same.
            m_record->m_wqAdsorptionOption = m_adsorption;
            m_record->m_wqFlowCondition = m_flow;
            m_record->m_wqSedimentCondition = m_sediment;
            LoadOptions();
            Derive();
            if (m_controls) {
                ShowLists(*m_controls);
                EnableAsOpened();
                Load(*m_controls);
            }
        }
    }
    return 1;
}

void CWQDLGOptionModel::SaveOptions(orva::IDialogControls& controls)
{
    if (!Fetch(controls))
        return;
    m_controls = &controls;
    StoreValues();
    // After a yes this reads back what was just stored, after a no the old options; the bed test
    // below thus uses the options in force.
    LoadOptions();
    m_frameLimit = m_frames;
    // The bed series take the shape of the new options' bed file.
    if (WaterQualityBedMode(m_cycle, m_option) != m_bedModeAtOpen) {
        m_record->WriteWaterQualityBed();
        m_record->ReadWaterQualityBed();
    }
    LoadConditions();
    EnableForCycle();
    // Unlike at opening, option 7 opens the bed-release list only with cycle 2.
    m_enabled[kBedRelease] = m_cycle == 2 && m_option == 7;
    Derive();
    ShowLists(controls);
    Load(controls);
}
