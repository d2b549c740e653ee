// The mesh file ".geo" of the current case, with the level file ".fuz" of a 3D case.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "datastore/case_data.h"
#include "datastore/geo_mesh_reader.h"
#include "datastore/global_data.h"
#include "datastore/path_functions.h"
#include "datastore/progress_bar.h"
#include "datastore/vertical_levels.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "platform/atomic_file.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/text_reader.h"
#include "platform/worker_pool.h"
#include "datastore/display_names.h"

namespace {

// The text is handed to the file in pieces of about this size.
constexpr std::size_t kFlushBytes = std::size_t{8} << 20;

// Converts a roughness value into the kind the case now uses: 1 Manning's n from a
// roughness height, 0 a roughness height from Manning's n.
double ConvertRoughness(double value, int kind)
{
    return kind == 1 ? std::pow(value, 1.0 / 6.0) / 20.0 : std::pow(20.0 * value, 6.0);
}

// A file written through a buffer that goes to disk in large pieces.
class BufferedFile {
public:
    bool Open(const std::wstring& path)
    {
        m_text.reserve(kFlushBytes + 4096);
        return m_file.Open(orva::Narrow(path));
    }
    std::string& Text() { return m_text; }
    void FlushIfFull()
    {
        if (m_text.size() >= kFlushBytes)
            Flush();
    }
    bool Finish()
    {
        Flush();
        return !m_file.Failed();
    }
    // A piece of text made elsewhere, after what the buffer holds.
    void Append(const std::string& text)
    {
        Flush();
        if (!text.empty())
            m_file.Write(text);
    }
    bool Commit() { return m_file.Commit(); }
    void Discard() { m_file.Discard(); }
    const std::string& Reason() const { return m_file.Reason(); }

private:
    void Flush()
    {
        if (!m_text.empty())
            m_file.Write(m_text);
        m_text.clear();
    }
    orva::AtomicFileWriter m_file;
    std::string m_text;
};

void EndLine(std::string& out)
{
    out += "\r\n";
}

void Tab(std::string& out)
{
    out += '\t';
}

// The columns of a node line.
struct NodeColumns {
    const CWHMeshNode* nodes;
    const double* ws;
    const double* zb;
    const double* rough;
    const double* longitude;  // the geo-referenced layout only
    const double* latitude;
    bool convert;
    int roughnessKind;
};

void AppendNodeLine(orva::NumberWriter& out, const NodeColumns& c, int n)
{
    const CWHMeshNode& node = c.nodes[n];
    out.Fixed(node.m_x, 8);
    out.Char('\t');
    out.Fixed(node.m_y, 8);
    out.Char('\t');
    out.Fixed(c.ws[n], 8);
    out.Char('\t');
    out.Fixed(c.zb[n], 8);
    out.Char('\t');
    out.Int(node.m_type);
    out.Char('\t');
    out.Fixed(c.convert ? ConvertRoughness(c.rough[n], c.roughnessKind) : c.rough[n], 8);
    if (c.longitude) {
        out.Char('\t');
        out.Fixed(c.longitude[n], 8);
        out.Char('\t');
        out.Fixed(c.latitude[n], 8);
    }
    out.Char('\r');
    out.Char('\n');
}

// Meshes of at least this many nodes have their lines made by several threads.
constexpr long long kNodesWrittenInPieces = 1 << 18;
// Rows a thread turns into text at a time: about 4 MB of a 2D mesh's lines.
constexpr long long kPieceLines = 1 << 16;

// The node lines of rows [0, nj), made by several threads a group of pieces at a time
// while this thread hands the group before to the file; the same text, in the same order,
// as one pass would make. Steps the progress once per row.
void WriteNodeLinesInPieces(BufferedFile& file, const NodeColumns& columns, int ni, int nj, CProgressBar& progress)
{
    const int threads = 1 + orva::WorkerPool::HelpersFor(3);
    const int rowsPerPiece = static_cast<int>(std::max<long long>(1, kPieceLines / ni));
    std::vector<std::string> texts[2];
    texts[0].resize(static_cast<std::size_t>(threads));
    texts[1].resize(static_cast<std::size_t>(threads));
    auto make = [&](std::string& out, int firstRow) {
        out.clear();
        orva::NumberWriter writer(out);
        const int end = std::min(nj, firstRow + rowsPerPiece);
        for (int j = firstRow; j < end; ++j)
            for (int i = 0; i < ni; ++i)
                AppendNodeLine(writer, columns, i + j * ni);
    };
    const int groupRows = rowsPerPiece * threads;
    auto makeGroup = [&](std::vector<std::string>& group, int firstRow, bool withThisThread) {
        std::vector<std::function<void()>> others;
        for (int p = withThisThread ? 1 : 0; p < threads; ++p) {
            std::string* out = &group[static_cast<std::size_t>(p)];
            const int from = firstRow + p * rowsPerPiece;
            others.emplace_back([&make, out, from] { make(*out, from); });
        }
        return others;
    };
    {
        std::vector<std::function<void()>> first = makeGroup(texts[0], 0, true);
        orva::RunBeside([&] { make(texts[0][0], 0); }, first);
    }
    for (int row = 0, g = 0; row < nj; row += groupRows, g ^= 1) {
        const int next = row + groupRows;
        std::vector<std::string>& ready = texts[g];
        std::vector<std::string>& coming = texts[g ^ 1];
        // The helpers make the next group while this thread writes this one.
        std::vector<std::function<void()>> others;
        if (next < nj)
            others = makeGroup(coming, next, false);
        orva::RunBeside([&] {
            for (const std::string& text : ready)
                file.Append(text);
        }, others);
        for (int j = row; j < std::min(nj, next); ++j)
            progress.StepIt();
    }
}

// The file's own message, then the file and the system's reason.
void ReportSaveFailure(const std::wstring& extension, const std::wstring& path, const std::string& reason)
{
    orva::ShowMessage(orva::WriteFailureText(L"The \"" + extension +
                                                 L"\" file may be write protected or used by other application.",
                                             path, reason),
                      L"ORVA_GUI-File Save Error", orva::MessageIcon::Warning);
}

// A level file saved beside a mesh of a 2D case that keeps its 3D header: its blocks must
// follow the node types, or the case no longer opens as 3D. The file is kept as ".fuz0";
// a node still not inactive keeps its block, one that became active gets a fresh block.
// A file whose blocks fit, or that cannot be read as blocks of L levels, stays as it is.
bool RefitLevelFile(const std::wstring& levelPath, const std::wstring& backupPath, const CWHMeshNode* nodes,
                    const double* zb, const double* ws, int n, int L, std::string& reason)
{
    std::string text;
    if (!orva::ReadWholeFile(orva::Narrow(levelPath), text))
        return true;
    LevelFile old;
    std::wstring error;
    if (!ParseLevelFile(text, -1, L, old, error))
        return true;
    std::vector<int> wanted;
    for (int k = 0; k < n; ++k)
        if (nodes[k].m_type != kInactiveNodeType)
            wanted.push_back(k + 1);
    if (old.nodeNumbers == wanted)
        return true;

    std::vector<int> blockOf(static_cast<std::size_t>(n), -1);
    for (std::size_t b = 0; b < old.nodeNumbers.size(); ++b)
        if (old.nodeNumbers[b] >= 1 && old.nodeNumbers[b] <= n)
            blockOf[static_cast<std::size_t>(old.nodeNumbers[b] - 1)] = static_cast<int>(b);
    const std::string out = LevelBlocksFor(old, blockOf, nodes, zb, ws);
    if (std::string copyReason; !orva::CopyFileTo(orva::Narrow(levelPath), orva::Narrow(backupPath), true, &copyReason)) {
        reason = "its copy " + orva::Narrow(backupPath) + " could not be made: " + copyReason;
        return false;
    }
    return orva::WriteFileAtomically(orva::Narrow(levelPath), out, nullptr, &reason);
}

}

bool CFFOrva2d_eem::IsCaseMeshFile(const std::wstring& path) const
{
    const CGlobalData* g = g_pGlobalData;
    if (!g || g->m_projectKey.empty() || g->m_caseName.empty())
        return false;
    std::wstring stem;
    SplitPath(g->m_projectKey, stem, 1);
    auto normal = [](const std::wstring& p) { return std::filesystem::path(orva::Narrow(p)).lexically_normal(); };
    return normal(path) == normal(g->LoadedCaseFolder() + L"/" + stem + L".geo");
}

int CFFOrva2d_eem::WriteGeoMesh(const std::wstring& path)
{
    return WriteGeoMesh(path, true);
}

int CFFOrva2d_eem::WriteGeoMesh(const std::wstring& path, bool writeLevelFile, MeshWrite write)
{
    // The case's mesh written from the window would take the edits in memory into it
    // unasked, and they could no longer be undone: they are settled first, before anything
    // of the mesh is read below (a save into a new case puts the window back on the saved
    // mesh).
    if (write == MeshWrite::FromWindow && IsCaseMeshFile(path) && !SettleUnsavedEdits())
        return 0;
    CGlobalData* g = g_pGlobalData;
    if (!g || !m_mesh || !m_fieldSet)
        return 0;
    // A mesh another program wrote since this window read it is replaced only on Yes; on
    // No the mesh in memory stays unsaved (the status bar says so) and the next write asks
    // again.
    if (CheckCaseFiles({path}, AfterKeepingTheirs::KeepEdits) == CaseFilesCheck::KeepTheirs)
        return 0;
    CWHFieldSet& fields = *m_fieldSet;
    CWHScalarField* waterSurface = fields.GetScalarField(display_name::kInitialWaterSurface);
    CWHScalarField* bed = fields.GetScalarField(display_name::kInitialBedElevation);
    CWHScalarField* roughness = fields.GetScalarField(display_name::kBedRoughness);
    const bool geo = g->m_meshLayoutKind == 5;
    CWHScalarField* longitude = geo ? fields.GetScalarField(L"Longitude") : nullptr;
    CWHScalarField* latitude = geo ? fields.GetScalarField(L"Latitude") : nullptr;
    // Without its columns the file would be written with made-up values; a load always
    // creates them.
    if (!waterSurface || !bed || !roughness || (geo && (!longitude || !latitude)))
        return 0;

    const int ni = m_mesh->GetI();
    const int nj = m_mesh->GetJ();
    const long long total = static_cast<long long>(ni) * nj;
    if (ni < 1 || nj < 1 || total > m_mesh->GetNodeCount() || total > waterSurface->GetValueCount() ||
        total > bed->GetValueCount() || total > roughness->GetValueCount() ||
        (geo && (total > longitude->GetValueCount() || total > latitude->GetValueCount())))
        return 0;

    const int modelKind = g->m_modelKind;
    const int levelCount = g->m_levelCount;
    const bool convert = m_parameters && m_parameters->m_convertRoughnessInGeo == 1;
    const int roughnessKind = m_parameters ? m_parameters->m_roughnessOption : 1;

    // The level file takes the mesh file's own name: the case's "<project>.geo" has the
    // case's "<project>.fuz", and a copy saved under another name keeps its levels beside
    // it without touching the case's.
    std::wstring stem, folder;
    SplitPath(path, stem, 1);
    if (const std::size_t dot = stem.find_last_of(L'.'); dot != std::wstring::npos && dot > 0)
        stem.erase(dot);
    SplitPath(path, folder, 0);

    CProgressBar progress(L"Saving Mesh...", nj, 1);

    BufferedFile geoFile;
    if (!geoFile.Open(path)) {
        ReportSaveFailure(L".geo", path, geoFile.Reason());
        return 0;
    }
    std::string& out = geoFile.Text();
    if (modelKind == 7) {
        orva::AppendInt(out, m_mesh->GetNodeCount());
        Tab(out);
        orva::AppendInt(out, m_mesh->GetElementCount());
        Tab(out);
        orva::AppendInt(out, g->m_elementKind);
    } else {
        orva::AppendInt(out, ni);
        Tab(out);
        orva::AppendInt(out, nj);
        // The reader takes a third value above 0 for the 3D layout and one of 0 or less
        // for an unstructured mesh: a geo-referenced mesh never has one, and a 3D case
        // below two levels is written with the 2D header of its nodes.
        if (!geo && levelCount >= 2) {
            Tab(out);
            orva::AppendInt(out, levelCount - 1);
        }
    }
    EndLine(out);

    // The level file of a 3D case: fresh (one bed level, even spacing) when there is none
    // yet, otherwise from the bed-level counts.
    const std::wstring levelPath = folder + L"/" + stem + L".fuz";
    const CWHScalarField* bedLevels = modelKind == 6 ? fields.GetScalarField(display_name::k3DBedLevel) : nullptr;
    bool writeLevels = false;
    bool freshLevels = false;
    if (modelKind == 6 && writeLevelFile && levelCount >= 2) {
        freshLevels = !orva::PathExists(orva::Narrow(levelPath)) && levelCount > 2;
        writeLevels = freshLevels || (bedLevels && bedLevels->GetValueCount() >= total);
        if (freshLevels)
            bedLevels = nullptr;
    }
    BufferedFile levelFile;
    if (writeLevels && !levelFile.Open(levelPath)) {
        ReportSaveFailure(L".fuz", levelPath, levelFile.Reason());
        return 0;
    }
    std::string& levels = levelFile.Text();

    const CWHMeshNode* nodes = m_mesh->GetNodes();
    const double* ws = waterSurface->GetValues();
    const double* zb = bed->GetValues();
    const double* rough = roughness->GetValues();
    const int L = levelCount;
    // Every array fetched here, before any thread reads it.
    const NodeColumns columns{nodes,
                              ws,
                              zb,
                              rough,
                              longitude ? longitude->GetValues() : nullptr,
                              latitude ? latitude->GetValues() : nullptr,
                              convert,
                              roughnessKind};
    if (!writeLevels && total >= kNodesWrittenInPieces && orva::WorkerPool::HelpersFor(3) > 0) {
        WriteNodeLinesInPieces(geoFile, columns, ni, nj, progress);
    } else {
        for (int j = 0; j < nj; ++j) {
            for (int i = 0; i < ni; ++i) {
                const int n = i + j * ni;
                {
                    orva::NumberWriter writer(out);
                    AppendNodeLine(writer, columns, n);
                }
                if (writeLevels && nodes[n].m_type != kInactiveNodeType) {
                    // Every block holds exactly L levels, whatever count the field holds.
                    int b = 1;
                    if (bedLevels) {
                        const double v = bedLevels->GetValue(n);
                        b = std::isfinite(v) && v >= 1.0 ? (v < L ? static_cast<int>(v) : L) : 1;
                    }
                    AppendLevelBlock(levels, n + 1, freshLevels ? 0 : b, zb[n], ws[n], L);
                    levelFile.FlushIfFull();
                }
                geoFile.FlushIfFull();
            }
            progress.StepIt();
        }
    }

    if (modelKind == 7) {
        const int kind = g->m_elementKind;
        const int count = m_mesh->GetElementCount();
        const CWHMeshElement* elements = m_mesh->GetElements();
        for (int e = 0; e < count; ++e) {
            const int* v = elements[e].m_nodes;
            int vertices = kind == -1 ? 3 : 4;
            if (kind == -3) {
                vertices = v[3] == v[0] || v[3] == v[2] ? 3 : 4;
                orva::AppendInt(out, vertices);
                Tab(out);
            }
            for (int k = 0; k < vertices; ++k) {
                if (k > 0)
                    Tab(out);
                orva::AppendInt(out, static_cast<long long>(v[k]) + 1);
            }
            EndLine(out);
            geoFile.FlushIfFull();
        }
    }

    const bool geoWritten = geoFile.Finish();
    const bool levelsWritten = geoWritten && (!writeLevels || levelFile.Finish());
    if (!levelsWritten) {
        const bool geoFailed = !geoWritten;
        const std::string reason = geoFailed ? geoFile.Reason() : levelFile.Reason();
        geoFile.Discard();
        levelFile.Discard();
        ReportSaveFailure(geoFailed ? L".geo" : L".fuz", geoFailed ? path : levelPath, reason);
        return 0;
    }
    if (writeLevels && !levelFile.Commit()) {
        geoFile.Discard();
        ReportSaveFailure(L".fuz", levelPath, levelFile.Reason());
        return 0;
    }
    if (!geoFile.Commit()) {
        ReportSaveFailure(L".geo", path, geoFile.Reason());
        return 0;
    }
    std::string refitReason;
    if (modelKind != 6 && modelKind != 7 && !geo && levelCount >= 2 && writeLevelFile &&
        !RefitLevelFile(levelPath, folder + L"/" + stem + L".fuz0", nodes, zb, ws, ni * nj, levelCount,
                        refitReason)) {
        ReportSaveFailure(L".fuz", levelPath, refitReason);
        return 0;
    }

    if (convert) {
        // The values in memory follow the file, so a later save does not write them
        // again under the new kind unconverted.
        const int n = roughness->GetValueCount();
        double* values = roughness->GetValues();
        for (int k = 0; k < n; ++k)
            values[k] = ConvertRoughness(values[k], roughnessKind);
        roughness->EmptyDataRange();
        roughness->EmptyDisplayRange();
        for (int k = 0; k < n; ++k)
            roughness->SetValue(k, values[k]);
        m_parameters->m_convertRoughnessInGeo = 0;
    }
    return 1;
}
