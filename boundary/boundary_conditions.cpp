// The case data manager's ".nsg" reader and writer and the search for series files that
// are not where their names say.
#include <set>
#include <string>
#include <vector>

#include "boundary/boundary_condition_file.h"
#include "boundary/boundary_files.h"
#include "boundary/node_string_sets.h"
#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "parameters/rain_series_file.h"
#include "platform/atomic_file.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/text_reader.h"

namespace {

// A string whose end nodes are no longer boundary nodes moves to the nearest parallel
// line, searched towards the nearer mesh edge, whose two end nodes are. True when moved.
bool Relocate(const CWHStructuredMesh& mesh, int ni, int nj, boundary::BoundaryRecord& r)
{
    if (mesh.IsBoundaryNode(r.i1, r.j1) && mesh.IsBoundaryNode(r.i2, r.j2))
        return false;
    if (r.i1 == r.i2) {
        const int step = r.i1 < ni - r.i1 ? -1 : 1;
        for (int i = r.i1 + step; i >= 0 && i < ni; i += step)
            if (mesh.IsBoundaryNode(i, r.j1) && mesh.IsBoundaryNode(i, r.j2)) {
                r.i1 = r.i2 = i;
                return true;
            }
    } else if (r.j1 == r.j2) {
        const int step = r.j1 < nj - r.j1 ? -1 : 1;
        for (int j = r.j1 + step; j >= 0 && j < nj; j += step)
            if (mesh.IsBoundaryNode(r.i1, j) && mesh.IsBoundaryNode(r.i2, j)) {
                r.j1 = r.j2 = j;
                return true;
            }
    }
    return false;
}

}

int CFFOrva2d_eem::WriteRainSeries(const std::wstring& path)
{
    return m_parameters && WriteRainSeriesFile(*m_parameters, orva::Narrow(path)) ? 1 : 0;
}

int CFFOrva2d_eem::ReadRainSeries(const std::wstring& path)
{
    return m_parameters ? ReadRainSeriesFile(*m_parameters, orva::Narrow(path)) : 0;
}

namespace {

bool WriteNodeStringFile(const std::wstring& path, const std::string& text)
{
    std::string reason;
    if (orva::WriteFileAtomically(orva::Narrow(path), text, nullptr, &reason))
        return true;
    orva::ShowMessage(
        orva::WriteFailureText(L"The \".nsg\" file may be write protected or used by other application.", path, reason),
        L"ORVA_GUI-File Save Error", orva::MessageIcon::Warning);
    return false;
}

}

bool CFFOrva2d_eem::WriteBoundaryStrings(const CWHBndNodeStringSet& strings, const std::wstring& path)
{
    return WriteNodeStringFile(path, boundary::FormatBoundaryConditionFile(strings));
}

bool CFFOrva2d_eem::WriteBoundaryConditions(const std::wstring& path)
{
    if (!m_boundaryStrings)
        return true;
    // The strings written are the case's: an edit or a deletion of the sediment condition
    // reaches the run's and the wizard's checks.
    if (g_pGlobalData)
        boundary::RecordSedimentBoundaryFiles(m_boundaryStrings, *g_pGlobalData);
    // With every string deleted the file is emptied before the question: a No must not
    // leave the old strings to come back on the next load.
    if (m_boundaryStrings->GetStringCount() == 0) {
        if (!WriteNodeStringFile(path, {}))
            return false;
        if (orva::ShowMessage(L"No boundray condition is found! \nDo you want to write boundary condition files?",
                              L"ORVA_GUI-Question", orva::MessageIcon::Question,
                              orva::MessageButtons::YesNo) != orva::kAnswerYes)
            return true;
    }
    if (!WriteBoundaryStrings(*m_boundaryStrings, path))
        return false;
    CompileBoundaryInputs(path);
    return true;
}

namespace {

// The ".nsg" files found empty whose message box was shown in this session.
std::set<std::wstring>& ToldEmptyBoundaryFiles()
{
    static std::set<std::wstring> told;
    return told;
}

// A case without boundary strings is said once in a message box; every later read of the
// same file (each open, reload or case switch) says it in the status bar only.
void TellNoBoundaryCondition(const std::wstring& path)
{
    const wchar_t* const text = L"No boundary condition is found!";
    if (ToldEmptyBoundaryFiles().insert(path).second)
        orva::ShowMessage(text, L"ORVA_GUI-File Error", orva::MessageIcon::Warning);
    else
        orva::ShowStatus(text);
}

}

namespace {

// What reading the case's own strings changes beside them; null for a run's copy.
struct CaseSide {
    CWHBndNodeStringSet* companions[3] = {};  // water quality, chemical, cohesive
    bool moved = false;
    int inlets = 0;
};

// The records' strings made in `set` in the file's order. The set keeps the file's order:
// writing what was read gives the same file, and the inlet and outlet ordinals of the
// compile stay as they were. Strings are added at the head, so they are made last record
// first and filled in the file's order.
void FillBoundaryStrings(CFFOrva2d_eem& manager, const CWHStructuredMesh& mesh,
                         std::vector<boundary::BoundaryRecord>& records, CWHBndNodeStringSet& set, CaseSide* side)
{
    const int ni = mesh.GetI(), nj = mesh.GetJ();
    std::vector<CWHBndNodeString*> made(records.size());
    for (std::size_t k = records.size(); k-- > 0;)
        made[k] = boundary::AddBoundaryString(set);
    for (std::size_t k = 0; k < records.size(); ++k) {
        boundary::BoundaryRecord& r = records[k];
        CWHBndNodeString* s = made[k];
        if (side)
            manager.m_currentString = s;
        if (r.hasList) {
            if (const CWHMeshNode* a = mesh.GetNode(-r.j1))
                s->SetStartPoint(a->m_x, a->m_y);
            if (const CWHMeshNode* b = mesh.GetNode(-r.j2))
                s->SetEndPoint(b->m_x, b->m_y);
            s->m_nodeList = r.nodeList;
        } else {
            const bool moved = Relocate(mesh, ni, nj, r);
            if (side)
                side->moved = moved || side->moved;
            if (const CWHMeshNode* a = mesh.GetNode(r.i1, r.j1))
                s->SetStartPoint(a->m_x, a->m_y);
            if (const CWHMeshNode* b = mesh.GetNode(r.i2, r.j2))
                s->SetEndPoint(b->m_x, b->m_y);
        }
        s->SetIndexRange(r.i1, r.j1, r.i2, r.j2);
        s->SetKind(r.kind);
        s->SetFlowType(r.flowType);
        s->SetSedimentType(r.sedimentType);

        const boundary::ConditionLayout layout = boundary::LayoutOf(r.kind, r.flowType, r.sedimentType);
        auto resolved = [&](boundary::ConditionLayout::File f) {
            std::wstring stored = r.files[f];
            if (side && !stored.empty())
                manager.ResolveSeriesFile(r.i1, r.i2, r.j1, r.j2, r.files[f], stored, r.kind);
            return stored;
        };
        if (side && r.kind == 1) {
            for (CWHBndNodeStringSet* companions : side->companions)
                if (companions)
                    boundary::EnsureCompanionString(*companions, r.i1, r.j1, r.i2, r.j2);
            ++side->inlets;
        }
        if (side && r.kind == 2 && r.flowType == 4 && side->companions[0])
            boundary::EnsureCompanionString(*side->companions[0], r.i1, r.j1, r.i2, r.j2);
        if (layout.flow != boundary::ConditionLayout::kNoFlowLine)
            s->SetAngle(r.angle);
        if (layout.flow == boundary::ConditionLayout::kAngleValue)
            s->SetValue(r.value);
        if (layout.flow == boundary::ConditionLayout::kAngleName) {
            const std::wstring name = resolved(layout.flowFile);
            if (layout.flowFile == boundary::ConditionLayout::kInletFile)
                s->SetInletSeriesFile(name);
            else
                s->SetOutletSeriesFile(name);
        }
        if (layout.tidalFlag)
            s->SetTidalEffects(r.option);
        for (int k = 0; k < layout.sedimentCount; ++k) {
            const std::wstring name = resolved(layout.sediment[k]);
            const bool bedLoad = layout.sediment[k] == boundary::ConditionLayout::kBedLoadFile;
            bedLoad ? s->SetBedLoadFile(name) : s->SetSuspendedLoadFile(name);
        }
    }
}

// The records of a ".nsg" for the mesh; false when the file does not read or is refused
// (told).
bool ReadBoundaryRecords(const std::wstring& path, const CWHStructuredMesh& mesh,
                         std::vector<boundary::BoundaryRecord>& records)
{
    std::string text;
    if (!orva::ReadWholeFile(orva::Narrow(path), text))
        return false;
    const boundary::MeshLimits limits{mesh.GetI(), mesh.GetJ(), mesh.GetNodeCount(), mesh.GetElementCount()};
    std::wstring error;
    if (!boundary::ParseBoundaryConditionFile(text, limits, records, error)) {
        orva::ShowMessage(L"Invalid boundary condition file (.nsg) !\n" + path + L"\n" + error, L"ORVA_GUI-File Error",
                          orva::MessageIcon::Warning);
        return false;
    }
    return true;
}

}

int CFFOrva2d_eem::ReadBoundaryConditions(const std::wstring& path)
{
    const boundary::CaseFolders folders = boundary::FoldersOf(*this);
    ReadRainSeries(orva::Widen(folders.CaseFile(".rain")));

    CWHDataSet* dataSet = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    std::vector<boundary::BoundaryRecord> records;
    if (!dataSet || !m_mesh || !ReadBoundaryRecords(path, *m_mesh, records))
        return 0;

    dataSet->RemoveNodeStringSetById(0);
    dataSet->AddNodeStringSet(m_name, 0);
    m_boundaryStrings = dataSet->GetNodeStringSetById(0);
    m_currentString = nullptr;
    if (!m_boundaryStrings)
        return 0;
    CGlobalData* g = g_pGlobalData;
    if (records.empty() && !(g && g->m_modelKind == 4))
        TellNoBoundaryCondition(path);
    else if (!records.empty())
        ToldEmptyBoundaryFiles().erase(path);

    CaseSide side;
    side.companions[0] = dataSet->GetNodeStringSet(L"WQBNDSTRING");
    side.companions[1] = dataSet->GetNodeStringSet(L"CHBNDSTRING");
    side.companions[2] = dataSet->GetNodeStringSet(L"CSBNDSTRING");
    FillBoundaryStrings(*this, *m_mesh, records, *m_boundaryStrings, &side);
    if (g)
        boundary::RecordSedimentBoundaryFiles(m_boundaryStrings, *g);
    m_wqInletCounts.fill(side.inlets);
    m_chemicalInletCount = side.inlets;
    if (side.moved)
        WriteBoundaryConditions(path);
    return 1;
}

int CFFOrva2d_eem::ReadRunBoundaryConditions(const std::wstring& path, CWHBndNodeStringSet& strings)
{
    std::vector<boundary::BoundaryRecord> records;
    if (!m_mesh || !ReadBoundaryRecords(path, *m_mesh, records))
        return 0;
    strings.Clear();
    FillBoundaryStrings(*this, *m_mesh, records, strings, nullptr);
    return 1;
}

void CFFOrva2d_eem::ResolveSeriesFile(int i1, int i2, int j1, int j2, const std::wstring& name, std::wstring& stored,
                                      int kind)
{
    const boundary::CaseFolders folders = boundary::FoldersOf(*this);
    if (!boundary::SeriesFilePath(folders, name).empty()) {
        stored = name;
        return;
    }
    const std::wstring part = orva::Widen(orva::FileNamePart(orva::Narrow(name)));
    if (!part.empty() && !boundary::SeriesFilePath(folders, part).empty()) {
        stored = part;
        return;
    }
    std::wstring extension;
    for (const wchar_t* e : {L".dhg", L".dsg", L".shg", L".rcv", L".sbc", L".bbc", L".cbc"})
        if (part.find(e) != std::wstring::npos) {
            extension = e;
            break;
        }
    const std::wstring copyName = boundary::SeriesCopyName(i1, i2, j1, j2, kind) + extension;
    // Unless a copy is found, the string keeps the name the file gave: the next write of
    // the file must not replace the user's reference by a placeholder, and a compile still
    // reports the series as missing.
    stored = name;
    if (orva::ShowMessage(L"The File: \n" + part + L"\n\nfor:  " + copyName +
                              L"\ncan't be found! \n\nDo you want to search for it? ",
                          L"ORVA_GUI-File Error", orva::MessageIcon::Question,
                          orva::MessageButtons::YesNo) != orva::kAnswerYes)
        return;
    orva::FileChooserRequest request;
    request.caption = L"Search for Boundary File";
    request.filter = L"Boundary File (*" + extension + L")|*" + extension + L"||";
    request.defaultExtension = extension.empty() ? std::wstring() : extension.substr(1);
    request.overwritePrompt = false;
    std::vector<std::wstring> chosen;
    if (!orva::FileChooserSeam().Choose(request, chosen) || chosen.empty())
        return;
    const std::string target = orva::JoinPath(folders.caseFolder, orva::Narrow(copyName));
    if (!boundary::CopyFileSafely(orva::Narrow(chosen.front()), target)) {
        orva::ShowMessage(L"Fail to copy the boundary file into the case folder !\n" + chosen.front(),
                          L"ORVA_GUI-File Error", orva::MessageIcon::Warning);
        return;
    }
    stored = copyName;
}
