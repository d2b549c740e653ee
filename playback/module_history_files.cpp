/*
 * Keeps one constant table that ties menu commands to history files, and answers questions about
 * those files without opening them. A caller can bind the ids from the begin and end pointers,
 * then look an id up to get the extension and load kinds. The sub-domain count and the choice
 * within a 3D pair depend on their arguments, not on the table.
 */
#include "playback/module_history_files.h"

#include <iterator>

#include "datastore/display_names.h"
#include "datastore/global_data.h"
#include "datastore/history_channel.h"
#include "platform/number_format.h"
#include "platform/paths.h"

namespace {

// A command's role comes from its field, not from the order of its ids: in the .ch_his row the
// editor's 33030 is the lower one.
const ModuleHistoryCommand kCommands[] = {
    {33012, 33013, L".geo_his", 3, 4, &CGlobalData::m_sedimentResultState, 4, kBankHistory},
    {33020, 33021, L".wq_his", 4, 3, &CGlobalData::m_wqResultState, 3, kWaterQualityHistory},
    {33031, 33030, L".ch_his", 5, 3, &CGlobalData::m_chemicalResultState, 3, kChemicalHistory},
    {33128, 33129, L".wave_his", 10, 3, &CGlobalData::m_waveResultState, 3, kWaveHistory},
    {33157, 33159, L".thermal_his", 17, 3, &CGlobalData::m_thermalResultState, 3, kThermal3DHistory},
    {33166, 33169, L".sed_his", 18, 3, &CGlobalData::m_coastSedimentResultState, 3, kCoastSedimentHistory},
};

}

const ModuleHistoryCommand* FindModuleHistoryCommand(int id)
{
    for (const ModuleHistoryCommand& c : kCommands)
        if (c.historyId == id || c.editorId == id)
            return &c;
    return nullptr;
}

const ModuleHistoryCommand* ModuleHistoryCommandsBegin()
{
    return std::begin(kCommands);
}

const ModuleHistoryCommand* ModuleHistoryCommandsEnd()
{
    return std::end(kCommands);
}

int CountSubdomainHistories(const std::wstring& caseFolder, const std::wstring& projectName, const wchar_t* suffix)
{
    const std::string prefix = orva::Narrow(projectName) + ".subdomain_";
    const std::string tail = orva::Narrow(suffix);
    int count = 0;
    // The prefix and the suffix may not share characters of one name.
    for (const std::string& name : orva::ListFolder(orva::Narrow(caseFolder), prefix, tail, orva::ListKind::Files))
        if (name.size() >= prefix.size() + tail.size())
            ++count;
    return count;
}

// One matching name is enough, whichever of the two it is; a pair that matches neither falls to
// the flow history.
int ShownOf3DHistoryPair(const std::wstring& scalar, const std::wstring& vector)
{
    return scalar == display_name::kSuspendedLoadConcentration ||
                   vector == display_name::kSuspendedLoadFractionalConcentration
               ? kSuspendedLoad3DHistory
               : kFlow3DHistory;
}
