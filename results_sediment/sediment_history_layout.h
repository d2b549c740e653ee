#pragma once
// The frame layout of the sediment history ".sed"/".sed_r": a 24-byte header (time, mode,
// thickness, L, C), per node of the window L composition records, per node a bed record,
// per node the transport pairs of the mode; ints and reals of 4 bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datastore/case_data.h"
#include "platform/little_endian.h"
#include "results_sediment/sediment_fields.h"

namespace sediment_history {

inline constexpr std::int64_t kHeaderBytes = 24;
inline constexpr int kMaxLayers = 1000;

template <class T>
T Decode(const char* bytes)
{
    return orva::DecodeLittleEndian<T>(bytes);
}

struct Header {
    double time = 0;
    std::int32_t mode = 0;
    float thickness = 0;
    std::int32_t layers = 0;
    std::int32_t classes = 0;
};

inline Header DecodeHeader(const char* frame)
{
    return {Decode<double>(frame), Decode<std::int32_t>(frame + 8), Decode<float>(frame + 12),
            Decode<std::int32_t>(frame + 16), Decode<std::int32_t>(frame + 20)};
}

// Where the records of a frame of N nodes stand.
struct Layout {
    std::int64_t nodes = 0, layers = 0, classes = 0;
    bool bedLoad = false, suspended = false;

    Layout(std::int64_t n, int L, int C, int pairMode)
        : nodes(n), layers(L), classes(C), bedLoad(sediment_fields::HasBedLoadPair(pairMode)),
          suspended(sediment_fields::HasSuspendedLoadPair(pairMode))
    {
    }
    std::int64_t CompositionRecord() const { return 20 + 4 * classes; }
    std::int64_t BedRecord() const { return 20 + 4 * classes; }
    std::int64_t PairRecord() const { return 16 + 4 * classes; }
    std::int64_t Pairs() const { return (bedLoad ? 1 : 0) + (suspended ? 1 : 0); }
    std::int64_t Composition(std::int64_t k) const { return kHeaderBytes + k * layers * CompositionRecord(); }
    std::int64_t Bed(std::int64_t k) const { return Composition(nodes) + k * BedRecord(); }
    std::int64_t Transport(std::int64_t k) const { return Bed(nodes) + k * Pairs() * 2 * PairRecord(); }
    std::int64_t FrameSize() const { return Transport(nodes); }
};

// The layout of the open sediment history.
inline Layout SedimentLayout(const CFFOrva2d_eem& m)
{
    const CFFOrva2d_eem::SedimentFrameShape& s = m.m_sedimentShape;
    return Layout(s.nodes, s.layers, s.classes, s.pairMode);
}

// The frame as a sediment result text (scientific notation, 8 digits): the time, the
// mode, the thickness with L and C, then every record as the frame holds it.
void AppendFrameText(std::string& out, const char* frame, const Layout& l, double time);
// The same in two steps, for text formatted in pieces: the header lines, then records
// [begin, end) of the frame's FrameRecords(l) (each node's composition layers, then the
// bed records, then the transport pairs).
void AppendFrameHeaderText(std::string& out, const char* frame, double time);
inline std::size_t FrameRecords(const Layout& l) { return 3 * static_cast<std::size_t>(l.nodes); }
void AppendFrameRecordsText(std::string& out, const char* frame, const Layout& l, std::size_t begin, std::size_t end);

}
