#pragma once
// The water-quality sheet's "Initial Concentration" (265), "Climate and Temperature"
// (266) and "Time-series Profiles" (267) pages: the initial concentrations of the
// constituents in the kinetics, the light constants with the light and temperature
// series, the prescribed loads, the suspended-sediment series and the bed-layer table.
// Which of them a page offers follows the constituent states of the record.
#include <array>
#include <map>

#include "parameters/parameter_page_model.h"

class CFFOrva2d_parameters;

class CWQDLGICModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 265;
    static constexpr int kFirstConcentration = 1275, kBeginningDay = 1284, kUniform = 1273, kVaried = 1274;

    explicit CWQDLGICModel(CFFOrva2d_parameters* record) : m_record(record) {}

    // Also the page's refresh after the options page's store: the edits follow the states.
    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return StoreValues(); }
    int StoreValues();
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, bool>> Enables() const override { return {m_enabled.begin(), m_enabled.end()}; }

    std::array<double, 8> m_concentration{};
    double m_beginningDay = 0;
    int m_constituentCount = 0;
    int m_distribution = 1;

private:
    CFFOrva2d_parameters* m_record;
    std::map<int, bool> m_enabled;
};

class CWQDLGClimateTempModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 266;
    static constexpr int kAttenuation = 1288, kDaylight = 1287, kSaturated = 1286, kClimateCount = 1284,
                         kTemperatureCount = 1289, kEditClimate = 1285, kEditTemperature = 1290;

    explicit CWQDLGClimateTempModel(CFFOrva2d_parameters* record) : m_record(record) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return StoreValues(); }
    int StoreValues();
    bool OnControl(int id, orva::IDialogControls& controls) override;

    double m_attenuation = 0, m_daylight = 0, m_saturated = 0;
    int m_climateCount = 10, m_temperatureCount = 10;

private:
    CFFOrva2d_parameters* m_record;
};

class CWQDLGProfileModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 267;
    static constexpr int kVariable = 1286, kEditProfile = 1287, kEditSediment = 1288, kEditBed = 1292,
                         kProfileCount = 1289, kSedimentCount = 1290, kBedCount = 1291;
    static constexpr const wchar_t* kNoOrdinates = L"Please specify the number of ordinates (> 1) !";
    static constexpr const wchar_t* kBedCaption = L"Water Quality Concentration at Bed Layer";

    explicit CWQDLGProfileModel(CFFOrva2d_parameters* record) : m_record(record) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return StoreValues(); }
    int StoreValues();
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, bool>> Enables() const override { return {m_enabled.begin(), m_enabled.end()}; }

    int m_profileOrdinates = 10, m_sedimentOrdinates = 10, m_profiles = 0, m_bedOrdinates = 0;
    int m_cycle = 0, m_option = 0;

private:
    bool EditProfile(orva::IDialogControls& controls);
    bool EditBed(orva::IDialogControls& controls);

    CFFOrva2d_parameters* m_record;
    std::array<int, 8> m_listed{};  // constituent of each list entry
    std::map<int, bool> m_enabled;
};
