/*
 * Rebuilds the tree from which the user picks a variable to show, out of the result states held in
 * the global data. RebuildDataTree empties the tree, has FillInitialConditions create the project
 * root, then calls one fill method for each kind of result whose state is not 0. Each fill method
 * works out a title from the state, opens its group through a GroupFiller, adds the display names
 * and selects a default. The item handles stay in m_dataGroups after the filler is gone. The root
 * has to exist before the other groups, which hang from m_dataRootItem, and a closing search
 * settles which item ends up selected.
 */
#include <algorithm>
#include <initializer_list>
#include <span>

#include "datastore/case_data.h"
#include "datastore/display_names.h"
#include "datastore/global_data.h"
#include "datastore/path_functions.h"
#include "datastore/variable_item.h"

namespace dn = display_name;

namespace {

// The kind decides which lists a group offers: 6 replaces the 2D lists by 3D ones, 3 and 4 add the
// flood items to the flow group, and 4 also drops the shear items.
constexpr int kModelKind3D = 6;
constexpr int kModelKindFloodFem = 3;
constexpr int kModelKindFloodFvm = 4;

// Images of the variable tree's list (bitmap 151).
constexpr int kIconProject = 0;
constexpr int kIconFlowGroup = 2;
// Also heads the coast sediment and cohesive groups, so the image alone does not tell these groups
// apart.
constexpr int kIconSedimentGroup = 3;
constexpr int kIconSubGroup = 4;
constexpr int kIconInitialGroup = 6;
constexpr int kIconInitialItem = 7;
constexpr int kIconFlowItem = 8;
constexpr int kIconSedimentItem = 9;
constexpr int kIconWaterQualityGroup = 12;
constexpr int kIconWaterQualityItem = 13;
constexpr int kIconChemicalGroup = 14;
constexpr int kIconMaxItem = 19;
constexpr int kIconWaveItem = 21;
// The thermal group borrows this image, and its single item borrows the wave item's.
constexpr int kIconWaveGroup = 29;
constexpr int kIconMaxGroup = 30;

// Fills one group of the variable tree and keeps the handles of its items.
class GroupFiller {
public:
    // Opens the group at once: the old slots are dropped and the new heading's handle is stored,
    // so constructing a filler twice on one DataTreeGroup keeps only the second set of handles,
    // while the first heading would still stand in the tree.
    GroupFiller(orva::ITreeControl& tree, CFFOrva2d_eem::DataTreeGroup& group, orva::TreeItem parent,
                const std::wstring& text, int image)
        : m_tree(tree), m_group(group)
    {
        m_group.slots.clear();
        m_group.item = tree.InsertItem(parent, text, image, image);
    }

    orva::TreeItem Group() const { return m_group.item; }

    orva::TreeItem Add(orva::TreeItem parent, const std::wstring& text, int image)
    {
        const orva::TreeItem item = m_tree.InsertItem(parent, text, image, image);
        // Sub-group headings pass through here too, so slots holds headings and leaves in
        // insertion order. A sub-group of 3 layers takes 4 slots, its heading first.
        m_group.slots.push_back(item);
        return item;
    }
    orva::TreeItem Add(const std::wstring& text, int image) { return Add(m_group.item, text, image); }
    void AddAll(orva::TreeItem parent, std::span<const wchar_t* const> texts, int image)
    {
        for (const wchar_t* text : texts)
            Add(parent, text, image);
    }
    void AddAll(std::span<const wchar_t* const> texts, int image) { AddAll(m_group.item, texts, image); }
    // A sub-group with one numbered item per layer or class; returns the first of them.
    orva::TreeItem AddNumbered(orva::TreeItem parent, const std::wstring& text, int count, bool classes,
                               int itemImage)
    {
        const orva::TreeItem sub = Add(parent, text, kIconSubGroup);
        // Stays kTreeNone when count is 0 or negative; the heading is then in the tree without
        // children, and a caller using the result as a default has to allow for that.
        orva::TreeItem first = orva::kTreeNone;
        for (int n = 1; n <= count; ++n) {
            const orva::TreeItem item = Add(sub, classes ? dn::ClassItem(n) : dn::LayerItem(n), itemImage);
            if (n == 1)
                first = item;
        }
        return first;
    }

    // Selects the item named as the current scalar variable, or else `fallback`.
    void Select(orva::TreeItem fallback)
    {
        // Without global data the name is empty. The search then runs over the slots in insertion
        // order, so where a text occurs more than once, as with layer items under several
        // sub-groups, the first one is selected.
        const std::wstring current = g_pGlobalData ? g_pGlobalData->m_scalarVariable : std::wstring();
        for (orva::TreeItem item : m_group.slots) {
            if (m_tree.GetItemText(item) == current) {
                m_tree.SelectItem(item);
                return;
            }
        }
        if (fallback != orva::kTreeNone)
            m_tree.SelectItem(fallback);
    }
    // The first item of that text, or the group's first item.
    orva::TreeItem Named(const std::wstring& text) const
    {
        // Because of the fallback to the first slot, a misspelt or absent name still gives a valid
        // item; kTreeNone comes back only from a group with no items, and Select then leaves the
        // selection alone.
        for (orva::TreeItem item : m_group.slots) {
            if (m_tree.GetItemText(item) == text)
                return item;
        }
        return m_group.slots.empty() ? orva::kTreeNone : m_group.slots.front();
    }

private:
    // Both references must outlive the filler. The fill methods keep it as a local, while the tree
    // and the group belong to the longer-lived object.
    orva::ITreeControl& m_tree;
    CFFOrva2d_eem::DataTreeGroup& m_group;
};

bool In(int value, std::initializer_list<int> set)
{
    for (int v : set) {
        if (v == value)
            return true;
    }
    return false;
}

// Parenthesised(L"Final", L"run1") gives "Final (run1)"; an empty name still leaves the pair of
// parentheses.
std::wstring Parenthesised(const wchar_t* text, const std::wstring& name)
{
    return std::wstring(text) + L" (" + name + L")";
}

}

void CFFOrva2d_eem::RebuildDataTree()
{
    // The handles are reset before the check for a tree, so none of them can refer to items of an
    // earlier tree even when the method returns early.
    m_dataRootItem = orva::kTreeNone;
    for (DataTreeGroup& group : m_dataGroups)
        group = DataTreeGroup{};
    if (!m_dataTree)
        return;
    m_dataTree->DeleteAllItems();
    m_dataTree->SetImageListKind(kVariableTreeImages);
    if (!g_pGlobalData)
        return;
    const CGlobalData& global = *g_pGlobalData;

    // Must come before the other fill methods: it creates the root item they use as parent.
    FillInitialConditions(global.m_projectKey, global.m_bedLayerCount);
    // One sediment group: a 3D run's sediment results also leave the 2D state set.
    bool sedimentFilled = false;
    // Sediment state 4 counts as a flow history here and gives FillFlowResults its title; the test
    // further down keeps it from opening a sediment group as well.
    if (global.m_flowResultState != 0 || global.m_sedimentResultState == 4 || global.m_flow3dResultState != 0 ||
        global.m_sediment3dResultState != 0) {
        FillFlowResults();
        if (global.m_sediment3dResultState != 0) {
            // The 3D results take their class count from the global data, the 2D results below
            // from this object's own m_sizeClassCount.
            FillSedimentResults(global.m_sizeClassCount);
            sedimentFilled = true;
        }
    }
    // Without the flag, a run with both a 3D and a 2D sediment state would fill kSedimentGroup
    // twice, leaving two headings in the tree but the handles of the second only.
    if (!sedimentFilled && global.m_sedimentResultState != 0 && global.m_sedimentResultState != 4)
        FillSedimentResults(m_sizeClassCount);
    // FillWaveResults places the coast groups under its own heading, so they are filled from here,
    // directly under the root, only when there is no wave group. Each is therefore added once.
    if (global.m_waveResultState != 0)
        FillWaveResults();
    else if (global.m_coastSedimentResultState != 0 || global.m_coastMaximaResultState != 0)
        FillCoastResults(m_dataRootItem);
    if (global.m_cohesiveResultState != 0)
        FillCohesiveResults();
    if (global.m_wqResultState != 0)
        FillWaterQualityResults();
    if (global.m_chemicalResultState != 0)
        FillChemicalResults();
    if (global.m_thermalResultState != 0)
        FillThermalResults();
    // Each group selected the shown variable or its own default, so the last group filled
    // won; the shown variable is highlighted wherever the tree offers it.
    if (const orva::TreeItem shown = FindVariableItem(*m_dataTree, global.m_scalarVariable, global.m_vectorVariable);
        shown != orva::kTreeNone)
        m_dataTree->SelectItem(shown);
}

// Creates the project root as well as the first group, and leaves m_dataRootItem at kTreeNone if
// there is no tree or no global data.
void CFFOrva2d_eem::FillInitialConditions(const std::wstring& projectKey, int bedLayerCount)
{
    if (!m_dataTree || !g_pGlobalData)
        return;
    const CGlobalData& global = *g_pGlobalData;
    std::wstring projectName;
    SplitPath(projectKey, projectName, 1);
    m_dataRootItem = m_dataTree->InsertItem(orva::kTreeRoot, dn::kRootPrefix + projectName, kIconProject, kIconProject);

    // Only the closing parenthesis is added here, so the prefix text has to bring the opening one.
    GroupFiller fill(*m_dataTree, m_dataGroups[kInitialGroup], m_dataRootItem,
                     dn::kInitialConditionsPrefix + global.m_caseName + L")", kIconInitialGroup);
    fill.AddAll(dn::kInitialConditionItems, kIconInitialItem);
    // Both sub-groups are numbered alike: with 3 bed layers each gets items 1 to 3, and only the
    // parent heading tells two equal items apart. This is why looking up a layer needs its
    // vector's name too.
    fill.AddNumbered(fill.Group(), dn::kLayerThickness, bedLayerCount, false, kIconInitialItem);
    fill.AddNumbered(fill.Group(), dn::kLayerSample, bedLayerCount, false, kIconInitialItem);
    if (global.m_modelKind == kModelKind3D) {
        fill.AddAll(dn::kInitialConditionItems3D, kIconInitialItem);
    } else {
        // The chemical samples belong to this branch alone; a 3D model shows no chemical starting
        // values.
        fill.AddAll(dn::kInitialConditionItems2D, kIconInitialItem);
        fill.AddNumbered(fill.Group(), dn::kChemicalBedSample, global.m_chemicalBedLayerCount, false,
                         kIconInitialItem);
        fill.Add(dn::kChemicalWaterSample, kIconInitialItem);
    }
    m_dataTree->Expand(m_dataRootItem);
    m_dataTree->Expand(fill.Group());
    // This is only a provisional selection, as each later group that calls Select may move it.
    fill.Select(fill.Named(dn::kInitialBedElevation));
}

void CFFOrva2d_eem::FillFlowResults()
{
    if (!m_dataTree || !g_pGlobalData)
        return;
    const CGlobalData& global = *g_pGlobalData;
    const int flow = global.m_flowResultState;
    const int flow3d = global.m_flow3dResultState;
    std::wstring text;
    // The first match wins, so a 2D state generally goes before a 3D one: flow 3 with flow3d 2
    // takes the title with the run name. An intermediate 3D state is the exception, since flow 3
    // with flow3d 1 is titled as intermediate. A combination that matches nothing leaves the title
    // empty, and the group is inserted all the same.
    if (flow == 2 || flow3d == 1)
        text = dn::kFlowIntermediateResults;
    else if (flow == 3)
        text = Parenthesised(dn::kFlowFinalResults, global.m_flowRunName);
    else if (flow == 4 || global.m_sedimentResultState == 4)
        text = Parenthesised(dn::kFlowHistoryResults, global.m_caseName);
    else if (flow3d == 2)
        text = dn::kFlowFinalResults;
    else if (flow3d == 3)
        text = dn::kFlowHistoryResults;
    else if (flow3d == 4)
        text = dn::kConcentrationHistoryResults;

    GroupFiller fill(*m_dataTree, m_dataGroups[kFlowGroup], m_dataRootItem, text, kIconFlowGroup);
    // A 3D model with no 3D flow state gets the heading alone. Named then returns kTreeNone and
    // the selection stays where it was.
    if (global.m_modelKind == kModelKind3D) {
        if (flow3d >= 1) {
            fill.AddAll(fill.Add(dn::kFlowSubGroup2D, kIconSubGroup), dn::kFlowItems3DKind2D, kIconFlowItem);
            fill.AddAll(fill.Add(dn::kFlowSubGroup3D, kIconSubGroup), dn::kFlowItems3DKind3D, kIconFlowItem);
        }
    } else {
        // The lists are added in display order, with the closing items last for each kind. Kind 3
        // gets all four lists, kind 4 all but the shear items, and other 2D kinds all but the
        // flood items.
        fill.AddAll(dn::kFlowItems, kIconFlowItem);
        if (global.m_modelKind != kModelKindFloodFvm)
            fill.AddAll(dn::kFlowShearItems, kIconFlowItem);
        if (global.m_modelKind == kModelKindFloodFem || global.m_modelKind == kModelKindFloodFvm)
            fill.AddAll(dn::kFlowFloodItems, kIconFlowItem);
        fill.AddAll(dn::kFlowClosingItems, kIconFlowItem);
    }
    m_dataTree->Expand(fill.Group());
    fill.Select(fill.Named(dn::kWaterSurface));
}

void CFFOrva2d_eem::FillSedimentResults(int classCount)
{
    if (!m_dataTree || !g_pGlobalData)
        return;
    const CGlobalData& global = *g_pGlobalData;
    const int sediment3d = global.m_sediment3dResultState;
    const int fraction = global.m_fractionResultState;
    std::wstring text;
    // The 3D and fraction states share one title and the lowest matching number decides:
    // sediment3d 3 with fraction 1 reads as intermediate. The 2D state is looked at only when both
    // are 0.
    if (sediment3d != 0 || fraction != 0) {
        if (sediment3d == 1 || fraction == 1)
            text = dn::kSedimentIntermediateResults;
        else if (sediment3d == 2 || fraction == 2)
            text = dn::kSedimentFinalResults;
        else if (sediment3d == 3 || fraction == 3)
            text = dn::kSedimentHistoryResults;
    } else if (global.m_sedimentResultState == 1) {
        text = dn::kSedimentIntermediateResults;
    } else if (global.m_sedimentResultState == 2) {
        text = Parenthesised(dn::kSedimentFinalResults, global.m_sedimentRunName);
    } else if (global.m_sedimentResultState == 3) {
        text = Parenthesised(dn::kSedimentHistoryResults, global.m_caseName);
    }

    GroupFiller fill(*m_dataTree, m_dataGroups[kSedimentGroup], m_dataRootItem, text, kIconSedimentGroup);
    const orva::TreeItem group = fill.Group();
    // Adds a sub-group with one item per size class and returns the item of class 1, or kTreeNone
    // when classCount is 0.
    auto classes = [&](const wchar_t* subGroup) {
        return fill.AddNumbered(group, subGroup, classCount, true, kIconSedimentItem);
    };
    if (global.m_modelKind == kModelKind3D) {
        // Each later assignment replaces the earlier one, so with both states set the default is
        // class 1 of the fractional bed load rate. With no classes it stays kTreeNone and the bed
        // change, or else the group's first item, is used.
        orva::TreeItem lastFractional = orva::kTreeNone;
        if (sediment3d != 0) {
            fill.Add(dn::kSuspendedLoadConcentration, kIconSedimentItem);
            lastFractional = classes(dn::kSuspendedLoadFractionalConcentration);
        }
        if (fraction != 0) {
            fill.Add(dn::kBedChange, kIconSedimentItem);
            lastFractional = classes(dn::kFractionalBedChanges);
            fill.Add(dn::kD50Distribution, kIconSedimentItem);
            fill.Add(dn::kBedLoadTransportRate, kIconSedimentItem);
            lastFractional = classes(dn::kBedLoadFractionalTransportRate);
        }
        m_dataTree->Expand(group);
        fill.Select(lastFractional != orva::kTreeNone ? lastFractional : fill.Named(dn::kBedChange));
        return;
    }

    const int mode = global.m_sedimentTransportMode;
    // The transport mode decides which loads are listed: modes 1 and 4 give bed load, 2 and 5
    // suspended load by class, and 3 both. The total suspended concentration is listed in every
    // mode.
    const bool bedLoad = In(mode, {1, 3, 4});
    const bool suspendedFractions = In(mode, {2, 3, 5});
    fill.Add(dn::kBedChange, kIconSedimentItem);
    classes(dn::kFractionalBedChanges);
    fill.Add(dn::kD50Distribution, kIconSedimentItem);
    fill.Add(dn::kSuspendedLoadConcentration, kIconSedimentItem);
    if (bedLoad)
        fill.Add(dn::kBedLoadTransportRate, kIconSedimentItem);
    if (suspendedFractions)
        classes(dn::kSuspendedLoadFractionalConcentration);
    if (bedLoad)
        classes(dn::kBedLoadFractionalTransportRate);
    // The two composition sub-groups do not depend on the transport mode.
    classes(dn::kInitialBedComposition);
    classes(dn::kFinalBedComposition);
    m_dataTree->Expand(group);
    fill.Select(fill.Named(dn::kBedChange));
}

void CFFOrva2d_eem::FillWaveResults()
{
    if (!m_dataTree || !g_pGlobalData)
        return;
    const CGlobalData& global = *g_pGlobalData;
    std::wstring text;
    // Only state 2 names the flow run in its title. A state outside 1 to 3 keeps an empty title
    // but still gets its group.
    switch (global.m_waveResultState) {
    case 1: text = dn::kWaveIntermediateResults; break;
    case 2: text = Parenthesised(dn::kWaveFinalResults, global.m_flowRunName); break;
    case 3: text = dn::kWaveHistoryResults; break;
    default: break;
    }
    {
        GroupFiller fill(*m_dataTree, m_dataGroups[kWaveGroup], m_dataRootItem, text, kIconWaveGroup);
        fill.AddAll(dn::kWaveItems, kIconWaveItem);
        fill.Select(fill.Named(dn::kSignificantWaveHeight));
    }
    // The wave heading is taken from m_dataGroups, so this call has to follow the filler that
    // stored it there. The coast groups have slots of their own and leave the wave group's
    // untouched.
    FillCoastResults(m_dataGroups[kWaveGroup].item);
}

void CFFOrva2d_eem::FillCoastResults(orva::TreeItem parent)
{
    if (!m_dataTree || !g_pGlobalData)
        return;
    const CGlobalData& global = *g_pGlobalData;
    // The two blocks are independent, and either group can appear without the other. When both do,
    // the maxima group selects last.
    if (global.m_coastSedimentResultState != 0) {
        std::wstring coast;
        if (global.m_coastSedimentResultState == 1)
            coast = dn::kCoastSedimentIntermediateResults;
        else if (global.m_coastSedimentResultState == 3)
            coast = dn::kCoastSedimentHistoryResults;
        GroupFiller fill(*m_dataTree, m_dataGroups[kCoastSedimentGroup], parent, coast, kIconSedimentGroup);
        fill.AddAll(dn::kCoastSedimentItems, kIconSedimentItem);
        fill.Select(fill.Named(dn::kXSedimentTransportRate));
    }

    if (global.m_coastMaximaResultState != 0) {
        GroupFiller fill(*m_dataTree, m_dataGroups[kCoastMaxGroup], parent, dn::kCoastMaxResults, kIconMaxGroup);
        fill.AddAll(dn::kCoastMaxItems, kIconMaxItem);
        // Wave and sediment maxima are appended only when the flags say the result holds them; the
        // basic maxima are listed regardless.
        if (global.m_coastMaxHasWaves)
            fill.AddAll(dn::kCoastMaxWaveItems, kIconMaxItem);
        if (global.m_coastMaxHasSediment)
            fill.AddAll(dn::kCoastMaxSedimentItems, kIconMaxItem);
        fill.Select(fill.Named(dn::kMaxWaterSurface));
    }
}

void CFFOrva2d_eem::FillCohesiveResults()
{
    if (!m_dataTree || !g_pGlobalData)
        return;
    const CGlobalData& global = *g_pGlobalData;
    // State 3 is the only one titled as history; any other state that led here is titled as
    // intermediate.
    const std::wstring text = global.m_cohesiveResultState == 3 ? dn::kCohesiveHistoryResults
                                                                : dn::kCohesiveIntermediateResults;
    GroupFiller fill(*m_dataTree, m_dataGroups[kCohesiveGroup], m_dataRootItem, text, kIconSedimentGroup);
    const orva::TreeItem group = fill.Group();
    // The fields the cohesive readers make: the total, and vectors by class, by bed layer,
    // and by layer and class (components "Class n", "Layer n", "Layer n_Class m").
    fill.Add(dn::kCohesiveTotalConcentration, kIconSedimentItem);
    // A negative count is taken as 0, which leaves the sub-group headings in place without items.
    const int classes = std::max(global.m_cohesiveClassCount, 0), layers = std::max(global.m_cohesiveBedLayerCount, 0);
    fill.AddNumbered(group, dn::kCohesiveFractionalConcentration, classes, true, kIconSedimentItem);
    for (const wchar_t* perLayer : {dn::kCohesiveBedLayerThickness, dn::kCohesiveDryDensity, dn::kCohesiveBedShearStrength})
        fill.AddNumbered(group, perLayer, layers, false, kIconSedimentItem);
    // Layer and class are flattened into one list with the class running fastest: 2 layers and 3
    // classes give 6 items, "Layer 1_Class 1" to "Layer 1_Class 3" and then those of layer 2. The
    // texts must match the component names exactly, or the lookup by name finds nothing.
    const orva::TreeItem fractions = fill.Add(group, dn::kCohesiveFractions, kIconSubGroup);
    for (int l = 1; l <= layers; ++l)
        for (int c = 1; c <= classes; ++c)
            fill.Add(fractions, dn::LayerItem(l) + L"_" + dn::ClassItem(c), kIconSedimentItem);
    m_dataTree->Expand(group);
    fill.Select(fill.Named(dn::kCohesiveTotalConcentration));
}

void CFFOrva2d_eem::FillWaterQualityResults()
{
    if (!m_dataTree || !g_pGlobalData)
        return;
    const CGlobalData& global = *g_pGlobalData;
    std::wstring text;
    // States 1 and 3 have titles; any other leaves the heading's text empty.
    if (global.m_wqResultState == 1)
        text = dn::kWaterQualityIntermediateResults;
    else if (global.m_wqResultState == 3)
        text = Parenthesised(dn::kWaterQualityHistoryResults, global.m_caseName);
    GroupFiller fill(*m_dataTree, m_dataGroups[kWaterQualityGroup], m_dataRootItem, text, kIconWaterQualityGroup);
    fill.AddAll(dn::kWaterQualityItems, kIconWaterQualityItem);
    fill.Select(fill.Named(dn::kAmmoniaNitrogen));
}

void CFFOrva2d_eem::FillChemicalResults()
{
    if (!m_dataTree || !g_pGlobalData)
        return;
    const CGlobalData& global = *g_pGlobalData;
    std::wstring text;
    if (global.m_chemicalResultState == 1)
        text = dn::kChemicalIntermediateResults;
    else if (global.m_chemicalResultState == 3)
        text = Parenthesised(dn::kChemicalHistoryResults, global.m_caseName);
    GroupFiller fill(*m_dataTree, m_dataGroups[kChemicalGroup], m_dataRootItem, text, kIconChemicalGroup);
    // The water items are added before the bed items, so a text that occurs in both sub-groups is
    // found under water first by Named and Select.
    const orva::TreeItem water = fill.Add(dn::kChemicalInWater, kIconSubGroup);
    fill.AddAll(water, dn::kChemicalWaterItems, kIconWaterQualityItem);
    const orva::TreeItem bed = fill.Add(dn::kChemicalInBed, kIconSubGroup);
    fill.AddAll(bed, dn::kChemicalBedItems, kIconWaterQualityItem);
    // Each of these groups becomes a sub-group of the bed heading, one level deeper than the plain
    // bed items, with one item per chemical bed layer.
    for (const wchar_t* layered : dn::kChemicalBedLayerGroups)
        fill.AddNumbered(bed, layered, global.m_chemicalBedLayerCount, false, kIconInitialItem);
    // The two sub-groups are expanded as well as the group, while the layer sub-groups inside the
    // bed heading are left as they are.
    m_dataTree->Expand(water);
    m_dataTree->Expand(bed);
    m_dataTree->Expand(fill.Group());
    fill.Select(fill.Named(dn::kConcentrationWater));
}

void CFFOrva2d_eem::FillThermalResults()
{
    if (!m_dataTree || !g_pGlobalData)
        return;
    const CGlobalData& global = *g_pGlobalData;
    std::wstring text;
    switch (global.m_thermalResultState) {
    case 1: text = dn::kThermalIntermediateResults; break;
    case 2: text = Parenthesised(dn::kThermalFinalResults, global.m_flowRunName); break;
    case 3: text = Parenthesised(dn::kThermalHistoryResults, global.m_caseName); break;
    default: break;
    }
    GroupFiller fill(*m_dataTree, m_dataGroups[kThermalGroup], m_dataRootItem, text, kIconWaveGroup);
    // No default is selected here, so filling this group does not move the selection. The
    // temperature is highlighted only if the closing search in RebuildDataTree finds it as the
    // shown variable.
    fill.Add(dn::kWaterTemperature, kIconWaveItem);
}
