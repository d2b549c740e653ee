#pragma once
// "Shape File Exporter" (dialog 320) without its window: the result variables offered for
// the "_FIELD" shapefile, by the result families loaded, and after OK the ones chosen in
// list order.
#include <string>
#include <vector>

#include "gis/list_transfer.h"

class CShapeExporterModel : public gis::CListChooserModel {
public:
    static constexpr int kTemplateId = 320;
    static constexpr int kAvailable = 1454, kToExport = 1455, kAddAll = 1456, kAdd = 1457, kRemove = 1458,
                         kRemoveAll = 1459;

    struct Results {
        int flowState = 0;
        int sedimentState = 0;
        int waterQualityState = 0;
        int chemicalState = 0;
        int modelKind = 0;
        int sedimentTransportMode = 0;
    };
    explicit CShapeExporterModel(const Results& results);

    // The names of every loaded family, in its order, group after group.
    static std::vector<std::wstring> OfferedNames(const Results& results);

    void OnInitDialog(orva::IDialogControls& controls);
    void OnOK();

    const std::vector<std::wstring>& Offered() const { return m_offered; }
    // After OK: the "To Export" names in list order.
    std::vector<std::wstring> m_chosen;
    int m_chosenCount = 0;

private:
    std::vector<std::wstring> m_offered;
};
