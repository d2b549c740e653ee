// The case data manager's readers and writers of the hydraulic-structure files and of
// ".pdis": a file is parsed whole, and only a usable one replaces what memory holds.
#include <algorithm>
#include <string>

#include "boundary/boundary_files.h"
#include "boundary/mesh_ranges.h"
#include "boundary/point_discharge_file.h"
#include "boundary/structure_files.h"
#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/scalar_field.h"
#include "datastore/warehouse.h"
#include "platform/atomic_file.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/text_reader.h"

namespace {

// The name is the key by which a set is removed, added and fetched again in its reader, so all
// three calls must use the same one.
constexpr const wchar_t* kStructureSet = L"OneLineDike";
constexpr int kStructureSetId = 4;
constexpr const wchar_t* kDischargeSet = L"POINTDISCHARGE";
constexpr int kDischargeSetId = 6;

boundary::MeshLimits LimitsOf(const CWHStructuredMesh& mesh)
{
    return {mesh.GetI(), mesh.GetJ(), mesh.GetNodeCount(), mesh.GetElementCount()};
}

void ReportInvalid(const wchar_t* what, const wchar_t* extension, const std::wstring& path, const std::wstring& why)
{
    orva::ShowMessage(std::wstring(L"Invalid ") + what + L" file (" + extension + L") !\n" + path + L"\n" + why,
                      L"ORVA_GUI-File Error", orva::MessageIcon::Warning);
}

// False (told to the user) for a file that cannot be used; entries outside the mesh are
// told once.
template <class Parse, class Result>
bool Checked(const wchar_t* what, const wchar_t* extension, const std::wstring& path, const std::string& text,
             const boundary::MeshLimits& limits, Parse parse, Result& out)
{
    // Any result type with `error` and `skipped` fits, which lets the structure and the discharge
    // parsers share this. Skipped entries do not make the file unusable: the user is told, and the
    // remaining records are still taken.
    if (!parse(text, limits, out)) {
        ReportInvalid(what, extension, path, out.error);
        return false;
    }
    if (out.skipped > 0)
        ReportInvalid(what, extension, path,
                      orva::CountText(out.skipped, L"entry", L"entries") + L" outside the mesh of " +
                          std::to_wstring(limits.ni) + L" x " + std::to_wstring(limits.nj) + L" nodes " +
                          (out.skipped == 1 ? L"was" : L"were") + L" left out.");
    return true;
}

void SetEndPoints(const CWHStructuredMesh& mesh, CWHBndNodeString& s)
{
    // A corner for which the mesh returns no node leaves that end point as it was.
    if (const CWHMeshNode* a = mesh.GetNode(s.m_i1, s.m_j1))
        s.SetStartPoint(a->m_x, a->m_y);
    if (const CWHMeshNode* b = mesh.GetNode(s.m_i2, s.m_j2))
        s.SetEndPoint(b->m_x, b->m_y);
}

// Appends to the set and never clears it, so the files read one after another share one set.
// `current` ends on the last string added and stays unchanged when there are no records.
void AddStructures(CWHBndNodeStringSet& set, const CWHStructuredMesh& mesh,
                   const std::vector<boundary::StructureRecord>& records, CWHBndNodeString*& current)
{
    for (const boundary::StructureRecord& r : records) {
        CWHBndNodeString& s = *set.AddString();
        s.SetIndexRange(r.i1, r.j1, r.i2, r.j2);
        s.SetKind(r.kind);
        s.SetFlowType(r.flowType);
        s.SetSedimentType(r.code);
        s.m_option = r.number;
        s.m_linkI1 = r.link[0];
        s.m_linkJ1 = r.link[1];
        s.m_linkI2 = r.link[2];
        s.m_linkJ2 = r.link[3];
        // The corner nodes are looked up by the string's own indices, so the index range has to be
        // set before this.
        SetEndPoints(mesh, s);
        s.ResetValueFieldSet();
        // A record without a series name gets no series. The series is added after the reset
        // above, the same order as in ReadPointDischargeFile.
        if (!r.seriesName.empty())
            if (CWHScalarField* f = s.m_series->AddScalarSeries(r.seriesName, 0, static_cast<int>(r.values.size())))
                f->SetValues(r.values.data(), static_cast<int>(r.values.size()));
        current = &s;
    }
}

bool ReadText(const std::wstring& path, std::string& text)
{
    return orva::ReadWholeFile(orva::Narrow(path), text);
}

// A file that cannot be written is told with its name and the system's reason.
bool WriteText(const std::wstring& path, const std::string& text)
{
    std::string reason;
    if (orva::WriteFileAtomically(orva::Narrow(path), text, nullptr, &reason))
        return true;
    const std::wstring extension = orva::Widen(orva::Extension(orva::Narrow(path)));
    orva::ShowMessage(orva::WriteFailureText(L"The \"" + extension +
                                                 L"\" file may be write protected or used by other application.",
                                             path, reason),
                      L"ORVA_GUI-File Save Error", orva::MessageIcon::Warning);
    return false;
}

}

// Has to run before the levee, weir and culvert readers, which append to the set built here and
// return 0 when there is none.
int CFFOrva2d_eem::ReadOneLineDikeFile(const std::wstring& path)
{
    CWHDataSet* dataSet = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    std::string text;
    if (!dataSet || !m_mesh || !ReadText(path, text))
        return 0;
    boundary::StructureParse parsed;
    if (!Checked(L"one line dike", L".ldk", path, text, LimitsOf(*m_mesh), boundary::ParseOneLineDikeFile, parsed))
        return 0;
    // The old set goes only now, after the file has been parsed, so an unreadable or refused file
    // leaves the structures in memory untouched.
    dataSet->RemoveNodeStringSet(kStructureSet);
    dataSet->AddNodeStringSet(kStructureSet, kStructureSetId);
    // Both members pointed into the removed set, so the set is fetched again and the current
    // structure is cleared before anything uses them.
    m_structureStrings = dataSet->GetNodeStringSet(kStructureSet);
    m_currentStructure = nullptr;
    if (!m_structureStrings)
        return 0;
    AddStructures(*m_structureStrings, *m_mesh, parsed.records, m_currentStructure);
    return 1;
}

bool CFFOrva2d_eem::WriteOneLineDikeFile(const std::wstring& path)
{
    // Without a structure set an empty file is still written. The levee writer writes nothing in
    // that case, and the weir writer puts a "0" line.
    return WriteText(path,
                     m_structureStrings ? boundary::FormatOneLineDikeFile(*m_structureStrings) : std::string());
}

// Adds to the structures already held, so a second call without a new ReadOneLineDikeFile in
// between would add the same breaches twice.
int CFFOrva2d_eem::ReadLeveeBreachFile(const std::wstring& path)
{
    std::string text;
    if (!m_structureStrings || !m_mesh || !ReadText(path, text))
        return 0;
    boundary::StructureParse parsed;
    if (!Checked(L"levee breaching", L".levee", path, text, LimitsOf(*m_mesh), boundary::ParseLeveeBreachFile,
                 parsed))
        return 0;
    AddStructures(*m_structureStrings, *m_mesh, parsed.records, m_currentStructure);
    return 1;
}

void CFFOrva2d_eem::WriteLeveeBreachFile(const std::wstring& path)
{
    if (m_structureStrings)
        WriteText(path, boundary::FormatLeveeBreachFile(*m_structureStrings));
}

// Reads two files in turn, and a return of 0 does not mean that nothing changed: when the culvert
// file is missing or refused, the weirs have already been added. Without a readable weir file the
// culverts are not tried.
int CFFOrva2d_eem::ReadWeirAndCulvertFiles(const std::wstring& weirPath)
{
    std::string text;
    // This path comes from the case's folders and not from `weirPath`, unlike in the writer, which
    // puts the culverts next to the weirs.
    const std::wstring culvertPath = orva::Widen(boundary::FoldersOf(*this).CaseFile(".culvt"));
    if (!m_structureStrings || !m_mesh || !ReadText(weirPath, text))
        return 0;
    const boundary::MeshLimits limits = LimitsOf(*m_mesh);
    boundary::StructureParse gates;
    if (!Checked(L"weir", L".weir", weirPath, text, limits, boundary::ParseWeirFile, gates))
        return 0;
    AddStructures(*m_structureStrings, *m_mesh, gates.records, m_currentStructure);

    if (!ReadText(culvertPath, text))
        return 0;
    boundary::StructureParse culverts;
    if (!Checked(L"culvert", L".culvt", culvertPath, text, limits, boundary::ParseCulvertFile, culverts))
        return 0;
    AddStructures(*m_structureStrings, *m_mesh, culverts.records, m_currentStructure);
    return 1;
}

void CFFOrva2d_eem::WriteWeirAndCulvertFiles(const std::wstring& weirPath)
{
    WriteText(weirPath,
              m_structureStrings ? boundary::FormatWeirFile(*m_structureStrings) : std::string("0\n"));
    // The culverts go beside the weirs, so a write into another case's folder stays there.
    const std::string weir = orva::Narrow(weirPath);
    // "b/run.weir" gives "b/run.culvt". A path with another extension falls back to the case's own
    // culvert file.
    const std::wstring culvert = orva::EndsWithNoCase(weir, ".weir")
                                     ? orva::Widen(orva::WithoutExtension(weir) + ".culvt")
                                     : orva::Widen(boundary::FoldersOf(*this).CaseFile(".culvt"));
    WriteText(culvert,
              m_structureStrings ? boundary::FormatCulvertFile(*m_structureStrings) : std::string());
}

int CFFOrva2d_eem::ReadPointDischargeFile(const std::wstring& path)
{
    CWHDataSet* dataSet = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    if (!dataSet || !m_mesh)
        return 0;
    std::string text;
    // A file that cannot be read is not the same as a refused one: it skips the parse, and the set
    // is still rebuilt below, empty, before 0 is returned. A refused file returns at once and
    // keeps the old discharges.
    const bool opened = ReadText(path, text);
    boundary::DischargeParse parsed;
    if (opened && !Checked(L"point discharge", L".pdis", path, text, LimitsOf(*m_mesh),
                           boundary::ParsePointDischargeFile, parsed))
        return 0;
    dataSet->RemoveNodeStringSet(kDischargeSet);
    dataSet->AddNodeStringSet(kDischargeSet, kDischargeSetId);
    m_dischargeStrings = dataSet->GetNodeStringSet(kDischargeSet);
    // The string it pointed to belonged to the removed set.
    m_currentPointDischarge = nullptr;
    if (!m_dischargeStrings || !opened)
        return 0;
    for (const boundary::DischargeRecord& r : parsed.records) {
        CWHBndNodeString& s = *m_dischargeStrings->AddString();
        m_currentPointDischarge = &s;
        // The corners may come in any order and are stored with the lower index first: (7, 2) and
        // (3, 5) become (3, 2) to (7, 5).
        s.SetIndexRange(std::min(r.i1, r.i2), std::min(r.j1, r.j2), std::max(r.i1, r.i2), std::max(r.j1, r.j2));
        s.m_layerLow = r.layerLow;
        s.m_layerHigh = r.layerHigh;
        s.ResetValueFieldSet();
        // The kind holds the type with its sign turned, so type 2 is stored as -2; code that reads
        // the kind has to turn it back.
        s.SetKind(-r.type);
        boundary::SetEndPointsToNodeBox(*m_mesh, s);
        // The length of the time column is used for all three series, so flow and load must hold
        // at least as many values.
        const int n = static_cast<int>(r.time.size());
        int id = 0;
        // The ids follow this order: 0 for time, 1 for flow and 2 for load. The id moves on even
        // when a series could not be added, so the others keep theirs.
        for (const auto& [name, values] : {std::pair{boundary::kDischargeTime, &r.time},
                                           std::pair{boundary::kDischargeFlow, &r.flow},
                                           std::pair{boundary::kDischargeLoad, &r.load}})
            if (CWHScalarField* f = s.m_series->AddScalarSeries(name, id++, n))
                f->SetValues(values->data(), n);
    }
    return 1;
}

bool CFFOrva2d_eem::WritePointDischargeFile(const std::wstring& path)
{
    // Having no discharge set counts as success, and a file already at the path is left alone.
    if (!m_dischargeStrings)
        return true;
    const CGlobalData* g = g_pGlobalData;
    // The flag is true only when the global data exists and its model kind is 6; without global
    // data the file is formatted as for the other kinds.
    return WriteText(path,
                     boundary::FormatPointDischargeFile(*m_dischargeStrings, g && g->m_modelKind == 6));
}
