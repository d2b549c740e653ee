/*
 * Reading and writing of the block-structured boundary files. On the way in, a block's range is
 * checked, its rows are split into one vector per column, and those vectors are handed to a
 * string's field set in place of its old series. On the way out, text gathers in a buffer that is
 * passed on in pieces, and Commit has to come last. FamilyFileRead ties a mapped file to a single
 * refusal message.
 */
#include "boundary/boundary_series_blocks.h"

#include <utility>

#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"
#include "platform/number_format.h"
#include "platform/paths.h"

std::wstring CaseFamilyFilePath(const std::wstring& pathInCaseFolder, const wchar_t* extension)
{
    const std::string folder = orva::ParentFolder(orva::Narrow(pathInCaseFolder));
    const std::string base = g_pGlobalData ? orva::FileNamePart(orva::Narrow(g_pGlobalData->m_projectKey)) : std::string();
    return orva::Widen(orva::JoinPath(folder, base)) + extension;
}

bool BoundaryBlockRangeValid(int i1, int j1, int i2, int j2, int ni, int nj)
{
    // The products are formed in 64 bits so a large mesh cannot overflow. With ni = 3 and nj = 4
    // there are 12 nodes: j = 1 is node 0, j = -10 is node 11 and the last one accepted, and j =
    // -11 is refused.
    if (i1 == 0 && i2 == 0) {
        const long long nodes = static_cast<long long>(ni) * nj;
        auto nodeIndex = [&](int j) { return j <= 1 && 1LL - j < nodes; };
        return nodeIndex(j1) && nodeIndex(j2);
    }
    auto within = [](int v, int n) { return v >= 1 && v <= n; };
    return within(i1, ni) && within(i2, ni) && within(j1, nj) && within(j2, nj);
}

bool ReadSeriesRows(orva::TokenScanner& scan, int rows, int columns, std::vector<std::vector<double>>& columnValues)
{
    columnValues.clear();
    if (rows < 0 || columns < 1)
        return false;
    // Every number takes a character and a separator, the last one excepted.
    const std::size_t rest = scan.Text().size() - scan.Position();
    // For example, "1 2 3" has 5 characters and (5 + 1) / 2 = 3 numbers at most. The test comes
    // before the reserve, so a huge count in a damaged file cannot cause a huge allocation.
    if (static_cast<unsigned long long>(rows) * static_cast<unsigned>(columns) > (rest + 1) / 2)
        return false;
    columnValues.resize(static_cast<std::size_t>(columns));
    for (std::vector<double>& column : columnValues)
        column.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r)
        for (std::vector<double>& column : columnValues) {
            double v = 0.0;
            if (!scan.ReadDouble(v))
                return false;
            column.push_back(v);
        }
    return true;
}

void ReplaceStringSeries(CWHFieldSet& series, const std::vector<std::wstring>& names,
                         std::vector<std::vector<double>>& columnValues)
{
    const int held = series.GetScalarCount();
    for (int id = 0; id < held; ++id)
        series.RemoveScalarFieldById(id);
    // A series of one of the names under another id would otherwise be taken unresized.
    for (const std::wstring& name : names)
        series.RemoveScalarField(name);
    // The shorter of the two lists sets the end. When no field is given for a name, its column
    // stays with the caller.
    for (std::size_t c = 0; c < names.size() && c < columnValues.size(); ++c)
        if (CWHScalarField* field = series.AddScalarSeries(names[c], series.GetScalarCount(), 0))
            field->TakeValues(std::move(columnValues[c]));
}

void AppendOneBasedRange(std::string& out, const CWHBndNodeString& string)
{
    const int range[4] = {string.m_i1, string.m_j1, string.m_i2, string.m_j2};
    for (int k = 0; k < 4; ++k) {
        if (k)
            out += '\t';
        // Widened before the addition, so the largest int does not overflow. A node-list range
        // stored with -1 in both i comes out with the 0 that BoundaryBlockRangeValid looks for.
        orva::AppendInt(out, static_cast<long long>(range[k]) + 1);
    }
}

SeriesFileOut::SeriesFileOut(const std::wstring& path)
{
    m_writer.Open(orva::Narrow(path));
    // Row drains after a row has been appended, so the text can pass kChunk by one row; the extra
    // 4096 characters spare a reallocation for that.
    m_text.reserve(kChunk + 4096);
}

void SeriesFileOut::Drain()
{
    m_writer.Write(m_text);
    m_text.clear();
}

bool SeriesFileOut::Commit()
{
    if (!m_writer.IsOpen())
        return false;
    Drain();
    return m_writer.Commit();
}

FamilyFileRead::FamilyFileRead(std::wstring path, std::wstring invalid, std::function<void(const std::wstring&)> warn)
    : m_path(std::move(path)), m_invalid(std::move(invalid)), m_warn(std::move(warn))
{
}

FamilyFileRead::~FamilyFileRead()
{
    if (!m_refused && !m_file.ReadFault().empty())
        Invalid();
}

bool FamilyFileRead::Open()
{
    return m_file.Open(orva::Narrow(m_path));
}

void FamilyFileRead::Invalid()
{
    if (m_refused)
        return;
    // Set before the callback runs, so that neither a later call nor the destructor shows the
    // message again.
    m_refused = true;
    const std::wstring fault = m_file.ReadFault();
    m_warn(fault.empty() ? m_invalid : m_invalid + L"\n" + m_path + L"\n" + fault);
}
