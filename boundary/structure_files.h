#pragma once
// The hydraulic-structure files ".ldk", ".levee", ".weir" and ".culvt": parsers that check
// a whole file before anything is used, and writers. Indices are 1-based in the files and
// 0-based in memory.
#include <string>
#include <string_view>
#include <vector>

#include "boundary/boundary_condition_file.h"
#include "datastore/node_string.h"
#include "platform/text_reader.h"

namespace boundary {

// Structure kinds and the codes of the files.
inline constexpr int kOneLineDike = -1, kBrinkLine = -2, kLeveeBreaching = -3, kBridge = -4, kWeir = -5,
                     kTurbine = -6, kVerticalSluiceGate = -7, kTainterGate = -8, kCulvertInlet = -9,
                     kCulvertOutlet = -10;
inline constexpr int kInletCode = 94, kOutletCode = 95, kTainterCode = 3;
inline constexpr int kBridgeInfoLength = 11;
inline constexpr const wchar_t* kBridgeInfo = L"BridgeInfo";

inline bool IsGateType(int kind) { return kind <= kBridge && kind >= kTainterGate; }
// The kind a ".weir" code stands for; 0 for a code of no kind.
int GateKindOfCode(int code);
// "BreachingType_1".."3" and their lengths; empty and 0 for another model.
std::wstring BreachingSeriesName(int model);
int BreachingSeriesLength(int model);

// One structure as a file holds it (0-based indices).
struct StructureRecord {
    int kind = 0, flowType = 0, code = 0, number = 0;
    int i1 = 0, j1 = 0, i2 = 0, j2 = 0;
    int link[4] = {-1, -1, -1, -1};
    std::wstring seriesName;  // empty: the structure gets no series
    std::vector<double> values;
};

// What a parse gives: false with `error` for a file that cannot be used; entries lying
// outside the mesh are left out and counted in `skipped`.
struct StructureParse {
    std::vector<StructureRecord> records;  // in file order
    int skipped = 0;
    std::wstring error;
};

bool ParseOneLineDikeFile(std::string_view text, const MeshLimits& limits, StructureParse& out);
bool ParseLeveeBreachFile(std::string_view text, const MeshLimits& limits, StructureParse& out);
bool ParseWeirFile(std::string_view text, const MeshLimits& limits, StructureParse& out);
// Each culvert gives its inlet, then its outlet.
bool ParseCulvertFile(std::string_view text, const MeshLimits& limits, StructureParse& out);

// The files' texts for the structures of the set, head first.
std::string FormatOneLineDikeFile(const CWHBndNodeStringSet& set);
std::string FormatLeveeBreachFile(const CWHBndNodeStringSet& set);
std::string FormatWeirFile(const CWHBndNodeStringSet& set);
// Only complete pairs: an inlet whose link range names an outlet of the set.
std::string FormatCulvertFile(const CWHBndNodeStringSet& set);

// The count read first, and the entries of a whitespace-separated structure file, with
// the count bounded by what the text can hold.
class StructureTokens {
public:
    StructureTokens(std::string_view text, const MeshLimits& limits) : m_scan(text), m_limits(limits) {}
    // A count of entries of at least `tokensPerEntry` tokens each; a missing count is 0
    // when `missingIsZero`.
    bool Count(int& n, int tokensPerEntry, bool missingIsZero, std::wstring& error);
    // A leading value that is not used; nothing there is fine.
    bool SkipValue(std::wstring& error);
    bool Int(int& v);
    bool Double(double& v);
    // 1-based file indices to 0-based; false when outside the mesh.
    bool ToMesh(int& i, int& j) const;
    orva::TokenScanner& Scanner() { return m_scan; }

private:
    orva::TokenScanner m_scan;
    MeshLimits m_limits;
};

}
