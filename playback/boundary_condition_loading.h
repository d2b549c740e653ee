#pragma once
// What a case's boundary conditions bring into the scene: the side files read after the
// node-string file, and the drawing copies of the node strings of data set 0 in the order
// the plane holds them (boundaries, one-line dikes, point discharges, 3D sub-domain windows).
#include <string>
#include <vector>

class CFFOrva2d_eem;
class CWHBndNodeString;
class CWHDataSet;

struct DrawableNodeString {
    int kind = 0;
    int i1 = 0, j1 = 0, i2 = 0, j2 = 0;
    int flowType = 0;
    // Sub-domain windows carry no flow type.
    bool hasFlowType = true;
    // Explicit node lists only: the node ids the plane draws the string through.
    std::vector<int> nodeIds;
};

// The structure, constituent, point-discharge and sub-domain files of the case folder,
// each named by the project name and its extension. A missing file is its reader's affair.
void ReadCaseBoundaryFiles(CFFOrva2d_eem& manager, const std::wstring& folder, const std::wstring& projectName);

// An explicit node list's drawn ids: the first node of each edge but the last, the second
// node of the edge before the last, then both nodes of the last edge (the arrow). Empty
// for a string given by its index range or a list of fewer than two edges.
std::vector<int> ExplicitListNodeIds(const CWHBndNodeString& string);

// Every string of the four sets that exist, set by set and each in list order.
std::vector<DrawableNodeString> CollectDrawableNodeStrings(CWHDataSet& dataSet);
