/*
 * Holds one boundary series in two forms, numbers in m_rows and text in m_cells, and moves it
 * between these and the files. New and ReadSeriesFile fill the number series, dropping the old
 * rows first because row ids start at 0 again, and FillGrid then rebuilds the table from them.
 * Typed cells go the other way only in SaveTo, which takes them into the series, checks them and
 * writes the file. The class count follows the record, and a file with a different count is
 * refused.
 */
#include "parameters/sediment_bc_file_page.h"

#include <algorithm>
#include <cmath>

#include "parameters/parameter_record.h"
#include "parameters/parameter_text.h"
#include "parameters/sediment_boundary_file.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/seams.h"
#include "platform/text_reader.h"

namespace {

constexpr const wchar_t* kCaption = L"ORVA_GUI-Error";
// Leaves room for rounded fractions: three cells of 0.333333 add up to 0.999999 and pass, while a
// sum off by 0.001 or more is refused.
constexpr double kSumTolerance = 0.001;

void Warn(const std::wstring& text)
{
    orva::ShowMessage(text, kCaption, orva::MessageIcon::Warning);
}

// Row 0 gives "Class-1". The name is a label only; rows are looked up by their id, which is the
// row index.
std::wstring RowName(int row)
{
    return L"Class-" + std::to_wstring(row + 1);
}

// A cell written as typed when the file's reader takes it whole as a number, else as the
// number it reads as, so that a saved file always reads back (whatever the locale).
std::string CellForFile(const CCellTable& cells, int row, int column)
{
    const std::string_view trimmed = orva::Trim(cells.Text(row, column));
    if (double value = 0; !trimmed.empty() && orva::ParseDouble(trimmed, value))
        return std::string(trimmed);
    return orva::FormatDefault(cells.Number(row, column));
}

}

CDLGSedBCFileModel::CDLGSedBCFileModel(CFFOrva2d_parameters* record) : m_record(record)
{
    m_rows.Setup(L"Sediment Boundary", 0, 0, 0, 0);
}

int CDLGSedBCFileModel::RecordClassCount() const
{
    if (!m_record)
        return 0;
    // A negative count counts as one class.
    return m_record->m_sizeClassCount < 0 ? 1 : m_record->m_sizeClassCount;
}

int CDLGSedBCFileModel::CoastalSwitch() const
{
    return m_record ? m_record->m_coastSedimentTransport : 0;
}

void CDLGSedBCFileModel::Exchange(orva::DataExchange& dx)
{
    dx.Int(kDataSets, m_dataSets, 0, kMaxDataSets);
    dx.Int(kClasses, m_classes, 0, SedimentBoundarySeries::kMaxClasses);
}

// The flag is read before it is set, so only the first call sees it false; later calls take the
// shorter text for the suspended kind.
void CDLGSedBCFileModel::Init(orva::IDialogControls& controls)
{
    const bool reset = m_initialised;
    m_initialised = true;
    if (!m_record) {
        FillGrid();
        return;
    }
    m_classes = RecordClassCount();
    m_dataSetsEnabled = m_classes != 0;
    // Outside the coastal sheet a missing class count always warns; on the coastal sheet it warns
    // only when coastal sediment transport is switched on.
    if (m_classes == 0) {
        if (!Coastal())
            Warn(L"Please define size classes first !");
        else if (CoastalSwitch() != 0)
            Warn(L"Please define size classes first!");
    }
    FillGrid();
    // The order must match FileKind, since Lists passes m_fileKind as the selection and OnControl
    // takes the control's state back as the kind.
    m_kindTexts = {reset ? L"Suspended Sediment Boundary Condition File (.sbc)"
                         : L"Suspended Sediment/Concentration Boundary Condition File (.sbc/.cbc)",
                   L"BedLoad Boundary Condition File (.bbc)"};
    // The base class must be named here: a plain Load would pick this class's own one, which reads
    // the case's file.
    IParameterPageModel::Load(controls);
}

void CDLGSedBCFileModel::RemoveRows()
{
    // The set holds nothing but the rows; removing them one by one re-indexes it each time.
    m_rows.Clear();
}

// Rebuilds the whole table from m_rows, so cells typed since the last SaveTo are not carried over.
void CDLGSedBCFileModel::FillGrid()
{
    const int n = std::max(m_classes, 0);
    const int rows = m_dataSets > kMinimumRows ? m_dataSets + kHeaderRows : kMinimumRows;
    m_cells.SetSize(0, 0);
    // The three extra columns are row number, time and total. With 4 classes the table has 7
    // columns, and series value k stands in column k + 1.
    if (!m_cells.SetSize(rows, n + 3)) {
        Warn(L"Not enough memory for the table.");
        return;
    }
    m_cells.SetFixed(kHeaderRows, 1);
    const bool bedLoad = m_fileKind == kBedLoad;
    m_cells.SetText(0, 0, " No. ");
    m_cells.SetText(0, 1, "   Time   ");
    m_cells.SetText(1, 1, "s");
    m_cells.SetText(0, 2, bedLoad ? "Transport Rate" : "Concentration");
    m_cells.SetText(1, 2, bedLoad ? "kg/m/s" : CoastalSwitch() == 1 ? "      " : "kg/m^3");
    const bool haveDiameters = m_record && !m_record->m_sizeClassDiameters.empty();
    for (int c = 3; c <= n + 2; ++c) {
        const auto k = static_cast<std::size_t>(c - 3);
        m_cells.SetText(0, c, "Size Class-" + std::to_string(c - 2));
        // A class beyond the end of the diameter list shows 0; with no list at all the brackets
        // stay empty.
        const double diameter =
            haveDiameters && k < m_record->m_sizeClassDiameters.size() ? m_record->m_sizeClassDiameters[k] : 0.0;
        m_cells.SetText(1, c, haveDiameters ? '(' + orva::FormatDefault(diameter) + ')' : "( )");
    }
    // Numbering starts below the two header rows, so table row 2 is labelled 1.
    for (int r = kHeaderRows; r < rows; ++r)
        m_cells.SetText(r, 0, orva::FormatInt(r - 1));
    for (int i = 0; i < m_dataSets && i + kHeaderRows < rows; ++i) {
        const CWHScalarField* series = m_rows.GetScalarFieldById(i);
        // Data sets without a series, as after a change of file kind, keep blank cells.
        if (!series)
            continue;
        for (int k = 0; k < n + 2; ++k)
            m_cells.SetText(i + kHeaderRows, k + 1, orva::FormatDefault(series->GetValue(k)));
    }
}

// A value other than kBedLoad counts as suspended. The rows are dropped because they belong to the
// previous kind, but the data set count stays.
void CDLGSedBCFileModel::ChangeFileKind(int kind)
{
    m_fileKind = kind == kBedLoad ? kBedLoad : kSuspended;
    RemoveRows();
    FillGrid();
}

void CDLGSedBCFileModel::New(orva::IDialogControls& controls)
{
    // Fetching comes first so that the data set count in the controls decides how many rows are
    // made; if it fails, the old rows remain.
    if (!Fetch(controls))
        return;
    if (m_classes == 0 && CoastalSwitch() == 0)
        Warn(L"Please define size classes first !");
    // The record's count replaces one that is zero or out of date. With the coastal switch at 1, a
    // record without classes still gets one fraction column.
    if (m_classes == 0 || m_classes != RecordClassCount()) {
        m_classes = RecordClassCount();
        if (CoastalSwitch() == 1)
            m_classes = std::max(m_classes, 1);
        IParameterPageModel::Load(controls);
    }
    RemoveRows();
    const int width = m_classes + 2;
    for (int i = 0; i < m_dataSets; ++i) {
        CWHScalarField* series = m_rows.AddScalarSeries(RowName(i), i, width);
        // Starting values that pass the check in SaveTo: times 0, 10, 20 and so on, a total of 1,
        // and equal fractions, such as 0.25 each for 4 classes. With no classes the width is 2, so
        // the inner loop does not run and nothing is divided by zero.
        series->SetValue(0, 10.0 * i);
        series->SetValue(1, 1.0);
        for (int k = 2; k < width; ++k)
            series->SetValue(k, 1.0 / m_classes);
    }
    FillGrid();
}

std::string CDLGSedBCFileModel::CaseFilePath() const
{
    if (!m_record)
        return {};
    return m_record->FilePath(m_fileKind == kBedLoad ? ".bbc" : ".sbc");
}

// Checks the whole file before touching the page, so the old rows survive a refusal.
bool CDLGSedBCFileModel::ReadSeriesFile(const std::string& path)
{
    std::string text;
    // A file that cannot be read is no error here: it returns true without a message, and the
    // callers show the rows they already have.
    if (!orva::ReadWholeFile(path, text))
        return true;
    const std::wstring invalid =
        L"The file " + orva::Widen(path) + L" is not a valid sediment boundary condition file.";
    int classes = 0, rows = 0;
    // The counts are read ahead of the full parse so that a wrong class count gets its own
    // message, and so that the row count is at hand when there are too many rows.
    if (!ReadSedimentBoundaryCounts(text, classes, rows)) {
        orva::ShowMessage(invalid, kCaption, orva::MessageIcon::Error);
        return false;
    }
    if (classes == 0) {
        Warn(L"Please define size classes first !");
        return false;
    }
    if (classes != RecordClassCount()) {
        Warn(L"Number of size classes is not compatiable !");
        return false;
    }
    SedimentBoundarySeries series;
    switch (ParseSedimentBoundaryText(text, series)) {
    case SedimentBoundaryReadResult::Ok:
        break;
    case SedimentBoundaryReadResult::TooManyRows:
        parameter_io::ReportCountOutOfRange(path, L"data sets", rows, 0, kMaxDataSets);
        return false;
    default:
        orva::ShowMessage(invalid, kCaption, orva::MessageIcon::Error);
        return false;
    }
    RemoveRows();
    m_classes = series.classCount;
    m_dataSets = series.rowCount;
    const int width = series.Width();
    for (int i = 0; i < series.rowCount; ++i) {
        CWHScalarField* row = m_rows.AddScalarSeries(RowName(i), i, width);
        // The values lie row after row in one array: with a width of 5, row 2 starts at value 10.
        row->SetValues(series.values.data() + static_cast<std::ptrdiff_t>(i) * width, width);
    }
    return true;
}

void CDLGSedBCFileModel::Load(orva::IDialogControls& controls)
{
    if (m_fileKind == kSuspended || m_fileKind == kBedLoad)
        ReadSeriesFile(CaseFilePath());
    FillGrid();
    IParameterPageModel::Load(controls);
}

void CDLGSedBCFileModel::Import(orva::IDialogControls& controls)
{
    orva::FileChooserRequest request;
    request.save = false;
    request.overwritePrompt = false;
    if (m_record)
        request.initialFolder = m_record->m_caseFolder;
    if (m_fileKind == kBedLoad) {
        request.defaultExtension = L"bbc";
        request.filter = L"Bedload Sediment Boundary Condition Files (*.bbc)|*.bbc||";
        request.caption = L"Open a BBC file";
    } else {
        request.defaultExtension = L"sbc";
        request.filter = L"Sediment Boundary Condition Files |*.sbc; *.cbc|Suspended Sediment Condition Files "
                         L"(*.sbc)|*.sbc|Concentration Boundary Condition Files (*.cbc)|*.cbc||";
        request.caption = L"Open a SBC/CBC file";
    }
    std::vector<std::wstring> paths;
    // Only a refused file returns early and leaves the table alone. A cancelled chooser goes on
    // and rebuilds the table from the current series.
    if (orva::FileChooserSeam().Choose(request, paths) && !paths.empty() &&
        !ReadSeriesFile(orva::Narrow(paths.front())))
        return;
    FillGrid();
    IParameterPageModel::Load(controls);
}

bool CDLGSedBCFileModel::Save(orva::IDialogControls& controls)
{
    orva::FileChooserRequest request;
    request.save = true;
    request.overwritePrompt = true;
    if (m_record)
        request.initialFolder = m_record->m_caseFolder;
    // The kind is tested before the coastal switch, so bed load is saved as ".bbc" whatever the
    // switch says.
    if (m_fileKind == kBedLoad) {
        request.defaultExtension = L"bbc";
        request.initialName = L"*.bbc";
        request.filter = L"Bedload Sediment Boundary Condition Files (*.bbc)|*.bbc||";
        request.caption = L"Save As BBC File";
    } else if (CoastalSwitch() == 1) {
        request.defaultExtension = L"cbc";
        request.initialName = L"*.cbc";
        request.filter = L"Sediment Concentration Boundary Condition Files (*.cbc)|*.cbc||";
        request.caption = L"Save As SBC File";
    } else {
        request.defaultExtension = L"sbc";
        request.initialName = L"*.sbc";
        request.filter = L"Suspended Sediment Boundary Condition Files (*.sbc)|*.sbc||";
        request.caption = L"Save As SBC File";
    }
    std::vector<std::wstring> paths;
    if (!orva::FileChooserSeam().Choose(request, paths) || paths.empty())
        return false;
    return SaveTo(orva::Narrow(paths.front()), controls);
}

bool CDLGSedBCFileModel::SaveTo(const std::string& path, orva::IDialogControls& controls)
{
    if (!Fetch(controls))
        return false;
    const int n = std::max(m_classes, 0);
    const int width = n + 2;
    // Fetch may have brought in a larger data set count than the table was built for; the limit
    // keeps the loop within the rows that exist.
    const int rows = std::min(m_dataSets, m_cells.Rows() - kHeaderRows);
    // Collected over all rows instead of returning at the first bad one, so each failing row gets
    // its message in one pass.
    bool allValid = true;
    for (int i = 0; i < rows; ++i) {
        // A row typed beyond the rows made is checked and kept like the others.
        CWHScalarField* series = m_rows.GetScalarFieldById(i);
        if (!series)
            series = m_rows.AddScalarSeries(RowName(i), i, width);
        double sum = 0;
        for (int k = 0; k < width; ++k) {
            const double value = m_cells.Number(i + kHeaderRows, k + 1);
            // Stored before the check, so a refused row keeps its typed numbers when the table is
            // rebuilt.
            series->SetValue(k, value);
            // Values 0 and 1 are time and total; the fractions start at 2. Cells of 0.5, 0.3 and
            // 0.2 pass, while 0.5, 0.3 and 0.1 give 0.9 and are refused. With no classes the sum
            // is 0, which fails too.
            if (k >= 2)
                sum += value;
        }
        if (std::fabs(sum - 1.0) >= kSumTolerance) {
            Warn(L"The sum of the fractions of " + std::to_wstring(i + 1) + L" should be 1.");
            allValid = false;
        }
    }
    // The check comes first, so an existing file is never touched by a failing table.
    if (!allValid)
        return false;
    // Lives outside the lambda because the view returned points into it; a string local to the
    // lambda would be gone before the writer reads it. Each view holds only until the next call.
    std::string cell;
    std::string reason;
    const bool written = WriteSedimentBoundaryFile(
        path, n, rows,
        [&](int row, int k) -> std::string_view {
            cell = CellForFile(m_cells, row + kHeaderRows, k + 1);
            return cell;
        },
        &reason);
    if (!written)
        orva::ShowMessage(orva::WriteFailureText(L"The file could not be written.", orva::Widen(path), reason), kCaption,
                          orva::MessageIcon::Error);
    return written;
}

bool CDLGSedBCFileModel::OnControl(int id, orva::IDialogControls& controls)
{
    switch (id) {
    case kFileKind:
        // The kind is taken over as soon as the list changes, since FillGrid, CaseFilePath and the
        // choosers depend on it.
        ChangeFileKind(controls.GetState(kFileKind));
        return false;
    case kNew:
        New(controls);
        return false;
    case kLoad:
        Load(controls);
        return false;
    case kImport:
        Import(controls);
        return false;
    case kSave:
        Save(controls);
        return false;
    default:
        return false;
    }
}
