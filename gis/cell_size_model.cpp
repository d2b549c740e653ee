/*
 * Carries the cell-size dialog's values through a data exchange and measures the edge lengths of a
 * mesh's cells, the kind of range the dialog's constructor takes.
 */
#include "gis/cell_size_model.h"

#include <cmath>

#include "datastore/structured_mesh.h"
#include "platform/data_exchange.h"

void CCellSizeModel::Exchange(orva::DataExchange& dx)
{
    dx.ShownDouble(kMinCellLength, m_minCellLength);
    dx.ShownDouble(kMaxCellLength, m_maxCellLength);
    dx.Double(kCellSize, m_cellSize, kSmallestCell, kLargestCell);
    dx.Check(kRegularMesh, m_regularMesh);
}

bool CCellSizeModel::OnOK(orva::IDialogControls& controls)
{
    return orva::FetchControls(*this, controls);
}

void MeshCellEdgeRange(const CWHStructuredMesh& mesh, double& shortest, double& longest)
{
    // The range starts inverted, so the first edge measured replaces both ends; this is why the
    // two tests below are independent.
    shortest = 1e20;
    longest = -1e20;
    const int nodeCount = mesh.GetNodeCount();
    const CWHMeshNode* nodes = mesh.GetNodes();
    const int cells = mesh.GetElementCount();
    const CWHMeshElement* elements = mesh.GetElements();
    for (int e = 0; e < cells; ++e) {
        const CWHMeshElement& cell = elements[e];
        if (cell.m_nodeCount != 4)
            continue;
        // All four node numbers are checked before one is used as an index, so a cell with a bad
        // number is left out whole.
        bool valid = true;
        for (int k = 0; k < 4; ++k)
            valid = valid && cell.m_nodes[k] >= 0 && cell.m_nodes[k] < nodeCount;
        if (!valid)
            continue;
        for (int k = 0; k < 4; ++k) {
            // The remainder closes the outline: for k = 3 the edge runs from the last corner back
            // to the first.
            const double length = PlanarDistance(nodes[cell.m_nodes[k]], nodes[cell.m_nodes[(k + 1) % 4]]);
            if (length < shortest)
                shortest = length;
            if (length > longest)
                longest = length;
        }
    }
}
