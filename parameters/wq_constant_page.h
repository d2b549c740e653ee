#pragma once
// The water-quality sheet's "Constants" page (261): the 81 kinetic constants group by
// group (parameters/wq_constant_table.h) in nine edits, the water-body scale that sets
// five of "DO-2", and the phytoplankton growth profile.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "parameters/parameter_page_model.h"

class CFFOrva2d_parameters;

class CWQDLGConstantModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 261;
    static constexpr int kList = 1260, kGroup = 1257, kScale = 1258, kFirstEdit = 1262, kOrdinates = 1261,
                         kUseValue = 1271, kProfile = 1259;
    static constexpr int kEdits = 9;
    static constexpr int kMaxOrdinates = 1000000;

    explicit CWQDLGConstantModel(CFFOrva2d_parameters* record) : m_record(record) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return StoreValues(); }
    int StoreValues();
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, bool>> Enables() const override { return {m_enabled.begin(), m_enabled.end()}; }

    // The list lines of the group shown: "Constant", "Default", "Min", "Max".
    std::vector<std::array<std::wstring, 4>> Rows() const;
    // The page's working copy of constant i of WqConstants().
    double Value(int i) const { return m_values[static_cast<std::size_t>(i)]; }

    int m_group = 0;
    std::array<double, kEdits> m_edits{};
    int m_ordinates = 10;

private:
    void ShowGroup(int group, orva::IDialogControls& controls);
    void UseValue();
    void SetScale(int scale, orva::IDialogControls& controls);
    bool EditProfile(orva::IDialogControls& controls);

    CFFOrva2d_parameters* m_record;
    std::vector<double> m_values;
    std::map<int, bool> m_enabled;
};
