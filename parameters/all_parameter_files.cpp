// Reading and writing every parameter file of a case in the fixed order in which the
// keyword files ".flw_pmt" and ".sed_pmt" come last and win over the split files.
#include <algorithm>
#include <string>

#include "parameters/parameter_record.h"
#include "platform/number_format.h"
#include "platform/seams.h"

void CFFOrva2d_parameters::ReadAllFiles()
{
    ReadBedRoughnessParameters();
    ReadNumericalParameters();
    ReadSedimentTransportOptions();
    ReadPhysicalParameters();
    ReadSedimentData();
    ReadOutputParameters();
    ReadSizeGroups();
    ReadWindFile();
    ReadBankErosionParameters();
    Read3DParameters();
    ReadFlowParameters();
    ReadSedimentParameters();
    ReadWaterQualityFiles();
    ReadChemicalFiles();
    ReadCohesiveFiles();
    ReadThermalParameters();
}

int CFFOrva2d_parameters::WriteAllFiles(int* withModules)
{
    const std::size_t batch = BeginWriteBatch();
    WriteBedRoughnessParameters();
    WriteNumericalParameters();
    WriteSedimentTransportOptions();
    WritePhysicalParameters();
    WriteSedimentData();
    WriteOutputParameters();
    WriteSizeGroups();
    WriteWindFile();
    WriteFlowParameters();
    WriteSedimentParameters();
    Write3DParameters();
    // The module writers' own results also count tables a module does not need (no
    // cohesive classes, no series); only files that could not be written fail here.
    if (withModules && *withModules == 1) {
        WriteWaterQualityFiles();
        WriteChemicalFiles();
        WriteCohesiveFiles();
    }
    // Files written twice (".sgp", ".ns_pmt", ".sd_pmt" after ".sed_pmt") are named once.
    const std::vector<std::string> failed = EndWriteBatch(batch);
    if (failed.empty())
        return 1;
    if (!InWriteBatch())
        orva::ShowMessage(FailedWritesText(failed), L"ORVA_GUI-Error", orva::MessageIcon::Error);
    return 0;
}

std::size_t CFFOrva2d_parameters::BeginWriteBatch()
{
    ++m_batchDepth;
    return m_failedWrites.size();
}

std::vector<std::string> CFFOrva2d_parameters::EndWriteBatch(std::size_t start)
{
    if (m_batchDepth > 0)
        --m_batchDepth;
    start = std::min(start, m_failedWrites.size());
    std::vector<std::string> failed(m_failedWrites.begin() + static_cast<std::ptrdiff_t>(start),
                                    m_failedWrites.end());
    std::sort(failed.begin(), failed.end());
    failed.erase(std::unique(failed.begin(), failed.end()), failed.end());
    return failed;
}

std::wstring CFFOrva2d_parameters::FailedWritesText(const std::vector<std::string>& paths) const
{
    std::wstring text = L"The following parameter files could not be written:";
    for (const std::string& path : paths) {
        text += L"\n" + orva::Widen(path);
        const auto reason = m_failureReasons.find(path);
        if (reason != m_failureReasons.end() && !reason->second.empty())
            text += L": " + orva::Widen(reason->second);
    }
    return text;
}
