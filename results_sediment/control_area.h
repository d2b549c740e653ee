#pragma once
// The area a node of a structured mesh stands for in the deposition and erosion volumes:
// an active node the quadrilateral of the centroids of its four cells, a node on the rim
// the part of its cells inside the mesh, a non-active node inside the mesh a quarter of
// the cells its neighbours leave open. An active node on the rim (its outer neighbours do
// not exist) is taken as a non-active one there.
class CWHMeshNode;

double ControlArea(const CWHMeshNode* nodes, int ni, int nj, int i, int j, int inactiveCode);
