/*
 * Maps a history kind to the function that reads one of its frames. Read looks the kind up through
 * Find and passes its arguments on, so a kind without a reader costs no call and yields false.
 * HistoryFrameReaders builds the one shared table on its first call, with the flow and sediment
 * readers in place; later installs go into that same table.
 */
#include "playback/history_frame_readers.h"

#include <utility>

#include "datastore/case_data.h"

CHistoryFrameReaders::CHistoryFrameReaders()
{
    m_readers[kFlowHistory] = FrameReaderOf(&CFFOrva2d_eem::ReadFlowHistoryFrame);
    m_readers[kSedimentHistory] = FrameReaderOf(&CFFOrva2d_eem::ReadSedimentHistoryFrame);
}

void CHistoryFrameReaders::Install(int kind, HistoryFrameReader reader)
{
    if (kind >= 0 && kind < kHistoryKindCount)
        m_readers[static_cast<std::size_t>(kind)] = std::move(reader);
}

const HistoryFrameReader* CHistoryFrameReaders::Find(int kind) const
{
    if (kind < 0 || kind >= kHistoryKindCount)
        return nullptr;
    const HistoryFrameReader& reader = m_readers[static_cast<std::size_t>(kind)];
    // Calling an empty std::function throws, so an empty slot is handed out as null.
    return reader ? &reader : nullptr;
}

bool CHistoryFrameReaders::Read(int kind, CFFOrva2d_eem& manager, const int& exportFlag, const int& frame,
                                const std::wstring& outputPath, const int& rangeMode, const double& rangeMin,
                                const double& rangeMax) const
{
    const HistoryFrameReader* reader = Find(kind);
    if (!reader)
        return false;
    (*reader)(manager, exportFlag, frame, outputPath, rangeMode, rangeMin, rangeMax);
    return true;
}

CHistoryFrameReaders& HistoryFrameReaders()
{
    static CHistoryFrameReaders readers;
    return readers;
}

HistoryCompanion CompanionHistory(int kind)
{
    switch (kind) {
    case kFlow3DHistory: return {kSuspendedLoad3DHistory, L".sdm3d_his"};
    case kSuspendedLoad3DHistory: return {kFlow3DHistory, L".flw3d_his"};
    default: return {};
    }
}
