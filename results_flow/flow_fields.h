#pragma once
// What the 2D flow result file and the 2D flow history share: the fields and their result
// field slots, the values derived from a node's record and the fourteen (history: fifteen)
// value ranges kept while a file or frame is read.
#include <array>
#include <cmath>
#include <string>

class CFFOrva2d_eem;
class CWHScalarField;

namespace flow_fields {

// Result field slots (the ids the fields are added with).
enum Slot : int {
    kWaterSurface = 6,
    kWaterDepth = 7,
    kU = 8,
    kV = 9,
    kSpeed = 10,
    kUDischarge = 11,
    kVDischarge = 12,
    kDischarge = 13,
    kXShear = 14,  // flood kinds: peak velocity
    kYShear = 15,  // flood kinds: peak point discharge
    kShear = 16,
    kEddy = 17,  // flood kinds: peak water depth
    kFroude = 18,
    kBed = 25,
    kBankX = 26,
    kBankY = 27,
    kInitialBed = 49,  // no slot
    kArrival = 56,     // flood kinds only
};

inline constexpr double kGravity = 9.8;

// Model kinds 3 and 4 store the flood quantities in slots 14, 15, 17 and 56.
bool IsFloodKind();

// The other kinds' eighth value (the fifth of value line 2), which means nothing to them:
// kept as read in a field no variable shows, so that a saved result writes it back.
inline constexpr wchar_t kEighthValueField[] = L"Flw Eighth Value";

// The eight values of a node as the files give them.
struct NodeValues {
    double u = 0, v = 0, third = 0, surface = 0, bed = 0, xShear = 0, yShear = 0, eighth = 0;
};

// The values of the fifteen range entries of a node, in the order of the entries: the
// thirteen of slots 6 to 18, bed elevation, the eighth value.
enum Entry : int {
    kEntrySurface, kEntryDepth, kEntryU, kEntryV, kEntrySpeed, kEntryUDischarge, kEntryVDischarge,
    kEntryDischarge, kEntryXShear, kEntryYShear, kEntryShear, kEntryEddy, kEntryFroude, kEntryBed,
    kEntryEighth, kEntryCount
};
using Derived = std::array<double, kEntryCount>;
// Derived values in double precision (the result text).
Derived DeriveDouble(const NodeValues& n);
// Depth and the magnitudes in 4-byte floating point from the 4-byte values, then widened
// (the history). Inline: the history readers call it for every record of every frame.
inline Derived DeriveFloat(const float* r)
{
    const float u = r[0], v = r[1], third = r[2], surface = r[3], bed = r[4], tx = r[5], ty = r[6];
    const float depth = surface - bed;
    const float speed = std::sqrt(u * u + v * v);
    const double qu = double(u) * double(depth), qv = double(v) * double(depth);
    Derived d{};
    d[kEntrySurface] = surface;
    d[kEntryDepth] = depth;
    d[kEntryU] = u;
    d[kEntryV] = v;
    d[kEntrySpeed] = speed;
    d[kEntryUDischarge] = qu;
    d[kEntryVDischarge] = qv;
    d[kEntryDischarge] = std::sqrt(qu * qu + qv * qv);
    d[kEntryXShear] = tx;
    d[kEntryYShear] = ty;
    d[kEntryShear] = std::sqrt(tx * tx + ty * ty);
    d[kEntryEddy] = third;
    d[kEntryFroude] = depth > 0 ? double(speed) / std::sqrt(kGravity * double(depth)) : 0.0;
    d[kEntryBed] = bed;
    d[kEntryEighth] = r[7];
    return d;
}
inline bool IsWet(const Derived& d) { return d[kEntryDepth] > 0; }

// The slot of each of the first fourteen entries.
inline constexpr int kEntrySlot[kEntryCount - 1] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 25};

struct Ranges {
    std::array<double, kEntryCount> minimum;
    std::array<double, kEntryCount> maximum;
    Ranges();
    void Widen(int entry, double v)
    {
        if (v < minimum[entry])
            minimum[entry] = v;
        if (v > maximum[entry])
            maximum[entry] = v;
    }
};

// Makes sure the flow fields exist on the current mesh under the naming of the model kind:
// when "Water Surface" is missing or of other dimensions, or the fields of the kind's
// naming are missing, the flow fields go and are added afresh. `resultFile` also keeps
// "IniBed", "Bank_X" and "Bank_Y", which the history leaves alone. Then binds the slots
// by display name. False without a current mesh and field set.
bool EnsureFields(CFFOrva2d_eem& manager, bool resultFile);

// The field of a slot, or null.
CWHScalarField* SlotField(CFFOrva2d_eem& manager, int slot);

// The field of each range entry (slots 6 to 18, 25 and 56), fetched once per file or
// frame; null where the slot holds no field.
struct EntryFields {
    explicit EntryFields(CFFOrva2d_eem& manager);
    // Stores the node's values with the value setter.
    void Store(int node, const Derived& d) const;
    std::array<CWHScalarField*, kEntryCount> field{};
};

}
