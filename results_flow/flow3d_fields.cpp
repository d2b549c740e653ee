/*
 * Holds the name and slot tables of the depth-averaged and per-layer variables and the steps that
 * work from them. Fields are either made anew or found again through their slots, then filled node
 * by node, and at the end their ranges are copied into the range table. Each table follows the
 * order of its enum, so an entry moved in one must be moved in the others as well.
 */
#include "results_flow/flow3d_fields.h"

#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"

#include <iterator>

namespace flow3d {

namespace dn = display_name;

const wchar_t* const kAveragedName[kAveragedCount] = {dn::kWaterSurface,   dn::kWaterDepth,   L"Flw Bed Elevation",
                                                      dn::kXShearStress,   dn::kYShearStress, dn::kZShearStress,
                                                      dn::kTotalShearStress};
// The number serves twice: as the id a field is added with and as its index in the slot table.
const int kAveragedSlot[kAveragedCount] = {6, 7, 25, 14, 15, 28, 16};
const wchar_t* const kLayerName[kLayerCount] = {dn::kUVelocity,     dn::kVVelocity, dn::kWVelocity,
                                                dn::kVelocityMagnitude, dn::kEddyViscosity, dn::kPressure,
                                                dn::kConcentration};

void Fields::RecreateAveraged(CFFOrva2d_eem& manager, int ni, int nj, double time)
{
    CWHFieldSet& set = *manager.m_fieldSet;
    for (const wchar_t* name : kAveragedName)
        set.RemoveScalarField(name);
    // The slot writes below are unchecked, so the table must have its full length first.
    if (manager.m_fieldSlots.size() < static_cast<std::size_t>(CFFOrva2d_eem::kResultFieldSlotCount))
        manager.m_fieldSlots.resize(CFFOrva2d_eem::kResultFieldSlotCount, nullptr);
    for (int a = 0; a < kAveragedCount; ++a)
        set.AddScalarField(kAveragedName[a], kAveragedSlot[a], ni, nj, 1);
    for (int a = 0; a < kAveragedCount; ++a) {
        CWHScalarField* f = set.GetScalarField(kAveragedName[a]);
        averaged[static_cast<std::size_t>(a)] = f;
        manager.m_fieldSlots[static_cast<std::size_t>(kAveragedSlot[a])] = f;
        if (f)
            f->SetTime(time);
    }
}

bool Fields::FindAveraged(CFFOrva2d_eem& manager)
{
    // On false the entries before the missing field are already set, so the array must not be used
    // then.
    for (int a = 0; a < kAveragedCount; ++a) {
        const std::size_t slot = static_cast<std::size_t>(kAveragedSlot[a]);
        CWHScalarField* f = slot < manager.m_fieldSlots.size() ? manager.m_fieldSlots[slot] : nullptr;
        // A slot another reader has since filled holds a field of another name.
        if (!f || f->Name() != kAveragedName[a])
            f = manager.m_fieldSet->GetScalarField(kAveragedName[a]);
        if (!f)
            return false;
        averaged[static_cast<std::size_t>(a)] = f;
    }
    return true;
}

std::vector<std::wstring> LayerNames()
{
    return std::vector<std::wstring>(std::begin(kLayerName), std::end(kLayerName));
}

void StoreTrailer(const Fields& f, int n, double surface, double bed, double xs, double ys, double zs, double depth,
                  double shear)
{
    // In the order of the enum, not of the parameters: depth comes second and the total shear
    // last.
    const double values[kAveragedCount] = {surface, depth, bed, xs, ys, zs, shear};
    for (int a = 0; a < kAveragedCount; ++a)
        if (CWHScalarField* field = f.averaged[static_cast<std::size_t>(a)])
            field->SetValue(n, values[a]);
}

void StoreAveragedRanges(const Fields& f)
{
    using namespace plane_slices;
    // Copies the data ranges as they stand, so the caller must have set them before.
    const std::pair<int, int> entries[] = {{kSurface, kRangeSurface}, {kDepth, kRangeDepth},
                                           {kXShear, kRangeXShear},   {kYShear, kRangeYShear},
                                           {kZShear, kRangeZShear},   {kShear, kRangeShear},
                                           {kBed, kRangeBed}};
    for (const auto& [field, entry] : entries)
        if (const CWHScalarField* a = f.averaged[static_cast<std::size_t>(field)])
            SetRangeEntry(entry, a->m_dataMin, a->m_dataMax);
}

void StoreLayerRanges(const std::array<Span, kLayerCount>& spans)
{
    using namespace plane_slices;
    const int entries[kLayerCount] = {kRangeU, kRangeV, kRangeW, kRangeSpeed, kRangeEddy, kRangePressure,
                                      kRangeConcentration};
    for (int v = 0; v < kLayerCount; ++v)
        SetRangeEntry(entries[v], spans[static_cast<std::size_t>(v)].minimum, spans[static_cast<std::size_t>(v)].maximum);
}

void WidenScene(double z)
{
    if (!g_pGlobalData)
        return;
    // Two separate tests, not an else: a first height may have to move both limits. A NaN passes
    // neither and changes nothing.
    if (z < g_pGlobalData->m_extentZMin)
        g_pGlobalData->m_extentZMin = z;
    if (z > g_pGlobalData->m_extentZMax)
        g_pGlobalData->m_extentZMax = z;
}

std::uint64_t PlaneBytes(const plane_slices::Dimensions& d)
{
    // The product starts in 64 bits, so a large mesh cannot overflow int. 10 levels on 100 x 50
    // nodes give 21 x 50000 x 8 = 8400000 bytes.
    return 21ull * static_cast<std::uint64_t>(d.levels) * static_cast<std::uint64_t>(d.ni) *
           static_cast<std::uint64_t>(d.nj) * sizeof(double);
}

}
