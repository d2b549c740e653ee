#pragma once
// The cell-size dialog of the grid exports (template 379, "Export As DEM File") without
// its window: the current mesh's shortest and longest cell edge shown read-only, the cell
// size (0.1 to 1000) and the "Regular Mesh" check box.
namespace orva {
class DataExchange;
class IDialogControls;
}

class CWHStructuredMesh;

class CCellSizeModel {
public:
    static constexpr int kTemplateId = 379;
    static constexpr int kCellSize = 1579, kMinCellLength = 1580, kMaxCellLength = 1581, kRegularMesh = 1742;
    static constexpr double kSmallestCell = 0.1, kLargestCell = 1000.0;

    CCellSizeModel(double shortestEdge, double longestEdge) : m_minCellLength(shortestEdge), m_maxCellLength(longestEdge) {}

    void Exchange(orva::DataExchange& dx);
    // False keeps the dialog open (the framework's message shown).
    bool OnOK(orva::IDialogControls& controls);

    double m_minCellLength;
    double m_maxCellLength;
    double m_cellSize = 1.0;
    int m_regularMesh = 0;
};

// The shortest and longest edge (corner 1-2, 2-3, 3-4 and 4-1, straight in x and y) over
// the cells of the mesh's cell list; 1e20 and -1e20 without cells.
void MeshCellEdgeRange(const CWHStructuredMesh& mesh, double& shortest, double& longest);
