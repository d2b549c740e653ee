#pragma once
// The grid export written the slow way, word for word as the method reads: every interval
// found by a scan of all of them, and the general method's two search windows scanned
// cell by cell. The indexed export must give the same bytes.
#include <string>

class CWHStructuredMesh;

// `depths` null: no dry rule.
std::string LiteralGeneralGrid(const CWHStructuredMesh& mesh, double cellSize, const double* values,
                               const double* depths, double dryDepth);
std::string LiteralRegularGrid(const CWHStructuredMesh& mesh, double cellSize, const double* values,
                               bool waterDepth);
