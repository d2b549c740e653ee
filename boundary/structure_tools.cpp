/*
 * Carries out one finished pick or click on the structure and point-discharge sets: it changes the
 * set in memory, runs a dialog on the entry, then rebuilds the drawables and writes case files. A
 * new entry joins the set before its dialog opens, because the dialog is handed the values stored
 * on it, and cancelling takes it out again. Structures end in Finish, which writes the files of
 * the group touched; point discharges have their own writer. Culvert ends are also counted,
 * numbered and paired, in that order.
 */
#include "boundary/structure_tools.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "boundary/boundary_files.h"
#include "boundary/point_discharge_dialog_model.h"
#include "boundary/structure_dialog_models.h"
#include "boundary/structure_files.h"
#include "datastore/case_data.h"
#include "datastore/field_set.h"
#include "datastore/node_string.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "platform/dialog_seam.h"
#include "platform/number_format.h"
#include "platform/seams.h"

namespace boundary {
namespace {

constexpr int kDefaultOrdinates = 10;
// "Define a structure" types 4 to 8: the gates, bridge to tainter gate (9 and 10 are the
// culvert ends).
constexpr int kFirstGateType = 4, kLastGateType = 8;

void Warn(const wchar_t* text, const wchar_t* caption = L"ORVA_GUI-File Error")
{
    orva::ShowMessage(text, caption, orva::MessageIcon::Warning);
}

bool IsCulvertEnd(int kind)
{
    return kind == kCulvertInlet || kind == kCulvertOutlet;
}

// Types 4 to 8 index the table, so a bridge (4) gets 6 and a tainter gate (8) gets 3. Type 9 gives
// the inlet code and anything else the outlet code, so one-line and levee types must not come
// here.
int GateCode(int type)
{
    static const int codes[] = {6, 0, 2, 1, 3};
    return type >= 4 && type <= 8 ? codes[type - 4] : type == 9 ? kInletCode : kOutletCode;
}

CWHScalarField* FirstSeries(CWHBndNodeString& s)
{
    return s.m_series ? s.m_series->GetScalarFieldById(0) : nullptr;
}

// The series goes in under id 0, the id FirstSeries looks up. The result is null when the string
// has no value set after the reset.
CWHScalarField* NewSeries(CWHBndNodeString& s, const std::wstring& name, int length)
{
    s.ResetValueFieldSet();
    return s.m_series ? s.m_series->AddScalarSeries(name, 0, length) : nullptr;
}

// Each end stores the other's corner indices, not a pointer. PairCulvertEnd takes a negative
// m_linkI1 as unpaired, so filling both sides here removes both ends from later searches.
void Link(CWHBndNodeString& a, CWHBndNodeString& b)
{
    a.m_linkI1 = b.m_i1;
    a.m_linkJ1 = b.m_j1;
    a.m_linkI2 = b.m_i2;
    a.m_linkJ2 = b.m_j2;
    b.m_linkI1 = a.m_i1;
    b.m_linkJ1 = a.m_j1;
    b.m_linkI2 = a.m_i2;
    b.m_linkJ2 = a.m_j2;
}

// Writes the files of one group of structures and rebuilds the drawables.
enum class Files { Lines, Levees, Gates, All };

void Finish(IStructureToolView& view, CFFOrva2d_eem& manager, Files files)
{
    // The drawables come before the question about the files, so the screen follows the sets in
    // memory even when the files stay as they were.
    view.RebuildDrawables();
    // The paths are gathered first so that one question covers the whole group. The conditions
    // must match those of the writes below, or a file would be replaced without being asked about.
    std::vector<std::wstring> written;
    if (files == Files::Lines || files == Files::All)
        written.push_back(CaseFilePath(manager, ".ldk"));
    if (files == Files::Levees || files == Files::All)
        written.push_back(CaseFilePath(manager, ".levee"));
    if (files == Files::Gates || files == Files::All)
        written.insert(written.end(), {CaseFilePath(manager, ".weir"), CaseFilePath(manager, ".culvt")});
    if (!manager.MayReplaceCaseFiles(written))
        return;
    if (files == Files::Lines || files == Files::All)
        manager.WriteOneLineDikeFile(CaseFilePath(manager, ".ldk"));
    if (files == Files::Levees || files == Files::All)
        manager.WriteLeveeBreachFile(CaseFilePath(manager, ".levee"));
    if (files == Files::Gates || files == Files::All)
        manager.WriteWeirAndCulvertFiles(CaseFilePath(manager, ".weir"));
}

void AddLevee(IStructureToolView& view, CFFOrva2d_eem& manager, const CDefineStructureModel& define, double x1,
              double y1, double x2, double y2, int i2_i1, int j2_j1)
{
    const int model = define.m_breachingModel;
    // The arguments are index differences, so 1 means two adjacent lines. With orientation 1, j
    // from 3 to 4 passes, while 3 to 5 gives 2 and is refused. Testing before the add leaves
    // nothing to undo.
    if (model == 1 && !(define.m_orientation == 1 ? j2_j1 == 1 : i2_i1 == 1)) {
        Warn(L"For constant incision breaching model, levees must be two-lined wide.");
        return;
    }
    if (!manager.AddHydraulicStructure(x1, y1, x2, y2, 1) || !manager.m_currentStructure)
        return;
    CWHBndNodeString& s = *manager.m_currentStructure;
    // This stays OK when the model is none of 1 to 3: no dialog opens, no series is made and the
    // levee is kept.
    int result = orva::kDialogOk;
    if (model == 3) {
        CWHScalarField* series = NewSeries(s, BreachingSeriesName(3), BreachingSeriesLength(3));
        if (series) {
            const double start[] = {1, 1, 1, 1, 0.1, 0.0001, 1.5, 0.005, 1};
            series->SetValues(start, static_cast<int>(std::size(start)));
        }
        CWinDamModel dialog(series);
        result = orva::RunDialog(dialog);
    } else if (model == 1 || model == 2) {
        CLeveeBreachModel dialog(NewSeries(s, BreachingSeriesName(model), BreachingSeriesLength(model)), model);
        result = orva::RunDialog(dialog);
    }
    if (result == orva::kDialogOk) {
        s.SetKind(kLeveeBreaching);
        s.SetFlowType(define.m_orientation);
        // For a levee the sediment type holds the breaching model, which SelectStructureAt reads
        // to choose the dialog.
        s.SetSedimentType(model);
    } else {
        // The structure has left the set after this call, so nothing below may use s.
        manager.RemoveHydraulicStructure(&s);
    }
    Finish(view, manager, Files::Levees);
}

void AddGateOrCulvert(IStructureToolView& view, CFFOrva2d_eem& manager, const CDefineStructureModel& define,
                      double x1, double y1, double x2, double y2, int i2_i1, int j2_j1)
{
    const int type = define.m_type;
    if (type <= 8) {
        // A difference of 2 is three lines: j from 5 to 7 passes with orientation 1, 5 to 6 does
        // not. Culvert ends skip this test.
        if (define.m_orientation == 1 && j2_j1 <= 1) {
            Warn(L"A bridge or weir must be at least three-lined wide.");
            return;
        }
        if (define.m_orientation == 2 && i2_i1 <= 1) {
            Warn(L"A bridge or weir must be at least three-lined wide..");
            return;
        }
    }
    if (!manager.AddHydraulicStructure(x1, y1, x2, y2, type <= 8 ? 2 : 3) || !manager.m_currentStructure)
        return;
    CWHBndNodeString& s = *manager.m_currentStructure;
    // The counts leave out s and describe the set as it was before the add. Numbering and pairing
    // both rely on that.
    const CulvertCounts counts = CountStructures(s, manager);
    int number = 0;
    if (!StructureNumber(type, counts, number)) {
        manager.RemoveHydraulicStructure(&s);
        return;
    }
    s.m_option = number;
    CBridgeInfoModel dialog(NewSeries(s, kBridgeInfo, kBridgeInfoLength), 0, define.m_orientation, -type, number, &s,
                            manager.m_mesh, manager.m_structureStrings);
    if (orva::RunDialog(dialog) != orva::kDialogOk) {
        manager.RemoveHydraulicStructure(&s);
    } else {
        s.SetKind(-type);
        // The sign carries the negative-flow choice: direction 2 with negative flow is stored as
        // -2, and SelectStructureAt splits it again.
        s.SetFlowType(dialog.m_negativeFlow ? -dialog.m_direction : dialog.m_direction);
        s.SetSedimentType(GateCode(type));
        // Pairing must follow the two setters above, since it can turn the end into the other kind
        // and overwrite both values.
        if (IsCulvertEnd(-type))
            PairCulvertEnd(s, type, counts, manager);
    }
    Finish(view, manager, Files::Gates);
}

}

std::wstring CaseFilePath(const CFFOrva2d_eem& manager, const char* extension)
{
    return orva::Widen(FoldersOf(manager).CaseFile(extension));
}

CulvertCounts CountStructures(const CWHBndNodeString& added, const CFFOrva2d_eem& manager)
{
    CulvertCounts c;
    if (!manager.m_structureStrings)
        return c;
    bool anyInlet = false, anyOutlet = false;
    for (const auto& s : manager.m_structureStrings->GetStrings()) {
        if (s.get() == &added)
            continue;
        if (IsGateType(s->m_kind)) {
            ++c.gates;
        } else if (s->m_kind == kCulvertInlet) {
            ++c.inlets;
            // The first number found is taken as it is, so a set with nothing but negative numbers
            // keeps its true highest. Without an end of this kind the highest stays 0 and the next
            // number is 1.
            c.highestInlet = anyInlet ? std::max(c.highestInlet, s->m_option) : s->m_option;
            anyInlet = true;
        } else if (s->m_kind == kCulvertOutlet) {
            ++c.outlets;
            c.highestOutlet = anyOutlet ? std::max(c.highestOutlet, s->m_option) : s->m_option;
            anyOutlet = true;
        }
    }
    // Equal counts are taken to mean that no end is waiting for a partner. Zeroing them makes
    // PairCulvertEnd keep the picked type, while the highest numbers survive for StructureNumber.
    if (c.inlets == c.outlets)
        c.inlets = c.outlets = 0;
    return c;
}

// A gate's number is the count of gates before it, so the first gets 0. A culvert end gets one
// more than the highest of its own kind, and the limit is tested first because the addition would
// overflow.
bool StructureNumber(int type, const CulvertCounts& counts, int& number)
{
    if (type < 9) {
        number = counts.gates;
        return true;
    }
    const int highest = type == 9 ? counts.highestInlet : counts.highestOutlet;
    if (highest == std::numeric_limits<int>::max()) {
        Warn(L"The culvert ID cannot be larger than 2147483647.", L"ORVA_GUI-Culvert Error");
        return false;
    }
    number = highest + 1;
    return true;
}

void PairCulvertEnd(CWHBndNodeString& end, int type, const CulvertCounts& counts, CFFOrva2d_eem& manager)
{
    // An end that already has a link keeps its kind and partner.
    if (!manager.m_structureStrings || end.m_linkI1 >= 0)
        return;
    // The picked type gives way to what the set lacks. With one inlet and no outlet, a new inlet
    // becomes an outlet, since 0 is not 1 + 1; with one inlet and two outlets it stays an inlet.
    bool inlet = type == 9;
    if (inlet && counts.inlets > 0 && counts.outlets != counts.inlets + 1)
        inlet = false;
    else if (!inlet && counts.outlets > 0 && counts.inlets != counts.outlets + 1)
        inlet = true;
    end.SetKind(inlet ? kCulvertInlet : kCulvertOutlet);
    end.SetSedimentType(inlet ? kInletCode : kOutletCode);
    const int partnerKind = inlet ? kCulvertOutlet : kCulvertInlet;
    // The first unlinked end of the other kind in set order is taken. Without one, this end stays
    // unlinked and a later end can find it.
    for (const auto& s : manager.m_structureStrings->GetStrings())
        if (s.get() != &end && s->m_kind == partnerKind && s->m_linkI1 < 0) {
            Link(end, *s);
            return;
        }
}

void AddStructure(IStructureToolView& view, double x1, double y1, double x2, double y2, int i1, int i2, int j1,
                  int j2)
{
    CFFOrva2d_eem* manager = view.Manager();
    view.ShowRange(i1 + 1, i2 + 1, j1 + 1, j2 + 1);
    view.Redraw();
    // Both index ranges must span more than one line: i from 4 to 4 with j from 2 to 9 is a line,
    // not a region.
    const bool region = i1 != i2 && j1 != j2;
    CDefineStructureModel define(region ? 1 : 0);
    if (manager && orva::RunDialog(define) == orva::kDialogOk) {
        const int type = define.m_type;
        if (!region && type >= kFirstGateType && type <= kLastGateType) {
            // A gate on one line has no span to hold its values: it would reach ".weir" as zeros.
            const std::wstring name = CDefineStructureModel::TypeTexts()[static_cast<std::size_t>(type - 1)];
            Warn((L"A " + name + L" must be picked as a region at least three lines wide.").c_str());
        } else if (!region && (type == 0 || type == 3)) {
            // The dialog gives a levee breaching on one line type 0: no kind a case file
            // carries, and no breach to model.
            Warn(L"A Levee Breaching must be picked as a region at least two lines wide.");
        } else if (type <= 2) {
            if (manager->AddHydraulicStructure(x1, y1, x2, y2, 0) && manager->m_currentStructure) {
                manager->m_currentStructure->SetKind(-type);
                Finish(view, *manager, Files::Lines);
            }
        } else if (type == 3) {
            AddLevee(view, *manager, define, x1, y1, x2, y2, i2 - i1, j2 - j1);
        } else {
            AddGateOrCulvert(view, *manager, define, x1, y1, x2, y2, i2 - i1, j2 - j1);
        }
    }
    // Cancelled dialogs, refused picks and a null manager come through here too, so the highlight
    // does not stay behind.
    view.HideRange();
    view.Redraw();
}

void DeleteStructureAt(IStructureToolView& view, double x, double y)
{
    CFFOrva2d_eem* manager = view.Manager();
    if (!manager || !manager->m_mesh)
        return;
    // This must come first: GetNearestNode takes no coordinates and depends on the point located
    // here. The delete then uses the node's coordinates, not the click's.
    manager->m_mesh->LocatePoint(x, y);
    if (const CWHMeshNode* node = manager->m_mesh->GetNode(manager->m_mesh->GetNearestNode()))
        manager->DeleteHydraulicStructure(node->m_x, node->m_y, 1);
    // The kind of the deleted structure is not known here, so the files of every group are
    // written, even when no node was found.
    Finish(view, *manager, Files::All);
    view.Redraw();
}

void SelectStructureAt(IStructureToolView& view, double x, double y)
{
    view.HideRange();
    view.Redraw();
    CFFOrva2d_eem* manager = view.Manager();
    if (!manager || !manager->m_structureStrings)
        return;
    CWHBndNodeString* s = manager->m_structureStrings->GetStringAtPoint(x, y);
    CWHScalarField* series = s ? FirstSeries(*s) : nullptr;
    if (!series)
        return;
    // The range covers kinds -4 to -10, so culvert ends are included, which IsGateType would leave
    // out.
    if (s->m_kind <= kBridge && s->m_kind >= kCulvertOutlet) {
        CBridgeInfoModel dialog(series, s->m_flowType < 0 ? 1 : 0, std::abs(s->m_flowType), s->m_kind, s->m_option, s,
                                manager->m_mesh, manager->m_structureStrings);
        if (orva::RunDialog(dialog) != orva::kDialogOk)
            return;
        const int direction = std::abs(dialog.m_direction);
        s->SetFlowType(dialog.m_negativeFlow ? -direction : direction);
        Finish(view, *manager, Files::Gates);
        view.Redraw();
        return;
    }
    int result = orva::kDialogCancel;
    // Here the sediment type is the breaching model. The dialogs get the stored series itself, so
    // nothing is copied back after OK.
    if (s->m_sedimentType > 2) {
        CWinDamModel dialog(series);
        result = orva::RunDialog(dialog);
    } else {
        CLeveeBreachModel dialog(series, s->m_sedimentType);
        result = orva::RunDialog(dialog);
    }
    if (result == orva::kDialogOk)
        Finish(view, *manager, Files::Levees);
}

namespace {

// The case's ".pdis" after every step; a file that cannot be written is told by the writer.
void WritePointDischarges(CFFOrva2d_eem& manager)
{
    const std::wstring path = CaseFilePath(manager, ".pdis");
    // A refusal leaves the file as it was, while the change stays in memory.
    if (!manager.MayReplaceCaseFiles({path}))
        return;
    manager.WritePointDischargeFile(path);
}

}

void AddPointDischarge(IStructureToolView& view, double x1, double y1, double x2, double y2, int i1, int i2, int j1,
                       int j2)
{
    // A case without the point-discharge set has none to add to: nothing happens.
    CFFOrva2d_eem* manager = view.Manager();
    if (!manager || !manager->m_dischargeStrings)
        return;
    view.ShowRange(i1 + 1, i2 + 1, j1 + 1, j2 + 1);
    view.Redraw();
    // The length is read before the add, so the new discharge follows the series at the head of
    // the existing set. An empty set gives 10.
    int ordinates = kDefaultOrdinates;
    if (CWHBndNodeString* head = manager->m_dischargeStrings->GetHead())
        if (CWHScalarField* first = FirstSeries(*head))
            ordinates = first->GetValueCount();
    if (!manager->AddPointDischarge(x1, y1, x2, y2) || !manager->m_currentPointDischarge) {
        view.HideRange();
        view.Redraw();
        return;
    }
    CWHBndNodeString& s = *manager->m_currentPointDischarge;
    CPointDischargeModel dialog(s, ordinates, view.ModelKind());
    if (orva::RunDialog(dialog) != orva::kDialogOk) {
        // The new discharge itself, not whatever a point search at its corner finds.
        if (manager->m_currentPointDischarge == &s)
            manager->m_currentPointDischarge = nullptr;
        // The current pointer is cleared above so that it does not go on naming a string that has
        // left the set.
        manager->m_dischargeStrings->RemoveString(&s);
        view.HideRange();
        view.Redraw();
    }
    // A cancelled add gets here as well, and the file is written without it. After OK the range
    // highlight is left showing, unlike in AddStructure.
    view.RebuildDrawables();
    WritePointDischarges(*manager);
}

void DeletePointDischargeAt(IStructureToolView& view, double x, double y)
{
    CFFOrva2d_eem* manager = view.Manager();
    if (!manager || !manager->m_dischargeStrings)
        return;
    manager->DeletePointDischarge(x, y, 1);
    WritePointDischarges(*manager);
    view.RebuildDrawables();
    view.HideRange();
    view.Redraw();
}

void SelectPointDischargeAt(IStructureToolView& view, double x, double y)
{
    CFFOrva2d_eem* manager = view.Manager();
    if (!manager || !manager->m_dischargeStrings)
        return;
    view.HideRange();
    view.Redraw();
    // The hit discharge is reached through m_currentPointDischarge, so the hit test has to run
    // before s is bound.
    if (!manager->HitTestPointDischarge(x, y) || !manager->m_currentPointDischarge)
        return;
    CWHBndNodeString& s = *manager->m_currentPointDischarge;
    const CWHScalarField* first = FirstSeries(s);
    CPointDischargeModel dialog(s, first ? first->GetValueCount() : kDefaultOrdinates, view.ModelKind());
    if (orva::RunDialog(dialog) != orva::kDialogOk)
        return;
    WritePointDischarges(*manager);
    view.RebuildDrawables();
}

}
