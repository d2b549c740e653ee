// The view's grid-line and level edits of the 3D stack (model kind 6): the four grid-line
// tools act on the whole stack, the vertical levels are inserted and deleted, and Undo and
// Restore Previous Undo replay both by the recorded indices. The meshes and fields change
// in tools/grid_stack.*, the planes follow in the plane controls.
#include <algorithm>

#include "datastore/data_set.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "datastore/sub_region.h"
#include "datastore/warehouse.h"
#include "platform/seams.h"
#include "render/renderer.h"
#include "render/view/plane_controls.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"
#include "tools/edit_history.h"
#include "tools/grid_stack.h"

namespace {

grid_stack::Counts CountsOf(const CGlobalData& g)
{
    return {g.m_levelCount, g.m_meshImax, g.m_meshJmax};
}

// The pick state of a mesh after a search.
struct Pick {
    int nearestI = 0, nearestJ = 0, nearestNode = 0, elementI = 0, elementJ = 0;
    double fi = 0, fj = 0;
};
Pick PickOf(const CWHStructuredMesh& m)
{
    return {m.GetNearestI(), m.GetNearestJ(), m.GetNearestNode(), m.GetElementI(),
            m.GetElementJ(), m.GetFractionI(), m.GetFractionJ()};
}

// The stack of data set 0, or null (with the refusal shown for a damaged one).
std::unique_ptr<CGridStack> StackOf(CORVA_GUIView& view)
{
    const CGlobalData& g = view.Global();
    CWHDataSet* data = view.m_wareHouse ? view.m_wareHouse->GetDataSet(0) : nullptr;
    if (!data || g.m_modelKind != k3DModelKind)
        return nullptr;
    auto stack = std::make_unique<CGridStack>(*data, g.m_projectKey, CountsOf(g));
    if (const std::wstring why = stack->Damage(); !why.empty()) {
        orva::ShowMessage(why, L"ORVA-GUI-Error", orva::MessageIcon::Warning);
        return nullptr;
    }
    return stack;
}

// The after-edit refresh of a 3D edit: the displayed planes take the fields of their
// slices again and the displayed variable goes on the selected one. The case plane keeps
// the bed elevation: the head plane may be the case plane, which never shows the variable.
void ShowEditedStack(CORVA_GUIView& view)
{
    view.UpdatePlaneFields(view.Global().m_scalarVariable);
    view.ApplyDisplayVariable();
}

void LoadStringsFromMemory(CORVA_GUIView& view)
{
    if (ViewServices().loadBoundaryConditions) {
        int readStrings = 0;
        ViewServices().loadBoundaryConditions(view, std::wstring(), readStrings);
    }
}

// The 3D plot bar for the new counts, ending in the orientation the edit names, whose plane
// is then drawn and labelled with its own values, as a click on its radio shows it.
void RebuildPlotBar(CORVA_GUIView& view, int family)
{
    if (family == grid_stack::kAlongI) {
        view.OnPlaneJK();
        view.OnPlaneIJ();
    } else if (family == grid_stack::kAlongJ) {
        view.OnPlaneKI();
        view.OnPlaneIJ();
    } else {
        view.OnPlaneIJ();
        view.OnPlaneJK();
        view.OnPlaneKI();
    }
    view.ApplyDisplayVariable();
}

// A deletion points the displayed slots of its family elsewhere: their numbers go into
// the record's values after (which these kinds do not use otherwise) for the undo.
void KeepSlotPositions(CORVA_GUIView& view, CWHEditRecorder& record, int family)
{
    record.m_valuesAfter.clear();
    if (const auto& list = view.m_subRegions[static_cast<std::size_t>(family)])
        for (int n : list->Indices())
            record.m_valuesAfter.push_back(n);
}

void RestoreSlotPositions(CORVA_GUIView& view, const CWHEditRecorder& record, int family)
{
    auto& list = view.m_subRegions[static_cast<std::size_t>(family)];
    if (!list || record.m_valuesAfter.size() != static_cast<std::size_t>(list->GetCount()))
        return;
    list->Clear();
    for (double n : record.m_valuesAfter)
        list->Append(static_cast<int>(n));
}

// A grid-line edit at a click: the record, the stack, the planes, the strings.
void LineEdit(CORVA_GUIView& view, bool alongI, bool insert, double x, double y, double z, int replay)
{
    orva::WaitCursorScope wait;
    std::unique_ptr<CGridStack> stack = StackOf(view);
    if (!stack)
        return;
    CGlobalData& g = view.Global();
    CWHDataSet& data = *view.m_wareHouse->GetDataSet(0);
    CWHStructuredMesh& top = *data.GetStructuredMesh(grid_stack::MeshName(grid_stack::kLevels, g.m_levelCount - 1));
    // An insertion needs a cell under the click; a deletion takes the nearest line.
    const int inside = top.LocatePoint(x, y);
    if (insert && !inside)
        return;
    const Pick p = PickOf(top);
    const int line = insert ? (alongI ? p.elementI : p.elementJ) : (alongI ? p.nearestI : p.nearestJ);
    const double ratio = alongI ? p.fi : p.fj;
    if (!insert && (alongI ? g.m_meshImax : g.m_meshJmax) < 3)
        return;
    grid_stack::Change change;
    if (replay) {
        change = insert ? stack->InsertLine(alongI, line, ratio, nullptr) : stack->DeleteLine(alongI, line, nullptr);
        view.FollowStackChange(change);
        if (change.done) {
            view.ApplyDisplayVariable();
            RebuildPlotBar(view, change.family);
        }
        return;
    }
    view.WithEditHistory([&](CEditHistory& history) {
        const int kind = alongI ? (insert ? EditILineInsert : EditILineDelete) : (insert ? EditJLineInsert : EditJLineDelete);
        CWHEditRecorder* record = history.BeginEdit(kind);
        if (!record)
            return;
        record->m_lineI = alongI ? line : p.elementI;
        record->m_lineJ = alongI ? p.elementJ : line;
        record->m_nodeIndex = p.nearestNode;
        record->m_ratio = ratio;
        record->m_ratio2 = p.fj;
        record->m_xAfter = x;
        record->m_yAfter = y;
        record->m_zAfter = z;
        if (!insert)
            KeepSlotPositions(view, *record, alongI ? grid_stack::kAlongI : grid_stack::kAlongJ);
        change = insert ? stack->InsertLine(alongI, line, ratio, record) : stack->DeleteLine(alongI, line, record);
        grid_stack::KeepDiscardedPlane(*record, view.FollowStackChange(change));
        history.ShiftStrings(alongI, insert, line);
        LoadStringsFromMemory(view);
        history.EndEdit(true);
    });
    if (!change.done)
        return;
    // The bar is rebuilt first: it ends on the horizontal planes, where the variable is then
    // shown (the XY plot and the probe read its field).
    RebuildPlotBar(view, change.family);
    ShowEditedStack(view);
    view.OnDraw();
}

// A level edit; `insert` false deletes level k. CGlobalData::m_levels is the caller's: it
// inserts the level there before an insertion and removes it after a deletion, whose
// record keeps the level's elevation for the undo.
void LevelEdit(CORVA_GUIView& view, bool insert, int k, double ratio, int replay)
{
    if (k < 0 || ratio > 1)
        return;
    orva::WaitCursorScope wait;
    std::unique_ptr<CGridStack> stack = StackOf(view);
    if (!stack)
        return;
    CGlobalData& g = view.Global();
    const int L = g.m_levelCount;
    if (insert ? k > L - 2 : (k >= L || L < 3))
        return;
    CWHDataSet& data = *view.m_wareHouse->GetDataSet(0);
    const Pick p = PickOf(*data.GetStructuredMesh(grid_stack::MeshName(grid_stack::kAlongJ, 0)));
    grid_stack::Change change;
    if (replay) {
        change = insert ? stack->InsertLevel(k, ratio, nullptr) : stack->DeleteLevel(k, nullptr);
    } else {
        view.WithEditHistory([&](CEditHistory& history) {
            CWHEditRecorder* record = history.BeginEdit(insert ? EditKLineInsert : EditKLineDelete);
            if (!record)
                return;
            record->m_lineI = k;
            record->m_ratio = ratio;
            record->m_lineJ = p.elementJ;
            record->m_nodeIndex = p.nearestNode;
            record->m_ratio2 = p.fj;
            // The deleted level's elevation in the level array, for its undo.
            if (!insert && k < static_cast<int>(g.m_levels.size()))
                record->m_zBefore = g.m_levels[static_cast<std::size_t>(k)];
            if (!insert)
                KeepSlotPositions(view, *record, grid_stack::kLevels);
            change = insert ? stack->InsertLevel(k, ratio, record) : stack->DeleteLevel(k, record);
            grid_stack::KeepDiscardedPlane(*record, view.FollowStackChange(change));
            history.EndEdit(true, false);
        });
    }
    if (replay)
        view.FollowStackChange(change);
    if (!change.done)
        return;
    view.m_editsPending = 1;
    view.ApplyDisplayVariable();
    RebuildPlotBar(view, change.family);
    if (!replay)
        view.OnDraw();
}

}

void CORVA_GUIView::InsertILine3D(double x, double y, double z, int replay)
{
    LineEdit(*this, true, true, x, y, z, replay);
}

void CORVA_GUIView::DeleteILine3D(double x, double y, double z, int replay)
{
    LineEdit(*this, true, false, x, y, z, replay);
}

void CORVA_GUIView::InsertJLine3D(double x, double y, double z, int replay)
{
    LineEdit(*this, false, true, x, y, z, replay);
}

void CORVA_GUIView::DeleteJLine3D(double x, double y, double z, int replay)
{
    LineEdit(*this, false, false, x, y, z, replay);
}

void CORVA_GUIView::InsertKLine(int k, double ratio, int replay)
{
    LevelEdit(*this, true, k, ratio, replay);
}

void CORVA_GUIView::DeleteKLine(int k, double ratio, int replay)
{
    LevelEdit(*this, false, k, ratio, replay);
}

int CORVA_GUIView::FollowStackChange(const grid_stack::Change& change)
{
    int discarded = grid_stack::kNoPlane;
    if (!change.done)
        return discarded;
    CGlobalData& g = Global();
    MakeCurrent();
    WithPlaneControls([&](C3DPlaneControls& c) { discarded = c.FollowStackEdit(change); });
    int& count = change.family == grid_stack::kLevels ? g.m_levelCount
                 : change.family == grid_stack::kAlongI ? g.m_meshImax
                                                         : g.m_meshJmax;
    count += change.inserted ? 1 : -1;
    BindPlanes();
    return discarded;
}

bool CORVA_GUIView::ReplayStackRecord(CWHEditRecorder& r, bool forward)
{
    std::unique_ptr<CGridStack> stack = StackOf(*this);
    if (!stack)
        return false;
    CGlobalData& g = Global();
    grid_stack::Change change;
    const int k = r.m_lineI;
    switch (r.GetKind()) {
    case EditILineInsert:
        change = forward ? stack->InsertLine(true, r.m_lineI, r.m_ratio, nullptr)
                         : stack->TakeOutInsertedLine(true, r.m_lineI, r);
        break;
    case EditILineDelete:
        change = forward ? stack->DeleteLine(true, r.m_lineI, nullptr) : stack->PutLineBack(true, r.m_lineI, r);
        break;
    case EditJLineInsert:
        change = forward ? stack->InsertLine(false, r.m_lineJ, r.m_ratio, nullptr)
                         : stack->TakeOutInsertedLine(false, r.m_lineJ, r);
        break;
    case EditJLineDelete:
        change = forward ? stack->DeleteLine(false, r.m_lineJ, nullptr) : stack->PutLineBack(false, r.m_lineJ, r);
        break;
    case EditKLineInsert:
        // The level array first, with the count before the edit (the edit raises it).
        if (forward) {
            g.InsertLayerLevel(k, r.m_ratio);
            change = stack->InsertLevel(k, r.m_ratio, nullptr);
        } else {
            g.RemoveLayerLevel(k + 1);
            change = stack->TakeOutInsertedLevel(k, r);
        }
        break;
    case EditKLineDelete:
        if (forward) {
            g.RemoveLayerLevel(k);
            change = stack->DeleteLevel(k, nullptr);
        } else {
            change = stack->PutLevelBack(k, r);
            if (change.done && k <= g.m_levelCount && g.m_levels.size() >= static_cast<std::size_t>(g.m_levelCount)) {
                g.m_levels.resize(static_cast<std::size_t>(g.m_levelCount));
                g.m_levels.insert(g.m_levels.begin() + k, r.m_zBefore);
            }
        }
        break;
    default: return false;
    }
    const int kind = r.GetKind();
    const bool deletion = kind == EditILineDelete || kind == EditJLineDelete || kind == EditKLineDelete;
    if (!forward && change.done && deletion)
        RestoreSlotPositions(*this, r, change.family);
    const int discarded = FollowStackChange(change);
    // A plane named by the section may have been added since the edit.
    if (forward && change.done && deletion)
        grid_stack::KeepDiscardedPlane(r, discarded);
    if (!change.done)
        return false;
    if (change.family == grid_stack::kLevels)
        m_editsPending = 1;
    ApplyDisplayVariable();
    RebuildPlotBar(*this, change.family);
    return true;
}
