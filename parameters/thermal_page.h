/*
 * Keeps a working copy of the heat settings, so edits reach the record only through Store().
 * Init() fills the copy and Exchange() ties it to the dialog boxes.
 */
#pragma once
// "Thermal" (429): the heat module's switch, ambient density, initial temperature and
// hot start.
#include "parameters/parameter_page_model.h"

class CFFOrva2d_parameters;

class CDLGThermalPmtModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 429;

    explicit CDLGThermalPmtModel(CFFOrva2d_parameters* record) : m_record(record) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return StoreValues(); }
    int StoreValues();
    bool OnControl(int id, orva::IDialogControls& controls) override;

    int m_thermal = 0;
    int m_hotStart = 0;
    double m_ambientDensity = 1000.0;
    double m_initialTemperature = 20.0;

private:
    // Not owned: this class never deletes it, so it must outlive the page.
    CFFOrva2d_parameters* m_record;
};
