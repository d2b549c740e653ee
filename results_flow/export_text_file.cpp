#include "results_flow/export_text_file.h"

#include <algorithm>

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

void CExportTextFile::FormatInOrder(std::size_t count, const FormatItems& format)
{
    // Small jobs are not worth waking threads for.
    constexpr std::size_t kPieceItems = 512;
    if (!m_pool)
        m_pool = std::make_unique<orva::WorkerPool>(orva::WorkerPool::HelpersFor(3));
    const std::size_t pieces =
        std::min<std::size_t>(4 * static_cast<std::size_t>(m_pool->Threads()), count / kPieceItems);
    if (pieces <= 1) {
        format(0, count, m_text);
        Step();
        return;
    }
    m_pieces.resize(pieces);
    m_pool->Run(pieces, [&](std::size_t k) {
        std::string& text = m_pieces[k];
        text.clear();
        format(count * k / pieces, count * (k + 1) / pieces, text);
    });
    Flush();
    for (const std::string& text : m_pieces)
        m_file.Write(text);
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
