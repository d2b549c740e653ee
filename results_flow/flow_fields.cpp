/*
 * Keeps the set of 2D flow result fields in step with the mesh size and the model kind, and turns
 * raw node values into the values stored in them. EnsureFields creates or rebuilds the fields and
 * binds them to the manager's slots. EntryFields then collects the field pointers, and its Store
 * writes what DeriveDouble computed for a node. EnsureFields therefore has to run first, and an
 * EntryFields object must not outlive a rebuild of the fields.
 */
#include "results_flow/flow_fields.h"

#include <cmath>
#include <initializer_list>

#include "datastore/case_data.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"

namespace flow_fields {

namespace {

namespace dn = display_name;

// Ties a field name to its index in the manager's m_fieldSlots.
struct Named {
    const wchar_t* name;
    int slot;
};

// In the order the fields are added.
constexpr Named kHistoryFields[] = {
    {dn::kWaterSurface, kWaterSurface}, {dn::kWaterDepth, kWaterDepth}, {dn::kUVelocity, kU},
    {dn::kVVelocity, kV}, {dn::kVelocityMagnitude, kSpeed}, {dn::kUSpecificDischarge, kUDischarge},
    {dn::kVSpecificDischarge, kVDischarge}, {dn::kTotalSpecificDischarge, kDischarge},
    {dn::kTotalShearStress, kShear}, {dn::kFroudeNumber, kFroude}, {L"Flw Bed Elevation", kBed}};
// The first three share their slots with kOtherKindFields, so what such a slot holds depends on
// the model kind, and only one of the two lists may be bound.
constexpr Named kFloodFields[] = {
    {dn::kPeakWaterDepth, kEddy}, {dn::kPeakVelocity, kXShear}, {dn::kPeakPointDischarge, kYShear},
    {dn::kArrivalTime, kArrival}};
constexpr Named kOtherKindFields[] = {
    {dn::kXShearStress, kXShear}, {dn::kYShearStress, kYShear}, {dn::kEddyViscosity, kEddy}};
constexpr Named kResultOnlyFields[] = {{L"IniBed", kInitialBed}, {L"Bank_X", kBankX}, {L"Bank_Y", kBankY}};

template <std::size_t N>
bool AllPresent(CWHFieldSet& set, const Named (&fields)[N])
{
    for (const Named& f : fields)
        if (!set.GetScalarField(f.name))
            return false;
    return true;
}

template <std::size_t N>
void RemoveAll(CWHFieldSet& set, const Named (&fields)[N])
{
    for (const Named& f : fields)
        set.RemoveScalarField(f.name);
}

template <std::size_t N>
void AddAll(CWHFieldSet& set, const Named (&fields)[N], int ni, int nj)
{
    for (const Named& f : fields)
        set.AddScalarField(f.name, f.slot, ni, nj, 1);
}

// Looks each field up by name again, because a slot may still point to a field that has just been
// removed. Slots beyond the table are skipped.
template <std::size_t N>
void Bind(CFFOrva2d_eem& manager, const Named (&fields)[N])
{
    for (const Named& f : fields)
        if (f.slot < static_cast<int>(manager.m_fieldSlots.size()))
            manager.m_fieldSlots[static_cast<std::size_t>(f.slot)] = manager.m_fieldSet->GetScalarField(f.name);
}

}

bool IsFloodKind()
{
    return g_pGlobalData && (g_pGlobalData->m_modelKind == 3 || g_pGlobalData->m_modelKind == 4);
}

Ranges::Ranges()
{
    // The range starts inverted, so the first ordinary value replaces both ends, and a minimum
    // above the maximum marks a range without values.
    minimum.fill(1e20);
    maximum.fill(-1e20);
}

// Example: surface 12, bed 10, u = 3 and v = 4 give depth 2, speed 5, discharges 6 and 8, and a
// total discharge of 10.
Derived DeriveDouble(const NodeValues& n)
{
    Derived d{};
    const double depth = n.surface - n.bed;
    const double speed = std::sqrt(n.u * n.u + n.v * n.v);
    const double qu = n.u * depth, qv = n.v * depth;
    d[kEntrySurface] = n.surface;
    d[kEntryDepth] = depth;
    d[kEntryU] = n.u;
    d[kEntryV] = n.v;
    d[kEntrySpeed] = speed;
    d[kEntryUDischarge] = qu;
    d[kEntryVDischarge] = qv;
    d[kEntryDischarge] = std::sqrt(qu * qu + qv * qv);
    d[kEntryXShear] = n.xShear;
    d[kEntryYShear] = n.yShear;
    d[kEntryShear] = std::sqrt(n.xShear * n.xShear + n.yShear * n.yShear);
    d[kEntryEddy] = n.third;
    // A depth of zero or less gives 0, which avoids a division by zero or the root of a negative
    // number.
    d[kEntryFroude] = depth > 0 ? speed / std::sqrt(kGravity * depth) : 0.0;
    d[kEntryBed] = n.bed;
    d[kEntryEighth] = n.eighth;
    return d;
}

bool EnsureFields(CFFOrva2d_eem& manager, bool resultFile)
{
    if (!manager.m_mesh || !manager.m_fieldSet)
        return false;
    CWHFieldSet& set = *manager.m_fieldSet;
    const int ni = manager.m_ni, nj = manager.m_nj;
    const bool flood = IsFloodKind();
    CWHScalarField* surface = set.GetScalarField(dn::kWaterSurface);
    // One missing field or a changed grid size rebuilds the whole group. Only the water surface is
    // measured; it stands for the others, which are created with it.
    const bool fresh = !surface || surface->GetI() != ni || surface->GetJ() != nj || !AllPresent(set, kHistoryFields) ||
                       (flood ? !AllPresent(set, kFloodFields) : !AllPresent(set, kOtherKindFields)) ||
                       (resultFile && !AllPresent(set, kResultOnlyFields));
    if (fresh) {
        // Fields of the other naming go too, so no value is stored in a field of the wrong name.
        RemoveAll(set, kHistoryFields);
        RemoveAll(set, kFloodFields);
        RemoveAll(set, kOtherKindFields);
        if (resultFile) {
            RemoveAll(set, kResultOnlyFields);
            set.AddScalarField(L"IniBed", kInitialBed, ni, nj, 1);
        }
        AddAll(set, kHistoryFields, ni, nj);
        if (resultFile) {
            set.AddScalarField(L"Bank_X", kBankX, ni, nj, 1);
            set.AddScalarField(L"Bank_Y", kBankY, ni, nj, 1);
        }
        if (flood)
            AddAll(set, kFloodFields, ni, nj);
        else
            AddAll(set, kOtherKindFields, ni, nj);
    }
    // This field is in none of the lists, so it needs its own size check. Flood kinds do not keep
    // it.
    const CWHScalarField* eighth = set.GetScalarField(kEighthValueField);
    if (flood || (eighth && (eighth->GetI() != ni || eighth->GetJ() != nj)))
        set.RemoveScalarField(kEighthValueField);
    if (!flood && !set.GetScalarField(kEighthValueField))
        set.AddScalarField(kEighthValueField, -1, ni, nj, 1);
    // Must come before the binding, since Bind skips slots past the end and the bank slots are
    // indexed directly.
    if (manager.m_fieldSlots.size() < static_cast<std::size_t>(CFFOrva2d_eem::kResultFieldSlotCount))
        manager.m_fieldSlots.resize(CFFOrva2d_eem::kResultFieldSlotCount, nullptr);
    Bind(manager, kHistoryFields);
    if (resultFile) {
        manager.m_fieldSlots[kBankX] = set.GetScalarField(L"Bank_X");
        manager.m_fieldSlots[kBankY] = set.GetScalarField(L"Bank_Y");
    }
    if (flood) {
        Bind(manager, kFloodFields);
    } else {
        Bind(manager, kOtherKindFields);
        // Clears a pointer that a flood model may have left here.
        manager.m_fieldSlots[kArrival] = nullptr;
    }
    return true;
}

CWHScalarField* SlotField(CFFOrva2d_eem& manager, int slot)
{
    return slot >= 0 && slot < static_cast<int>(manager.m_fieldSlots.size())
               ? manager.m_fieldSlots[static_cast<std::size_t>(slot)]
               : nullptr;
}

// The eighth entry comes from the arrival slot for flood kinds and otherwise by name, because that
// field is added with slot -1.
EntryFields::EntryFields(CFFOrva2d_eem& manager)
{
    for (int e = 0; e < kEntryEighth; ++e)
        field[static_cast<std::size_t>(e)] = SlotField(manager, kEntrySlot[e]);
    field[kEntryEighth] = IsFloodKind() || !manager.m_fieldSet ? SlotField(manager, kArrival)
                                                               : manager.m_fieldSet->GetScalarField(kEighthValueField);
}

// Entries without a field are skipped, so a partly bound set can still be filled.
void EntryFields::Store(int node, const Derived& d) const
{
    for (std::size_t e = 0; e < kEntryCount; ++e)
        if (field[e])
            field[e]->SetValue(node, d[e]);
}

}
