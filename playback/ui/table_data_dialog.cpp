/*
 * Shows a mesh's table in a modal dialog whose grid asks CTableDataModel for each cell text when
 * it needs it. Create builds the window and its bindings and then runs OnInitDialog, which
 * attaches the mesh and fields to the model before the grid gets its table. Choosing another data
 * source switches the model first and then lets BuildGrid bring the grid's columns in line with
 * it. Export and copy also take their text from the model, not from the grid, so all three share
 * the model's current source. A row click writes the node to the global data and then tells the
 * view.
 */
#include "playback/ui/table_data_dialog.h"

#include <algorithm>

#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/settings.h>

#include "datastore/data_set.h"
#include "datastore/global_data.h"
#include "datastore/warehouse.h"
#include "platform/clipboard_codec.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/seams.h"
#include "shell/orva_gui_view.h"
#include "shell/probe_seams.h"
#include "shell/sheet_grid.h"

namespace {

constexpr int kTableDataTemplateId = 206, kExportButton = 3, kDataSources = 1369, kGridId = 1100;
// Column widths follow the header rows and the first rows only: measuring a million
// nodes would stall the opening.
constexpr int kMeasuredRows = 200;

// The grid's cells as the model makes them, on request: nothing is stored.
class CTableDataGridTable : public wxGridTableBase {
public:
    // Holds a reference, so a change of source in the dialog's model shows in the next GetValue
    // without a new table.
    explicit CTableDataGridTable(const CTableDataModel& model) : m_model(model) {}
    int GetNumberRows() override { return m_model.RowCount(); }
    int GetNumberCols() override { return m_model.ColumnCount(); }
    wxString GetValue(int row, int col) override { return wxString(m_model.CellText(row, col)); }
    void SetValue(int, int, const wxString&) override {}
    bool IsEmptyCell(int, int) override { return false; }

private:
    const CTableDataModel& m_model;
};

// Without a view the dialog falls back to the program-wide data, so a null owner is allowed in
// every method that reads settings or results.
CGlobalData& GlobalOf(CORVA_GUIView* view)
{
    return view ? view->Global() : *g_pGlobalData;
}

}

// A null planePosition gives plane 1. The value is copied, so the caller's integer need not
// outlive the constructor.
CDLGTableData::CDLGTableData(CWHDataSet* dataSet, CORVA_GUIView* owner, const int* planePosition)
    : m_dataSet(dataSet), m_owner(owner), m_planePosition(planePosition ? *planePosition : 1)
{
}

CDLGTableData::~CDLGTableData() = default;

bool CDLGTableData::Create()
{
    if (!CreateFromResource(m_owner, kTableDataTemplateId))
        return false;
    m_grid = new wxGrid(this, kGridId);
    AttachControl(kGridId, m_grid);
    m_sources = dynamic_cast<wxComboBox*>(FindWindow(kDataSources));
    // The list is one line high at the height the toolkit needs, and the grid starts
    // below it, so nothing covers the chosen set's name.
    if (m_sources) {
        const wxRect list = m_sources->GetRect();
        const int height = std::max(list.height, m_sources->GetBestSize().y);
        m_sources->SetSize(list.x, list.y, list.width, height);
        // The template's place for the grid is a container the grid fills.
        wxWindow* area = m_grid->GetParent() != this ? m_grid->GetParent() : m_grid;
        const wxRect table = area->GetRect();
        // The grid gives up at its top what the list needs, and its bottom edge stays put. With
        // the list at y 10 and 24 high and a gap of 4, top is 38; a table at y 30 and 200 high
        // becomes y 38 and 192 high. The height never goes below 1.
        const int top = list.y + height + FromDIP(4);
        if (table.y < top)
            area->SetSize(table.x, top, table.width, std::max(table.height - (top - table.y), 1));
    }
    Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnSelchangeDataSource(); }, kDataSources);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnExport(); }, kExportButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_OK); }, wxID_OK);
    // Skip passes the click on to wxGrid, which still has to move its cursor and selection;
    // without it the cells could not be selected for copying.
    const auto click = [this](wxGridEvent& event) {
        OnGridClick(event.GetRow());
        event.Skip();
    };
    m_grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, click);
    m_grid->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, click);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Copy(); }, kCmdEditCopy);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_grid->IsSelection()); }, kCmdEditCopy);
    wxAcceleratorEntry keys[] = {{wxACCEL_CTRL, 'C', kCmdEditCopy}};
    SetAcceleratorTable(wxAcceleratorTable(1, keys));
    // Runs last because it fills the list and the grid made above.
    OnInitDialog();
    return true;
}

void CDLGTableData::OnInitDialog()
{
    const CGlobalData& g = GlobalOf(m_owner);
    const TableDataSettings settings = TableDataSettings::Of(g, m_planePosition);
    const CWHStructuredMesh* mesh =
        m_dataSet ? CTableDataModel::TableMesh(*m_dataSet, g.m_projectKey, settings) : nullptr;
    CWHFieldSet* fields = m_dataSet ? m_dataSet->GetFieldSet(g.m_projectKey) : nullptr;
    m_model.SetSource(CTableDataModel::kInitialConditions);
    m_model.Attach(mesh, fields, settings);
    if (m_sources) {
        for (const std::wstring& name : CTableDataModel::SourceNames(settings.modelKind))
            m_sources->Append(name);
        // Selecting by code raises no combo box event, so the first BuildGrid comes from the end
        // of this method. The list index doubles as the source number, which OnSelchangeDataSource
        // relies on, so the names must stay in source order.
        m_sources->SetSelection(0);
    }

    m_table = new CTableDataGridTable(m_model);
    // The grid takes ownership of the table and reads its row and column counts here, so the model
    // has to be attached by now. The colours set below through row and column attributes are kept
    // by the table, so they too must follow this call.
    m_grid->SetTable(m_table, true, wxGrid::wxGridSelectCells);
    m_grid->EnableEditing(false);
    m_grid->SetColLabelSize(0);
    m_grid->SetRowLabelSize(0);
    m_grid->SetDefaultCellBackgroundColour(*wxWHITE);
    m_grid->SetDefaultCellOverflow(false);
    // The name and unit rows and the node-number column look and stay like headers.
    const wxColour header = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    for (int row : {0, 1}) {
        // Each SetRowAttr takes over one reference to its attribute, so every row gets an object
        // of its own.
        auto* attr = new wxGridCellAttr;
        attr->SetBackgroundColour(header);
        m_grid->SetRowAttr(row, attr);
    }
    auto* column = new wxGridCellAttr;
    column->SetBackgroundColour(header);
    m_grid->SetColAttr(0, column);
    m_grid->SetGridLineColour(wxColour(192, 192, 192));
    BuildGrid();
}

// The grid keeps its own column count, which does not follow the model when the source changes.
// The difference is sent as a table message: going from 6 to 4 columns deletes 2 at position 4,
// going from 6 to 9 appends 3. Right after SetTable the counts agree and no message is sent.
void CDLGTableData::BuildGrid()
{
    m_grid->BeginBatch();
    const int shown = m_grid->GetNumberCols(), wanted = m_model.ColumnCount();
    if (wanted < shown) {
        wxGridTableMessage message(m_table, wxGRIDTABLE_NOTIFY_COLS_DELETED, wanted, shown - wanted);
        m_grid->ProcessTableMessage(message);
    } else if (wanted > shown) {
        wxGridTableMessage message(m_table, wxGRIDTABLE_NOTIFY_COLS_APPENDED, wanted - shown);
        m_grid->ProcessTableMessage(message);
    }
    // Freezes the two header rows and the node-number column, but only if a row and a column
    // remain to scroll.
    if (m_grid->GetNumberRows() > 2 && m_grid->GetNumberCols() > 1)
        m_grid->FreezeTo(2, 1);
    SizeColumns();
    m_grid->EndBatch();
    m_grid->ForceRefresh();
}

void CDLGTableData::SizeColumns()
{
    wxClientDC dc(m_grid->GetGridWindow());
    dc.SetFont(m_grid->GetDefaultCellFont());
    // The 2 stands for the header rows, so at most 202 rows are measured. A wider text further
    // down is cut at the cell's edge, since overflow is turned off.
    const int rows = std::min(m_model.RowCount(), kMeasuredRows + 2);
    for (int column = 0; column < m_model.ColumnCount(); ++column) {
        int width = 20;
        for (int row = 0; row < rows; ++row) {
            const std::wstring text = m_model.CellText(row, column);
            if (!text.empty())
                width = std::max(width, dc.GetTextExtent(wxString(text)).GetWidth());
        }
        m_grid->SetColSize(column, width + 10);
    }
}

void CDLGTableData::OnSelchangeDataSource()
{
    if (!m_sources)
        return;
    const int source = m_sources->GetSelection();
    if (source < 0 || source == m_model.Source())
        return;
    if (!CTableDataModel::ResultsLoaded(source, GlobalOf(m_owner))) {
        orva::ShowMessage(CTableDataModel::MissingResultsMessage(source), CTableDataModel::kErrorCaption,
                          orva::MessageIcon::Warning);
        // The model still has its old source, so the list goes back to it and again agrees with
        // the table.
        m_sources->SetSelection(m_model.Source());
        return;
    }
    m_model.SetSource(source);
    BuildGrid();
}

void CDLGTableData::OnGridClick(int row)
{
    const int node = CTableDataModel::NodeOfRow(row);
    if (node <= 0 || row >= m_model.RowCount())
        return;
    // OnTableRowClicked is given no node, so the node is stored before the call.
    GlobalOf(m_owner).m_probeNode = node;
    if (m_owner)
        m_owner->OnTableRowClicked();
}

void CDLGTableData::OnExport()
{
    orva::FileChooserRequest request;
    request.save = true;
    request.caption = L"Export Data to a File";
    request.defaultExtension = L"txt";
    request.initialName = L"*.txt";
    request.filter = L"All Files (*.txt)|*.txt||";
    request.overwritePrompt = true;
    std::wstring path;
    if (!orva::ChooseOneFile(request, path))
        return;
    m_exportPath = orva::Narrow(path);
    bool written = false;
    {
        orva::WaitCursorScope wait;
        written = ExportTable(m_exportPath);
    }
    if (written)
        orva::ShowStatus(orva::WrittenFilesText({path}, L"table", L"tables"));
}

bool CDLGTableData::ExportTable(const std::string& path)
{
    return m_model.Export(orva::Widen(path));
}

// Copies the first selected block only, or the cursor's cell when no block is selected. A block
// from row 2, column 1 to row 4, column 3 gives 3 by 3 cells. A cursor at -1 means there is no
// current cell, and nothing is copied.
void CDLGTableData::Copy()
{
    const wxGridCellCoordsArray tops = m_grid->GetSelectionBlockTopLeft();
    const wxGridCellCoordsArray bottoms = m_grid->GetSelectionBlockBottomRight();
    int top = m_grid->GetGridCursorRow(), left = m_grid->GetGridCursorCol(), bottom = top, right = left;
    if (!tops.empty() && !bottoms.empty()) {
        top = tops[0].GetRow(), left = tops[0].GetCol();
        bottom = bottoms[0].GetRow(), right = bottoms[0].GetCol();
    }
    if (top < 0 || left < 0)
        return;
    // Declared outside the lambda because the returned string_view points into it; a local string
    // would be gone before the encoder reads it.
    std::string cell;
    const std::string text = orva::EncodeClipboardCells(bottom - top + 1, right - left + 1, [&](int r, int c) {
        cell = orva::Narrow(m_model.CellText(top + r, left + c));
        return std::string_view(cell);
    });
    orva::ClipboardSeam().SetText(text);
}

void InstallTableDataDialog()
{
    // The requested data source is ignored: the dialog opens on the initial conditions.
    ProbeSeams().runTabularData = [](CORVA_GUIView& view, int /*dataSource*/, int planePosition) {
        CWHDataSet* set = view.m_wareHouse ? view.m_wareHouse->GetDataSet(0) : nullptr;
        CDLGTableData dialog(set, &view, &planePosition);
        if (dialog.Create())
            dialog.ShowModal();
    };
}
