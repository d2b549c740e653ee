#pragma once
// The water-quality sheet's "Simulation Options" page (260): the kinetics (cycle, level,
// eutrophication option, formulations) with the constituents derived from them, the flow
// and sediment inputs and the history frames used.
#include <array>
#include <map>

#include "parameters/parameter_page_model.h"

class CFFOrva2d_parameters;

class CWQDLGOptionModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 260;
    static constexpr int kCycle = 1252, kLevel = 1253, kMethod = 1254, kOption = 1255, kBedRelease = 1256, kSod = 1257,
                         kReaeration = 1258, kAdsorption = 1260, kFlow = 1261, kSediment = 1262, kFrames = 1402,
                         kStartTime = 1403, kEndTime = 1404, kSaveOptions = 1961;
    static constexpr const wchar_t* kWarningText =
        L"WARNING: \nYou changed simulation options which may not be compatiable with your current water quality "
        L"results! \nDo you want to save your changes?";
    static constexpr const wchar_t* kWarningCaption = L"ORVA-GUI-WARNING";

    explicit CWQDLGOptionModel(CFFOrva2d_parameters* record) : m_record(record) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return StoreValues(); }
    // Stores the options; a change of the constituent count while results of the case
    // exist asks first, and No puts the page back to the record's options.
    int StoreValues();
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, bool>> Enables() const override { return {m_enabled.begin(), m_enabled.end()}; }

    int m_cycle = 1, m_level = 1, m_sod = 2, m_reaeration = 1, m_method = 1, m_option = 1, m_bedRelease = 1,
        m_adsorption = 1, m_flow = 1, m_sediment = 1;
    int m_frames = 0;
    double m_startTime = 0, m_endTime = 0;
    int m_frameLimit = 0;
    int m_bedModeAtOpen = 1;
    std::array<int, 8> m_state{}, m_kineticLevel{};

private:
    void LoadOptions();
    void LoadConditions();
    void Derive();
    void ShowLists(orva::IDialogControls& controls) const;
    void EnableAsOpened();
    void EnableForCycle();
    void EnableForOption();
    bool ResultsExist() const;
    void CopyToRecord(int count);
    void SaveOptions(orva::IDialogControls& controls);

    CFFOrva2d_parameters* m_record;
    std::map<int, bool> m_enabled;
    orva::IDialogControls* m_controls = nullptr;  // the controls of the last Init, for the store's No
};
