#pragma once
// The "Tabular Data" table without a window: one row per mesh node (after a name row and
// a unit row), one column per quantity of a data source, cell texts made on request (the
// grid is virtual and stores none) and the text export of the same table.
#include <array>
#include <string>
#include <vector>

class CGlobalData;
class CWHDataSet;
class CWHFieldSet;
class CWHScalarField;
class CWHStructuredMesh;

struct TableDataSettings {
    int modelKind = 0;
    int bedLayerCount = 0;           // L
    int sizeClassCount = 0;          // N
    int chemicalBedLayerCount = 0;   // C
    std::array<double, 4> georef{0.0, 0.0, 1.0, 0.0};  // origin x, origin y, two rotation terms
    bool coastMaximaHasWaves = false;
    bool coastMaximaHasBedChanges = false;
    int planePosition = 1;           // the 3D kind's IJ plane, 1-based

    // The counts, georeferencing and coast-maximum flags of the program's state.
    static TableDataSettings Of(const CGlobalData& global, int planePosition);
};

class CTableDataModel {
public:
    enum Source : int {
        kInitialConditions, kFlowResults, kSedimentResults, kWaterQualityResults, kChemicalResults, kWaveResults,
        kCoastSedimentResults, kCoastMaxResults
    };
    static constexpr const wchar_t* kErrorCaption = L"ORVA_GUI-Table Error";

    // The combo box texts the model kind offers, in order (index = source).
    static std::vector<std::wstring> SourceNames(int modelKind);
    // The message shown when `source` needs results that are not loaded; empty for the two
    // sources that need none.
    static std::wstring MissingResultsMessage(int source);
    // Whether the results `source` shows are loaded (always for the two that need none).
    static bool ResultsLoaded(int source, const CGlobalData& global);
    // The table's mesh in `set`: the project mesh, or for the 3D kind the IJ slice mesh of
    // the settings' plane; null when the set holds none.
    static const CWHStructuredMesh* TableMesh(CWHDataSet& set, const std::wstring& projectKey,
                                              const TableDataSettings& settings);

    // The mesh and its field set are not owned and must outlive the model's use of them.
    void Attach(const CWHStructuredMesh* mesh, CWHFieldSet* fields, const TableDataSettings& settings);
    // Makes `source` current and looks each column's field up once.
    void SetSource(int source);
    int Source() const { return m_source; }

    int RowCount() const;
    // The grid's columns (the export may carry one more, below).
    int ColumnCount() const { return m_gridColumns; }
    // Row 0 the names, row 1 the units, row r >= 2 node r - 2; column 0 the node number.
    std::wstring CellText(int row, int column) const;
    // The 1-based node of a grid row, or 0 for a header row.
    static int NodeOfRow(int row) { return row >= 2 ? row - 1 : 0; }

    // Writes the table's export: "Imax = " line, the labels, one line per node. Atomic:
    // false, after telling the user, when the file could not be written (an existing one
    // is kept).
    bool Export(const std::wstring& path) const;

private:
    enum class Value { Empty, Zero, NodeZ, Field, FieldOrNodeZ };
    struct Column {
        std::wstring name, unit, label;
        Value value = Value::Empty;
        std::wstring field;
        int component = -1;               // a vector field's component, or -1 for a scalar field
        std::wstring exportField;         // the export's own field, when it differs
        bool exported = true;
        const CWHScalarField* resolved = nullptr;
        const CWHScalarField* exportResolved = nullptr;
    };
    void BuildColumns();
    void Add(std::wstring name, std::wstring unit, std::wstring label, std::wstring field, int component = -1);
    void AddBlank();
    // The column that follows exists in the export only.
    void EndOfGrid() { m_gridColumns = static_cast<int>(m_columns.size()); }
    void Add3DFlowColumns();
    // A field of the 3D kind's IJ plane: `stem` + "_IJ_" + the 0-based plane.
    std::wstring Slice(const wchar_t* stem) const;
    const CWHScalarField* Resolve(const std::wstring& field, int component) const;
    double ColumnValue(const Column& column, int node, bool forExport) const;
    void Coordinates(int node, bool georeferenced, double& x, double& y) const;
    bool GridGeoreferenced() const { return m_source <= kChemicalResults; }
    bool ExportGeoreferenced() const { return m_source != kCoastMaxResults; }
    bool ExportEndsWithTab() const;
    // The export's lines of nodes [first, end) of `columns`, appended to `text`.
    void AppendNodeLines(std::string& text, int first, int end, const std::vector<const Column*>& columns) const;

    const CWHStructuredMesh* m_mesh = nullptr;
    CWHFieldSet* m_fields = nullptr;
    TableDataSettings m_settings;
    int m_source = 0;
    std::vector<Column> m_columns;
    int m_gridColumns = 0;
};
