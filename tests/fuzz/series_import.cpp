// Imports a fuzzed file on the inlet and outlet pages as the user does: the page's Import
// button, the file the user picks, the layout check of its kind (and the size-class check
// of the outlet's sediment), the copy into the case folder, and the "Spread Sheet" editor
// showing the copy, whose OK (Yes: the sheet rewrites the copy) runs when the user saves.
// The first byte chooses the import (inlet: "Discharge Hydrograph", "Discharge+WS
// Hydrograph", bed load, suspended load; outlet: "Rating Curve", "Stage Hydrograph",
// suspended load) as its value modulo 7 and, by its bit 8, that the user saves the sheet;
// the rest is the picked file. The seed imports a discharge hydrograph and saves the sheet.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "boundary/inlet_bc_model.h"
#include "boundary/outlet_bc_model.h"
#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"
#include "datastore/spread_sheet_model.h"
#include "datastore/warehouse.h"
#include "platform/data_exchange.h"
#include "platform/dialog_seam.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr int kImports = 7;

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Import 0 (14 % 7) with the save bit (8) set.
    orva::fuzz::WriteSeed(*argc, *argv, std::string(1, '\x0e') + "3\n0 10\n3600 25.5\n7200 12\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int choice = data[0] % kImports;
    const bool save = (data[0] & 0x08) != 0;
    const std::string picked = orva::fuzz::InFolder("picked.txt");
    orva::fuzz::WriteFile(picked, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    orva::MakeDirectories(orva::fuzz::InFolder("proj_Case-1"));

    CGlobalDataOwner global;
    global->m_projectKey = orva::Widen(orva::fuzz::InFolder("proj"));
    global->m_sizeClassCount = 2;
    CWareHouse warehouse;
    CWHDataSet* dataSet = warehouse.AddDataSet(global->m_projectKey, 0);
    dataSet->AddNodeStringSet(L"proj", 0);
    CFFOrva2d_eem manager;
    manager.SetWarehouse(&warehouse);
    manager.m_ni = 10;
    manager.m_nj = 6;
    CWHBndNodeString* string = dataSet->GetNodeStringSet(L"proj")->AddString();
    string->SetIndexRange(0, 1, 0, 4);

    orva::ScopedScriptedSeams seams;
    seams.fileChooser.QueueResult({orva::Widen(picked)});
    for (int k = 0; k < 4; ++k)
        seams.messageBox.QueueAnswer(save ? orva::kAnswerYes : orva::kAnswerNo);
    orva::ScriptedDialog<CSpreadSheetModel> sheet([save](CSpreadSheetModel& m) {
        orva::ScriptedControls controls;
        orva::LoadControls(m, controls);
        m.FillGrid();
        if (save && m.OnOK(controls))
            return orva::kDialogOk;
        return orva::kDialogCancel;
    });

    if (choice < 4) {
        string->m_kind = 1;
        CFlwSedBCModel inlet(&manager, string);
        inlet.Initialise();
        switch (choice) {
        case 0: inlet.OnDischargeHydrograph(); break;
        case 1: inlet.OnDischargeWaterSurface(); break;
        case 2: inlet.OnImportBbcFile(); break;
        default: inlet.OnImportSbcFile(); break;
        }
        inlet.StoreValues();
    } else {
        string->m_kind = 2;
        COutletBCModel outlet(&manager, string, 0);
        outlet.Initialise();
        switch (choice) {
        case 4: outlet.OnRatingCurve(); break;
        case 5: outlet.OnStageHydrograph(); break;
        default: outlet.OnImportSBCFile(); break;
        }
        outlet.StoreValues();
    }
    return 0;
}
