#pragma once
// The frame reader of each history kind: the one table through which the history player,
// the frame export and the movies reach a module's history. Every module installs its
// reader here at start-up (the 2D flow and sediment readers are installed by the table
// itself); a kind whose
// reader is not installed yet reads nothing, so the player shows the frame it had.
//
//   kind  reader, installed by
//   0     CFFOrva2d_eem::ReadFlowHistoryFrame (built in)
//   1     CFFOrva2d_eem::ReadSedimentHistoryFrame (built in)
//   2     CFFOrva2d_eem::ReadBankHistoryFrame            (results_flow/)
//   3     CFFOrva2d_eem::ReadWaterQualityHistoryFrame    (results_sediment/)
//   4     CFFOrva2d_eem::ReadChemicalHistoryFrame        (results_sediment/)
//   5     CFFOrva2d_eem::ReadCohesiveHistoryFrame        (results_sediment/)
//   6     CFFOrva2d_eem::ReadFlow3DHistoryFrame          (results_flow/)
//   7     CFFOrva2d_eem::ReadConcentration3DHistoryFrame (results_flow/)
//   8     CFFOrva2d_eem::ReadSuspendedLoad3DHistoryFrame (results_flow/)
//   9     CFFOrva2d_eem::ReadWaveHistoryFrame            (results_flow/)
//   10    CFFOrva2d_eem::ReadThermal3DHistoryFrame       (results_flow/)
//   11    CFFOrva2d_eem::ReadCoastSedimentHistoryFrame   (results_flow/)
#include <array>
#include <functional>
#include <string>

#include "datastore/history_channel.h"

class CFFOrva2d_eem;

// (manager, export flag, 1-based frame, output path, range mode, range minimum, range
// maximum): the signature every frame reader of the case data manager has.
using HistoryFrameReader = std::function<void(CFFOrva2d_eem&, const int& exportFlag, const int& frame,
                                              const std::wstring& outputPath, const int& rangeMode,
                                              const double& rangeMin, const double& rangeMax)>;

// Adapts a reader member of the case data manager.
template <class Member>
HistoryFrameReader FrameReaderOf(Member member)
{
    return [member](CFFOrva2d_eem& manager, const int& exportFlag, const int& frame, const std::wstring& path,
                    const int& mode, const double& minimum, const double& maximum) {
        (manager.*member)(exportFlag, frame, path, mode, minimum, maximum);
    };
}

class CHistoryFrameReaders {
public:
    CHistoryFrameReaders();
    void Install(int kind, HistoryFrameReader reader);
    // Null for a kind outside 0..11 or one whose module has not installed its reader.
    const HistoryFrameReader* Find(int kind) const;
    // Calls the reader of `kind`; false when there is none.
    bool Read(int kind, CFFOrva2d_eem& manager, const int& exportFlag, const int& frame,
              const std::wstring& outputPath, const int& rangeMode, const double& rangeMin,
              const double& rangeMax) const;

private:
    std::array<HistoryFrameReader, kHistoryKindCount> m_readers;
};

CHistoryFrameReaders& HistoryFrameReaders();

// The history read beside a kind for the same frame (the 3D flow and the 3D suspended load
// go together): the companion's kind and the extension of its file after the case stem,
// or kind -1 when the kind has none.
struct HistoryCompanion {
    int kind = -1;
    const wchar_t* extension = L"";
};
HistoryCompanion CompanionHistory(int kind);
