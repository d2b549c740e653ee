// The 3D sub-domain windows of a case: the ".subdomain" file, and for each window its
// geometry file and a case folder, made with copies of the parent case's parameter files
// and kept up with its sub-domain history, so the window opens and runs as a project of
// its own.
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "boundary/boundary_files.h"
#include "boundary/local_mesh_names.h"
#include "boundary/subdomain_file.h"
#include "datastore/case_data.h"
#include "datastore/display_names.h"
#include "datastore/global_data.h"
#include "datastore/warehouse.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/text_reader.h"

namespace fs = std::filesystem;
using local_mesh_names::kCopiedSuffixes;
using local_mesh_names::kSubdomainResultSuffixes;
using local_mesh_names::WindowFolderName;
using local_mesh_names::WindowStem;

namespace {

constexpr int kWindowKind = -333;
const wchar_t* const kWindowSet = L"3D_MESH";

std::string HistoryName(const std::string& base, int k, const char* suffix)
{
    return local_mesh_names::SubdomainResultName(base, k, suffix);
}

// True when the folder holds a window's restart history: the case is itself a window's.
bool IsWindowCase(const std::string& folder)
{
    for (const std::string& name : orva::ListFolder(folder, {}, ".his_r", orva::ListKind::Files)) {
        std::string lower = name;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower.find(".subdomain_") != std::string::npos)
            return true;
    }
    return false;
}

std::string WindowGeometry(const CWHStructuredMesh& mesh, const CWHScalarField& ws, const CWHScalarField& zb,
                           const CWHScalarField& roughness, const boundary::SubdomainWindow& w)
{
    std::string out;
    orva::AppendInt(out, w.i2 - w.i1 + 1);
    out += '\t';
    orva::AppendInt(out, w.j2 - w.j1 + 1);
    out += '\n';
    const int ni = mesh.GetI();
    for (int j = w.j1; j <= w.j2; ++j)
        for (int i = w.i1; i <= w.i2; ++i) {
            const int n = i + j * ni;
            const CWHMeshNode* node = mesh.GetNode(n);
            const bool rim = i == w.i1 || i == w.i2 || j == w.j1 || j == w.j2;
            for (double v : {node->m_x, node->m_y, ws.GetValue(n), zb.GetValue(n)}) {
                orva::AppendFixed(out, v, 8);
                out += '\t';
            }
            orva::AppendInt(out, rim ? mesh.GetBoundaryCode() : node->m_type);
            out += '\t';
            orva::AppendFixed(out, roughness.GetValue(n), 8);
            out += '\n';
        }
    return out;
}

void CopyIfPresent(const std::string& from, const std::string& to)
{
    if (orva::IsRegularFile(from))
        boundary::CopyFileSafely(from, to);
}

// Deletes the regular files directly inside `folder`, then the folder. Nothing is deleted
// when the folder is a link or holds anything but regular files (a link, a folder): a
// link is never followed and nothing outside the window's own files goes.
bool RemoveWindowFolder(const std::string& folder)
{
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(folder, ec)))
        return false;
    std::vector<fs::path> files;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!fs::is_regular_file(it->symlink_status(ec)))
            return false;
        files.push_back(it->path());
    }
    if (ec)
        return false;
    for (const fs::path& file : files)
        fs::remove(file, ec);
    return fs::remove(folder, ec);
}

void RemoveRegularFile(const std::string& path)
{
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(path, ec)))
        fs::remove(path, ec);
}

// Renames "<from>" to "<to>" at the start of every file name in the folder whose name
// continues after it with '.' or '_'.
void RenameStemInFolder(const std::string& folder, const std::string& from, const std::string& to)
{
    for (const std::string& name : orva::ListFolder(folder, from, {}, orva::ListKind::Files)) {
        if (name.size() <= from.size() || (name[from.size()] != '.' && name[from.size()] != '_'))
            continue;
        orva::RenamePath(orva::JoinPath(folder, name), orva::JoinPath(folder, to + name.substr(from.size())));
    }
}

}

void CFFOrva2d_eem::ReadSubdomainFile(const std::wstring& path)
{
    const std::string file = orva::NormalizeSeparators(orva::Narrow(path));
    if (IsWindowCase(orva::ParentFolder(file)))
        return;
    std::string text;
    CWHDataSet* dataSet = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    if (!dataSet || !m_mesh || !orva::ReadWholeFile(file, text))
        return;
    std::vector<boundary::SubdomainWindow> windows;
    std::wstring error;
    if (!boundary::ParseSubdomainFile(text, m_mesh->GetI(), m_mesh->GetJ(), windows, error)) {
        orva::ShowMessage(L"Invalid sub-domain file (.subdomain) !\n" + path + L"\n" + error, L"ORVA_GUI-File Error",
                          orva::MessageIcon::Warning);
        return;
    }
    dataSet->RemoveNodeStringSetById(7);
    dataSet->AddNodeStringSet(kWindowSet, 7);
    m_subdomainStrings = dataSet->GetNodeStringSetById(7);
    if (!m_subdomainStrings)
        return;
    // A window's files are numbered by its place from the head: the file's order is kept.
    for (const boundary::SubdomainWindow& w : windows) {
        CWHBndNodeString* s = m_subdomainStrings->AppendString();
        s->SetIndexRange(w.i1, w.j1, w.i2, w.j2);
        s->SetKind(kWindowKind);
    }
}

namespace {

// What the window writers need of a case, checked: its mesh, the three fields a window's
// geometry takes and the window set.
struct WindowSource {
    const CWHStructuredMesh* mesh = nullptr;
    const CWHScalarField* zb = nullptr;
    const CWHScalarField* ws = nullptr;
    const CWHScalarField* roughness = nullptr;
    CWHBndNodeStringSet* set = nullptr;
};

bool FindWindowSource(CFFOrva2d_eem& manager, WindowSource& source)
{
    CWHDataSet* dataSet = manager.m_wareHouse ? manager.m_wareHouse->GetDataSet(0) : nullptr;
    const CWHStructuredMesh* mesh = manager.m_mesh;
    if (!dataSet || !mesh || mesh->GetI() < 3 || mesh->GetJ() < 3)
        return false;
    const std::wstring key = g_pGlobalData ? g_pGlobalData->m_projectKey : manager.m_name;
    CWHFieldSet* fields = dataSet->GetFieldSet(key);
    source.mesh = mesh;
    source.zb = fields ? fields->GetScalarField(display_name::kInitialBedElevation) : nullptr;
    source.ws = fields ? fields->GetScalarField(display_name::kInitialWaterSurface) : nullptr;
    source.roughness = fields ? fields->GetScalarField(display_name::kBedRoughness) : nullptr;
    source.set = dataSet->GetNodeStringSet(kWindowSet);
    if (!source.zb || !source.ws || !source.roughness || !source.set)
        return false;
    const int nodeCount = mesh->GetI() * mesh->GetJ();
    if (mesh->GetNodeCount() < nodeCount)
        return false;
    for (const CWHScalarField* f : {source.zb, source.ws, source.roughness})
        if (f->GetValueCount() < nodeCount)
            return false;
    return true;
}

// The window list from the set, and each window's unrefined mesh beside it; false when the
// case lacks what a window takes, a window does not fit the mesh or a file could not be
// written. `lines` are the windows' lines of the list.
struct WrittenWindows {
    std::string folder, base;
    std::vector<std::string> lines;
};

bool WriteWindowsAndMeshes(CFFOrva2d_eem& manager, const std::wstring& path, WrittenWindows& out)
{
    const std::string file = orva::NormalizeSeparators(orva::Narrow(path));
    out.folder = orva::ParentFolder(file);
    out.base = boundary::FoldersOf(manager).baseName;
    WindowSource source;
    if (!FindWindowSource(manager, source))
        return false;
    manager.m_subdomainStrings = source.set;
    std::vector<boundary::SubdomainWindow> windows;
    std::string list;
    orva::AppendInt(list, source.set->GetStringCount());
    list += '\n';
    for (const auto& s : source.set->GetStrings()) {
        const boundary::SubdomainWindow w{s->m_i1, s->m_j1, s->m_i2, s->m_j2};
        if (!boundary::WindowFitsMesh(w, source.mesh->GetI(), source.mesh->GetJ()))
            return false;
        windows.push_back(w);
        std::string line;
        const int corners[4] = {w.i1, w.j1, w.i2, w.j2};
        for (int c = 0; c < 4; ++c) {
            orva::AppendInt(line, corners[c] + 1);
            if (c < 3)
                line += '\t';
        }
        list += line + '\n';
        out.lines.push_back(std::move(line));
    }
    if (!orva::WriteFileAtomically(file, list))
        return false;
    for (std::size_t n = 0; n < windows.size(); ++n) {
        const std::string geoPath = orva::JoinPath(out.folder, WindowStem(out.base, static_cast<int>(n) + 1) + ".geo");
        if (!orva::WriteFileAtomically(
                geoPath, WindowGeometry(*source.mesh, *source.ws, *source.zb, *source.roughness, windows[n])))
            return false;
    }
    return true;
}

}

int CFFOrva2d_eem::CreateLocalMeshCases(const std::wstring& path)
{
    WrittenWindows written;
    if (!WriteWindowsAndMeshes(*this, path, written))
        return 0;
    const std::string& folder = written.folder;
    const std::string& base = written.base;
    for (std::size_t n = 0; n < written.lines.size(); ++n) {
        const int k = static_cast<int>(n) + 1;
        const std::string geoName = WindowStem(base, k) + ".geo";
        const std::string geoPath = orva::JoinPath(folder, geoName);
        const std::string caseFolder = orva::JoinPath(folder, WindowFolderName(base, k));
        const bool created = !orva::IsDirectory(caseFolder);
        if (created && !orva::MakeDirectories(caseFolder))
            return 0;
        // What the local case holds besides its restart history is its own once it exists:
        // its parameters (the user's edits) and its mesh (refined by "Load Local Mesh").
        const std::string localGeometry = orva::JoinPath(caseFolder, geoName);
        if (created || !orva::PathExists(localGeometry))
            CopyIfPresent(geoPath, localGeometry);
        CopyIfPresent(orva::JoinPath(folder, HistoryName(base, k, ".his")),
                      orva::JoinPath(caseFolder, HistoryName(base, k, ".his_r")));
        if (created)
            for (const char* suffix : kCopiedSuffixes)
                CopyIfPresent(orva::JoinPath(folder, base + suffix),
                              orva::JoinPath(caseFolder, WindowStem(base, k) + suffix));
    }
    return 1;
}

int CFFOrva2d_eem::ShiftLocalMeshCases(const std::wstring& path)
{
    WrittenWindows written;
    if (!WriteWindowsAndMeshes(*this, path, written))
        return 0;
    // A local case's sub-domain file: "-1", its window's line in the parent mesh, its
    // refinement factors. Only the window line follows the edits.
    for (std::size_t n = 0; n < written.lines.size(); ++n) {
        const int k = static_cast<int>(n) + 1;
        const std::string own = orva::JoinPath(orva::JoinPath(written.folder, WindowFolderName(written.base, k)),
                                               WindowStem(written.base, k) + ".subdomain");
        std::string text;
        if (!orva::IsRegularFile(own) || !orva::ReadWholeFile(own, text))
            continue;
        orva::LineReader reader(text);
        std::string_view first, window;
        if (!reader.Next(first) || !reader.Next(window))
            continue;
        const std::string shifted = std::string(first) + "\n" + written.lines[n] + "\n" + std::string(reader.Rest());
        if (!orva::WriteFileAtomically(own, shifted))
            return 0;
    }
    return 1;
}

namespace {

// Renames what belongs to window `from` to window `to`: its case folder with the files in
// it, and in the case folder its sub-domain results and its unrefined mesh. False when
// something that exists could not be renamed (the target was taken).
bool RenumberWindow(const std::string& folder, const std::string& base, int from, int to)
{
    bool ok = true;
    const std::string oldFolder = orva::JoinPath(folder, WindowFolderName(base, from));
    const std::string newFolder = orva::JoinPath(folder, WindowFolderName(base, to));
    if (orva::IsDirectory(oldFolder)) {
        if (orva::PathExists(newFolder) || !orva::RenamePath(oldFolder, newFolder)) {
            ok = false;
        } else {
            RenameStemInFolder(newFolder, WindowStem(base, from), WindowStem(base, to));
            for (const char* suffix : kSubdomainResultSuffixes) {
                const std::string restart = std::string(suffix) + "_r";
                const std::string copy = orva::JoinPath(newFolder, HistoryName(base, from, restart.c_str()));
                if (orva::IsRegularFile(copy))
                    ok = orva::RenamePath(copy, orva::JoinPath(newFolder, HistoryName(base, to, restart.c_str()))) && ok;
            }
        }
    }
    std::vector<std::pair<std::string, std::string>> names;
    for (const char* suffix : kSubdomainResultSuffixes)
        names.emplace_back(HistoryName(base, from, suffix), HistoryName(base, to, suffix));
    names.emplace_back(WindowStem(base, from) + ".geo", WindowStem(base, to) + ".geo");
    for (const auto& [oldName, newName] : names) {
        const std::string p = orva::JoinPath(folder, oldName);
        if (!orva::IsRegularFile(p))
            continue;
        const std::string q = orva::JoinPath(folder, newName);
        ok = !orva::PathExists(q) && orva::RenamePath(p, q) && ok;
    }
    return ok;
}

// The case folder of the sub-domain file when it lies inside the project's folder.
std::string WindowCaseFolder(const CFFOrva2d_eem& manager, const std::wstring& subdomainPath)
{
    const boundary::CaseFolders folders = boundary::FoldersOf(manager);
    const std::string folder = orva::ParentFolder(orva::NormalizeSeparators(orva::Narrow(subdomainPath)));
    return boundary::IsInsideFolder(folders.projectFolder, folder) ? folder : std::string();
}

}

int CFFOrva2d_eem::RemoveLocalMeshCase(const std::wstring& subdomainPath, int k)
{
    const int count = m_subdomainStrings ? m_subdomainStrings->GetStringCount() : 0;
    const std::string folder = WindowCaseFolder(*this, subdomainPath);
    if (k < 1 || k > count || folder.empty())
        return 0;
    const std::string base = boundary::FoldersOf(*this).baseName;
    const std::string removed = orva::JoinPath(folder, WindowFolderName(base, k));
    if (orva::PathExists(removed) && !RemoveWindowFolder(removed))
        return 0;
    for (const char* suffix : kSubdomainResultSuffixes)
        RemoveRegularFile(orva::JoinPath(folder, HistoryName(base, k, suffix)));
    RemoveRegularFile(orva::JoinPath(folder, WindowStem(base, k) + ".geo"));
    bool ok = true;
    for (int m = k + 1; m <= count; ++m)
        ok = RenumberWindow(folder, base, m, m - 1) && ok;
    return ok ? 1 : 2;
}

bool CFFOrva2d_eem::PrepareAppendedLocalMeshCase(const std::wstring& subdomainPath)
{
    const int k = (m_subdomainStrings ? m_subdomainStrings->GetStringCount() : 0) + 1;
    const std::string folder = WindowCaseFolder(*this, subdomainPath);
    if (folder.empty())
        return true;  // nothing of this project to clear
    const std::string base = boundary::FoldersOf(*this).baseName;
    if (orva::PathExists(orva::JoinPath(folder, WindowFolderName(base, k))))
        return false;
    // The model's results under this number are of a window no longer in the set; kept,
    // they would become the new window's restart.
    for (const char* suffix : kSubdomainResultSuffixes)
        RemoveRegularFile(orva::JoinPath(folder, HistoryName(base, k, suffix)));
    return true;
}
