// The internal bank lines of a case (".bank_line"): the nodes of bank line 1 and 2 as
// 0-based I and J pairs, kept in the field "Internal Bank Line".
#include <string>

#include "datastore/case_data.h"
#include "datastore/case_side_support.h"
#include "datastore/file_scan.h"
#include "datastore/warehouse.h"
#include "platform/number_format.h"
#include "platform/text_reader.h"
#include "datastore/display_names.h"

namespace {

const std::wstring kBankLine = display_name::kInternalBankLine;
constexpr int kBankLineId = 63;

// Finds the field or adds it with one value per mesh node. Reading and writing both come through
// here, so a write can create the field too. The field set is used unchecked; callers test it
// first.
CWHScalarField* BankLineField(CFFOrva2d_eem& manager)
{
    if (CWHScalarField* field = manager.m_fieldSet->GetScalarField(kBankLine))
        return field;
    return manager.m_fieldSet->AddScalarField(kBankLine, kBankLineId, manager.m_ni, manager.m_nj, 1);
}

}

void CFFOrva2d_eem::ReadInternalBankLine()
{
    if (!m_fieldSet || !m_mesh)
        return;
    std::string text;
    // Returns before the field is looked up, so a case without this file neither gains the field
    // nor loses marks it already holds.
    if (!orva::ReadWholeFile(orva::Narrow(CaseSideFilePath(*this, L".bank_line")), text))
        return;
    CWHScalarField* field = BankLineField(*this);
    if (!field)
        return;
    field->EmptyDataRange();
    field->EmptyDisplayRange();
    // Clears old marks, so that nodes no longer listed in the file do not stay on a bank line.
    for (int n : ActiveNodeIndices(*m_mesh, m_ni, m_nj))
        field->SetValue(n, 0.0);

    // Pairs outside the mesh are skipped; reading stops at the first value that does not
    // parse, keeping what was read before it.
    orva::TokenScanner scan(text);
    int counts[2] = {0, 0};
    if (file_scan::Int(scan, counts[0]) && file_scan::Int(scan, counts[1])) {
        for (int line = 0; line < 2; ++line) {
            bool ok = true;
            for (int k = 0; k < counts[line] && ok; ++k) {
                int i = 0, j = 0;
                ok = file_scan::Int(scan, i) && file_scan::Int(scan, j);
                // A skipped pair still uses up one of its line's count. A node listed under both
                // lines ends up as 2.
                if (ok && i >= 0 && i < m_ni && j >= 0 && j < m_nj)
                    field->SetValue(i + j * m_ni, line + 1.0);
            }
            if (!ok)
                break;
        }
    }
    field->SetDisplayRange(field->m_dataMin, field->m_dataMax);
}

bool CFFOrva2d_eem::WriteInternalBankLine()
{
    return WriteInternalBankLine(CaseSideFilePath(*this, L".bank_line"));
}

bool CFFOrva2d_eem::WriteInternalBankLine(const std::wstring& path)
{
    // True here means that there was nothing to write, not that a file exists.
    if (!m_fieldSet || !m_mesh)
        return true;
    CWHScalarField* field = BankLineField(*this);
    if (!field)
        return true;
    const std::vector<int> active = ActiveNodeIndices(*m_mesh, m_ni, m_nj);
    int counts[2] = {0, 0};
    for (int n : active) {
        // Exact comparison fits, since the reader stores exactly 1.0 and 2.0; nodes with other
        // values are left out.
        const double v = field->GetValue(n);
        if (v == 1.0)
            ++counts[0];
        else if (v == 2.0)
            ++counts[1];
    }
    std::string out;
    orva::AppendInt(out, counts[0]);
    out += '\t';
    orva::AppendInt(out, counts[1]);
    out += "\r\n";
    for (double line : {1.0, 2.0})
        for (int n : active)
            if (field->GetValue(n) == line) {
                // Undoes i + j * m_ni: node 43 with m_ni = 10 gives 3 and 4.
                orva::AppendInt(out, n % m_ni);
                out += '\t';
                orva::AppendInt(out, n / m_ni);
                out += "\r\n";
            }
    return WriteSideFile(path, out);
}
