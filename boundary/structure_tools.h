#pragma once
// The mouse tools of the hydraulic structures and point discharges, without a window:
// what one completed pick or click does to the case data manager's sets, the dialogs it
// opens (through the dialog seam, so tests script them) and the case files it writes.
// Points are mesh coordinates (drawing coordinates plus the world origin).
#include <string>

class CFFOrva2d_eem;
class CWHBndNodeString;

namespace boundary {

// What the tools need of the view.
class IStructureToolView {
public:
    virtual ~IStructureToolView() = default;
    virtual CFFOrva2d_eem* Manager() = 0;
    virtual int ModelKind() const = 0;
    // The current plane's index-range highlight, 1-based.
    virtual void ShowRange(int i1, int i2, int j1, int j2) = 0;
    virtual void HideRange() = 0;
    virtual void Redraw() = 0;
    // The node-string drawables made again from memory (no file is read).
    virtual void RebuildDrawables() = 0;
};

// Culvert numbering and pairing of a new end (kind -9 or -10, still unnumbered and
// unpaired, at the head of the set): the number it gets and, after its dialog, the end it
// becomes and the partner it links with. False with the message when a number would
// pass the largest one.
struct CulvertCounts {
    int gates = 0, inlets = 0, outlets = 0;
    int highestInlet = 0, highestOutlet = 0;
};
CulvertCounts CountStructures(const CWHBndNodeString& added, const CFFOrva2d_eem& manager);
bool StructureNumber(int type, const CulvertCounts& counts, int& number);
void PairCulvertEnd(CWHBndNodeString& end, int type, const CulvertCounts& counts, CFFOrva2d_eem& manager);

// The add tool after its second pick: the two picks and their sorted 0-based range.
void AddStructure(IStructureToolView& view, double x1, double y1, double x2, double y2, int i1, int i2, int j1,
                  int j2);
// The delete and select tools at a click.
void DeleteStructureAt(IStructureToolView& view, double x, double y);
void SelectStructureAt(IStructureToolView& view, double x, double y);

// The point-discharge tools: add over the nodes of two picks (their stored coordinates)
// with the sorted 0-based range, delete and select at a click.
void AddPointDischarge(IStructureToolView& view, double x1, double y1, double x2, double y2, int i1, int i2, int j1,
                       int j2);
void DeletePointDischargeAt(IStructureToolView& view, double x, double y);
void SelectPointDischargeAt(IStructureToolView& view, double x, double y);

// The case files the tools write (case folder, project name, extension).
std::wstring CaseFilePath(const CFFOrva2d_eem& manager, const char* extension);

}
