/*
 * Tears down the case data manager, keeps its run tables and drops the state held for the loaded
 * case. Adding or removing a table changes m_runSetCount only when the registry reports success,
 * and clearing zeroes it, so the two move together. The destructor clears the run tables through
 * the same method.
 */
#include "datastore/case_data.h"

#include "parameters/parameter_record.h"

CFFOrva2d_eem::CFFOrva2d_eem() = default;

CFFOrva2d_eem::~CFFOrva2d_eem()
{
    m_frameBuffer.clear();
    m_fileCatalogue.reset();
    for (CHistoryChannel& channel : m_histories)
        channel.Close();
    m_fieldSlots.clear();
    m_sedimentFieldSlots.clear();
    m_parameters.reset();
    m_caseItems.clear();
    ClearRunSets();
    m_shapes.clear();
    m_shapeCount = 0;
    for (auto& file : m_resultFiles)
        file.reset();
    m_caseFileStamps.Forget();
}

void CFFOrva2d_eem::AddRunSet(int caseIndex, const std::wstring& caseName)
{
    auto table = std::make_unique<CRMRunSet>();
    table->m_caseIndex = caseIndex;
    table->m_caseName = caseName;
    if (m_runSets.Add(std::move(table)))
        ++m_runSetCount;
}

int CFFOrva2d_eem::RemoveRunSet(int caseIndex)
{
    if (!m_runSets.RemoveById(caseIndex))
        return 0;
    --m_runSetCount;
    return 1;
}

void CFFOrva2d_eem::DropCaseHeldState()
{
    m_wqSeriesLength.fill(0);
    // A factor's neutral value is 1.0, as in the member's initializer; the lengths and counts go
    // back to 0.
    m_wqLoadFactor.fill(1.0);
    m_wqInletCounts.fill(0);
    m_chemicalInletCount = m_chSeriesLength = 0;
    m_csSeriesLength = m_csInletCount = 0;
    m_thSeriesLength = m_thInletCount = 0;
    for (CHistoryChannel& channel : m_histories)
        channel.Close();
    for (auto& file : m_resultFiles)
        file.reset();
}

void CFFOrva2d_eem::ClearRunSets()
{
    m_runSets.Clear();
    m_runSetCount = 0;
}
