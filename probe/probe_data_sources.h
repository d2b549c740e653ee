#pragma once
// The Probe dialog's data sources as data: the list entries of each model kind, the flag
// that makes a source available with its refusal, and the fifteen label/value rows of the
// value grid, each value read from a field of the case's field set.
#include <array>
#include <string>
#include <vector>

class CGlobalData;
class CWHFieldSet;
class CWHStructuredMesh;

namespace probe {

constexpr int kGridRows = 15;

// How a grid row gets its value.
enum class RowValue { Empty, NodeX, NodeY, Field, Bed, Depth };

struct GridRow {
    std::wstring label;
    RowValue value = RowValue::Empty;
    std::wstring field;  // for RowValue::Field
};

using GridRows = std::array<GridRow, kGridRows>;

// The rows of data source `source` (0 to 8); `changed` for the texts a change of the
// source writes (source 7 has two sets of labels); `planePosition` is the 1-based IJ plane
// of the 3D kind. False for a source without rows.
bool RowsOf(int source, const CGlobalData& g, bool changed, int planePosition, GridRows& rows);

// The texts of the "Data Sources" list for the model kind; the 3D kind lists its
// sediment entry only when the dialog opens on it.
std::vector<std::wstring> DataSourceEntries(int modelKind, int initialSource);

// Whether the results of `source` are loaded; the refusal's text and caption otherwise.
bool SourceAvailable(int source, const CGlobalData& g);
void RefusalOf(int source, std::wstring& text, std::wstring& caption);

// The value texts ("%g") of the rows at 0-based node `node`. A field missing from the
// field set shows an empty value; depth is never negative.
std::array<std::wstring, kGridRows> RowValues(const GridRows& rows, CWHFieldSet* fields,
                                              const CWHStructuredMesh& mesh, int node);

// The node number after a spin step: position + delta kept inside 1..count (the spin's
// own range), then made linear with the other spin's position.
int SpinINodeNumber(int positionI, int delta, int positionJ, int nI);
int SpinJNodeNumber(int positionJ, int delta, int positionI, int nI, int nJ);

}
