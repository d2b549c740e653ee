#pragma once
// The chemical sheet's "Options" page (277): the transport option with the coefficients
// it enables. The history interval and start time are shown disabled: the record holds
// them, but no chemical file does. Its "Dspersion" page is CDLGCHDifModel (parameters/dispersion_page.h).
#include <array>
#include <map>

#include "parameters/dispersion_page.h"
#include "parameters/parameter_page_model.h"

class CFFOrva2d_parameters;

class CDLGCHOptModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 277;
    static constexpr int kSteadyFlow = 1950, kUnsteadyFlow = 1951, kUnsteadySediment = 1952;
    static constexpr int kDecayWater = 1324, kDecaySediment = 1325, kPartition = 1326, kBedPorosity = 1327,
                         kMolecularWeight = 1328, kSedimentationExchange = 1329, kVerticalDiffusion = 1330,
                         kHenryConstant = 1331, kGasTransfer = 1332, kSuspendedConcentration = 1333,
                         kHistoryInterval = 1320, kStartTime = 1914;

    explicit CDLGCHOptModel(CFFOrva2d_parameters* record) : m_record(record) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return StoreParameters(); }
    int StoreParameters();
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, bool>> Enables() const override;

    int m_option = 1;
    std::array<int, 2> m_carried{1, 1};
    int m_historyInterval = 0;
    double m_startTime = 0;
    double m_decayWater = 0, m_decaySediment = 0, m_sedimentationExchange = 0, m_partition = 0, m_bedPorosity = 0,
           m_verticalDiffusion = 0, m_gasTransfer = 0, m_molecularWeight = 0, m_henryConstant = 0,
           m_suspendedConcentration = 0;

private:
    // Selects the option's radio and sets the coefficient edits' enabled states; the
    // concentration follows as the option says. Options outside 1 to 3 change nothing.
    void ShowOption(orva::IDialogControls& controls, bool fromRadio);

    CFFOrva2d_parameters* m_record;
    std::map<int, bool> m_enabled;
};
