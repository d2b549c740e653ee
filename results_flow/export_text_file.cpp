#include "results_flow/export_text_file.h"

#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"

bool CExportTextFile::Open(const std::wstring& path)
{
    m_path = path;
    m_text.clear();
    if (m_file.Open(orva::Narrow(path)))
        return true;
    Tell();
    return false;
}

void CExportTextFile::Flush()
{
    m_file.Write(m_text);
    m_text.clear();
}

bool CExportTextFile::Commit()
{
    Flush();
    if (m_file.Commit())
        return true;
    Tell();
    return false;
}

void CExportTextFile::Tell()
{
    orva::ShowMessage(L"Fail to write " + orva::Widen(orva::FileNamePart(orva::Narrow(m_path))) + L" file !",
                      L"ORVA_GUI-File Error", orva::MessageIcon::Warning);
}
