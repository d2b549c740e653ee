#include "tools/edit_commit.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string_view>
#include <utility>
#include <memory>
#include <system_error>

#include "boundary/boundary_files.h"
#include "datastore/case_data.h"
#include "datastore/case_layout.h"
#include "datastore/data_set.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/node_string.h"
#include "datastore/path_functions.h"
#include "datastore/run_table.h"
#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "datastore/vertical_levels.h"
#include "datastore/warehouse.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/text_reader.h"
#include "project/case_management.h"

namespace fs = std::filesystem;

namespace edit_commit {

namespace {

// While the commit writes, the writers' own failure notes are held back: the commit tells
// the one failure itself. Their questions still reach the user.
class HeldBackNotes : public orva::IMessageBox {
public:
    HeldBackNotes() : m_user(orva::MessageBoxSeam()), m_saved(orva::Seams().messageBox)
    {
        orva::Seams().messageBox = this;
    }
    ~HeldBackNotes() override { orva::Seams().messageBox = m_saved; }
    HeldBackNotes(const HeldBackNotes&) = delete;
    HeldBackNotes& operator=(const HeldBackNotes&) = delete;
    int Show(const std::wstring& text, const std::wstring& caption, orva::MessageIcon icon,
             orva::MessageButtons buttons) override
    {
        if (buttons == orva::MessageButtons::Ok)
            return orva::kAnswerOk;
        return m_user.Show(text, caption, icon, buttons);
    }

private:
    orva::IMessageBox& m_user;
    orva::IMessageBox* m_saved;
};

bool Exists(const std::wstring& path)
{
    return orva::IsRegularFile(orva::Narrow(path));
}

// A copy through the atomic writer; a missing source is no failure.
bool CopyCaseFile(const std::wstring& from, const std::wstring& to)
{
    if (!Exists(from))
        return true;
    std::string bytes;
    return orva::ReadWholeFile(orva::Narrow(from), bytes) && orva::WriteFileAtomically(orva::Narrow(to), bytes);
}

// A file of the current case a new case takes as it is: one a clone takes that holds no
// result of the old mesh size and no node index the commit does not write again.
bool TakenIntoNewCase(const std::string& name, const std::string& projectName)
{
    if (case_files::CloneRuleFor(name, projectName) != case_files::CloneRule::Copy || IsResultFileName(name))
        return false;
    for (const char* indexed : {".his_r", ".sed_r", ".geo_his", ".id_bed", ".prs.F", ".prs.I", ".rif", ".sel",
                                ".mon", ".subdomain"})
        if (orva::EndsWithNoCase(name, indexed))
            return false;
    for (const char* window : {".subdomain_", ".LocalMesh_"})
        if (name.find(window) != std::string::npos)
            return false;
    // The new case's ".nsg" write compiles these from the shifted strings.
    for (std::string_view compiled : boundary::CompiledInputSuffixes())
        if (orva::EqualsNoCase(name, projectName + std::string(compiled)))
            return false;
    return true;
}

std::wstring NamePart(const std::wstring& path)
{
    std::wstring name;
    SplitPath(path, name, 1);
    return name;
}

// The writes of one commit in order; the first failure ends it.
class WritePlan {
public:
    void Add(std::wstring path, std::function<bool()> write) { m_steps.push_back({std::move(path), std::move(write)}); }
    bool Writes(const std::wstring& path) const
    {
        for (const Step& step : m_steps)
            if (step.path == path)
                return true;
        return false;
    }
    std::vector<std::wstring> Paths() const
    {
        std::vector<std::wstring> paths;
        for (const Step& step : m_steps)
            paths.push_back(step.path);
        return paths;
    }
    // The path that failed, or empty.
    std::wstring Run()
    {
        for (const Step& step : m_steps)
            if (!step.write())
                return step.path;
        return {};
    }

private:
    struct Step {
        std::wstring path;
        std::function<bool()> write;
    };
    std::vector<Step> m_steps;
};

// A series copy whose string's range the edits changed, taken to the name of the new range.
struct SeriesRename {
    std::wstring* stored;  // the string's name, the new one while the commit writes
    std::wstring from, to; // bare names in the case folder
    std::string content;
};

// The series copies of the boundary strings that are named after another range than their
// string's (a grid line was inserted or deleted across it), so that a later string over
// the old range never takes the same name. A name another string keeps, or a file of the
// case folder that no rename takes away, is never written over: that string keeps its name.
std::vector<SeriesRename> FollowedSeriesCopies(CFFOrva2d_eem& manager)
{
    std::vector<SeriesRename> renames;
    if (!manager.m_boundaryStrings)
        return renames;
    const boundary::CaseFolders folders = boundary::FoldersOf(manager);
    std::set<std::wstring> kept;
    for (const auto& string : manager.m_boundaryStrings->GetStrings())
        for (std::wstring* name : {&string->m_inletSeriesFile, &string->m_outletSeriesFile,
                                   &string->m_suspendedLoadFile, &string->m_bedLoadFile}) {
            const std::wstring to =
                boundary::FollowedSeriesName(*name, string->m_i1, string->m_i2, string->m_j1, string->m_j2,
                                             string->m_kind);
            const std::string from = boundary::SeriesFilePath(folders, *name);
            std::string content;
            if (to.empty() || from.empty() || orva::ParentFolder(from) != folders.caseFolder ||
                !orva::ReadWholeFile(from, content)) {
                if (!name->empty())
                    kept.insert(*name);
                continue;
            }
            renames.push_back({name, *name, to, std::move(content)});
        }
    auto renamedFrom = [&](const std::wstring& name) {
        return std::any_of(renames.begin(), renames.end(), [&](const SeriesRename& r) { return r.from == name; });
    };
    std::erase_if(renames, [&](const SeriesRename& r) {
        std::string there;
        const std::string path = orva::JoinPath(folders.caseFolder, orva::Narrow(r.to));
        return kept.count(r.to) != 0 || (orva::PathExists(path) && !renamedFrom(r.to) &&
                                         !(orva::ReadWholeFile(path, there) && there == r.content));
    });
    return renames;
}

// True when the commit takes the copy `name` away: a string's copy renamed, none named so now.
bool RenamedAway(const std::vector<SeriesRename>& renames, const std::wstring& name)
{
    return std::any_of(renames.begin(), renames.end(), [&](const SeriesRename& r) { return r.from == name; }) &&
           std::none_of(renames.begin(), renames.end(), [&](const SeriesRename& r) { return r.to == name; });
}

// The level file of the saved mesh carried over to the edited one (a 2D case keeps its
// levels for when it is made 3D again).
void AddLevelFile(WritePlan& plan, CFFOrva2d_eem& manager, const CGlobalData& g, const Paths& paths, bool newCase,
                  const std::vector<GridLineEdit>& lineEdits)
{
    const CWHStructuredMesh& mesh = *manager.m_mesh;
    CWHScalarField* bed = manager.m_fieldSet->GetScalarField(display_name::kInitialBedElevation);
    CWHScalarField* surface = manager.m_fieldSet->GetScalarField(display_name::kInitialWaterSurface);
    const long long total = static_cast<long long>(mesh.GetI()) * mesh.GetJ();
    std::string text, carried;
    if (!bed || !surface || total > mesh.GetNodeCount() || total > bed->GetValueCount() ||
        total > surface->GetValueCount() || !orva::ReadWholeFile(orva::Narrow(paths.stem + L".fuz"), text))
        return;
    const CIndexShift shift(lineEdits, mesh.GetI(), mesh.GetJ());
    if (!ShiftLevelFile(text, shift, g.m_levelCount, mesh.GetNodes(), bed->GetValues(), surface->GetValues(),
                        carried)) {
        // A file of another level count (a level was added or deleted) goes as it is: the
        // mesh writer writes a 3D case's again, as it writes every one it finds.
        if (!newCase)
            return;
        carried = std::move(text);
    }
    const std::string path = orva::Narrow((newCase ? paths.newStem : paths.stem) + L".fuz");
    plan.Add(orva::Widen(path), [path, carried = std::move(carried)] { return orva::WriteFileAtomically(path, carried); });
}

// A 3D case's bed-level distribution made for the edited mesh, as the bed-level rectangle
// makes it: from the counts and strings in memory and the case's stretching.
void AddBedLevelDistribution(WritePlan& plan, CFFOrva2d_eem& manager, const CGlobalData& g, const Paths& paths,
                             bool newCase)
{
    if (g.m_modelKind != k3DModelKind || !Exists(paths.stem + L".given.fu3"))
        return;
    StretchingParameters given;
    ReadStretchingParameters(orva::Narrow(paths.stem + L".given.fuz"), g.m_levelCount, given);
    const std::wstring path = (newCase ? paths.newStem : paths.stem) + L".given.fu3";
    plan.Add(path, [&manager, path, given] {
        return manager.WriteBedLevelDistribution(path, given.exponent, given.deviation, given.scale);
    });
}

}

Paths MakePaths(const std::wstring& projectKey, const std::wstring& caseName, int caseCount)
{
    Paths p;
    SplitPath(projectKey, p.projectName, 1);
    std::wstring folder;
    SplitPath(projectKey, folder, 0);
    p.caseFolder = CaseFolderPath(projectKey, caseName);
    p.stem = p.caseFolder + L"/" + p.projectName;
    p.newCase = caseCount + 1;
    p.newFolder = CaseFolderPath(folder + L"/" + p.projectName, p.newCase);
    p.newStem = p.newFolder + L"/" + p.projectName;
    return p;
}

bool IsResultFileName(const std::string& name)
{
    auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
    if (has(".flw") && !has(".flw_pmt"))
        return true;
    for (const char* part : {".sdm", ".mdw", ".mds", ".ch_mdw", ".ch_his", ".wq_mdw", ".wq_his", ".his"})
        if (has(part))
            return true;
    return has(".sed") && !has(".sed_pmt");
}

std::vector<std::string> DeleteResults(const std::wstring& caseFolder, const std::wstring& projectName,
                                       const std::string& keep)
{
    std::vector<std::string> deleted;
    const std::string prefix = orva::Narrow(projectName);
    std::error_code ec;
    fs::directory_iterator it(orva::Narrow(caseFolder), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code statusError;
        // symlink_status: a link is never followed, nor deleted as if it were its target.
        if (!fs::is_regular_file(fs::symlink_status(it->path(), statusError)) || statusError)
            continue;
        // The project's own files go on with '.' or '_' after its name ("river_Run-1.flw"),
        // those of a project "river2" beside it do not.
        const bool own = name.size() > prefix.size() && orva::StartsWithNoCase(name, prefix) &&
                         (name[prefix.size()] == '.' || name[prefix.size()] == '_');
        if (!own || name == keep || !IsResultFileName(name))
            continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError))
            deleted.push_back(name);
    }
    return deleted;
}

ResultWriters& InstalledResultWriters()
{
    static ResultWriters writers = [] {
        ResultWriters w;
        // The edited results are saved with the time they were loaded with.
        w.saveFlow3DResults = [](CFFOrva2d_eem& m, const std::wstring& path) { return m.SaveFlow3DResults(path, 0); };
        w.saveWaterQualityResults = [](CFFOrva2d_eem& m, const std::wstring& path) { return m.SaveWaterQualityResults(path); };
        w.saveChemicalResults = [](CFFOrva2d_eem& m, const std::wstring& path) { return m.SaveChemicalResults(path); };
        w.saveCohesiveResults = [](CFFOrva2d_eem& m, const std::wstring& path) { return m.SaveCohesiveResults(path); };
        return w;
    }();
    return writers;
}

bool TakeCaseMesh(CFFOrva2d_eem& manager, const CGlobalData& g)
{
    CWHDataSet* data = manager.m_wareHouse ? manager.m_wareHouse->GetDataSet(0) : nullptr;
    CWHStructuredMesh* mesh = data ? data->GetStructuredMesh(g.m_projectKey) : nullptr;
    CWHFieldSet* fields = data ? data->GetFieldSet(g.m_projectKey) : nullptr;
    if (!mesh || !fields)
        return false;
    manager.m_mesh = mesh;
    manager.m_fieldSet = fields;
    manager.m_ni = mesh->GetI();
    manager.m_nj = mesh->GetJ();
    return true;
}

bool WriteCase(CFFOrva2d_eem& manager, const CGlobalData& g, const Paths& paths, Target target,
               const LoadedResults& loaded, const std::vector<GridLineEdit>& lineEdits, int savedEdits)
{
    // The writers work on the manager's current mesh, which the edits changed in size.
    if (!TakeCaseMesh(manager, g))
        return false;
    CWHDataSet* data = manager.m_wareHouse->GetDataSet(0);
    CWHStructuredMesh* mesh = manager.m_mesh;
    CWHFieldSet* fields = manager.m_fieldSet;

    const bool newCase = target == Target::NewCase;
    const bool resized = target == Target::CurrentCaseResized;
    const std::wstring& stem = newCase ? paths.newStem : paths.stem;
    const ResultWriters& results = InstalledResultWriters();
    const std::wstring key = g.m_projectKey;
    const bool hasBed = fields->GetVectorField(display_name::kLayerThickness) != nullptr;
    const bool hasChemicalSamples = fields->GetVectorField(display_name::kChemicalBedSample) &&
                                    fields->GetScalarField(display_name::kChemicalWaterSample);
    CFFOrva2d_eem* m = &manager;

    // The strings take their followed names before anything is written, so that ".nsg" and
    // the compiled inputs name the files as the plan writes them.
    const std::wstring seriesFolder = newCase ? paths.newFolder : paths.caseFolder;
    std::vector<SeriesRename> renames = FollowedSeriesCopies(manager);
    std::vector<std::wstring> madeSeries;
    for (SeriesRename& r : renames) {
        *r.stored = r.to;
        if (!Exists(seriesFolder + L"/" + r.to))
            madeSeries.push_back(seriesFolder + L"/" + r.to);
    }

    WritePlan plan;
    // The level file follows the edited mesh, never the saved one. A new case's goes first,
    // so that the mesh writer finds the case's own there: it writes a 3D case's again from
    // the bed-level counts and keeps a 2D case's. Into the current case the mesh writer
    // writes a 3D case's itself, and a 2D case's goes after the mesh, so that a mesh that
    // could not be written keeps the levels it had.
    const bool meshMoved = g.m_geometryLoaded != 0 && (newCase || resized);
    if (meshMoved && newCase)
        AddLevelFile(plan, manager, g, paths, newCase, lineEdits);
    if (g.m_geometryLoaded != 0)
        plan.Add(stem + L".geo", [=] {
            return m->WriteGeoMesh(stem + L".geo", true, CFFOrva2d_eem::MeshWrite::EditCommit) == 1;
        });
    if (meshMoved && !newCase && g.m_modelKind != k3DModelKind)
        AddLevelFile(plan, manager, g, paths, newCase, lineEdits);
    if (meshMoved)
        AddBedLevelDistribution(plan, manager, g, paths, newCase);
    auto bed = [&] {
        // Without bed material there is no bed file to write.
        if (hasBed && (!resized || Exists(stem + L".bed")))
            plan.Add(stem + L".bed", [=] { return m->SaveBedFile(stem + L".bed", key) == 1; });
    };
    auto structures = [&] {
        for (const SeriesRename& r : renames)
            plan.Add(seriesFolder + L"/" + r.to, [path = orva::Narrow(seriesFolder + L"/" + r.to), &r] {
                return orva::WriteFileAtomically(path, r.content);
            });
        plan.Add(stem + L".nsg", [=] { return m->WriteBoundaryConditions(stem + L".nsg"); });
        plan.Add(stem + L".ldk", [=] { return m->WriteOneLineDikeFile(stem + L".ldk"); });
        plan.Add(stem + L".pdis", [=] { return m->WritePointDischargeFile(stem + L".pdis"); });
        // Weirs, culverts and levee breaches share the structure strings the edits shift:
        // the case's files of them are written again from those strings.
        if (Exists(paths.stem + L".weir") || Exists(paths.stem + L".culvt"))
            plan.Add(stem + L".weir", [=] {
                m->WriteWeirAndCulvertFiles(stem + L".weir");
                return Exists(stem + L".weir") && Exists(stem + L".culvt");
            });
        if (Exists(paths.stem + L".levee"))
            plan.Add(stem + L".levee", [=] {
                m->WriteLeveeBreachFile(stem + L".levee");
                return Exists(stem + L".levee");
            });
    };
    auto chemical = [&] {
        if (hasChemicalSamples)
            plan.Add(stem + L".ch_bed",
                     [=] { return m->WriteChemicalSamples(stem + L".ch_bed", stem + L".ch_ini") == 1; });
    };
    auto coastal = [&] {
        plan.Add(stem + L"_IBW.DAT", [=] { return m->WriteCoastalStructureIndex(stem + L"_IBW.DAT"); });
    };
    auto thermalAndBank = [&] {
        plan.Add(stem + L".thermal_bed", [=] { return m->WriteBedTemperature(stem + L".thermal_bed"); });
        plan.Add(stem + L".bank_line", [=] { return m->WriteInternalBankLine(stem + L".bank_line"); });
    };
    // The new case holds every other file of the current case that a clone takes, unless
    // the edit made it wrong: results and restarts of the old mesh size and files of node
    // indices not rewritten here are left behind. Series files named by the boundary strings
    // go along, so the new case finds them in its own folder.
    auto copyUnchanged = [&] {
        const std::string from = orva::Narrow(paths.caseFolder);
        const std::string project = orva::Narrow(paths.projectName);
        std::vector<std::string> names;
        for (const std::string& name : orva::ListFolder(from, {}, {}, orva::ListKind::Files))
            if (TakenIntoNewCase(name, project))
                names.push_back(name);
        if (manager.m_boundaryStrings)
            for (const auto& string : manager.m_boundaryStrings->GetStrings())
                for (const std::wstring* name : {&string->m_inletSeriesFile, &string->m_outletSeriesFile,
                                                 &string->m_suspendedLoadFile, &string->m_bedLoadFile}) {
                    const std::string path = boundary::SeriesFilePath(boundary::FoldersOf(manager), *name);
                    if (!path.empty() && orva::ParentFolder(path) == from)
                        names.push_back(orva::FileNamePart(path));
                }
        for (const std::string& name : names) {
            // A copy the edits renamed goes under its new name only.
            if (RenamedAway(renames, orva::Widen(name)))
                continue;
            const std::wstring source = paths.caseFolder + L"/" + orva::Widen(name);
            const std::wstring target = paths.newFolder + L"/" + orva::Widen(name);
            if (!plan.Writes(target) && orva::IsRegularFile(orva::Narrow(source)))
                plan.Add(target, [=] { return CopyCaseFile(source, target); });
        }
    };
    // The selected points and the monitor points of the saved mesh, carried over to the
    // edited one.
    auto selection = [&] {
        const CIndexShift shift(lineEdits, mesh->GetI(), mesh->GetJ());
        using Shift = bool (*)(std::string_view, const CIndexShift&, std::string&);
        for (const auto& [ending, carry] : {std::pair<const wchar_t*, Shift>{L".sel", ShiftSelectedPoints},
                                           std::pair<const wchar_t*, Shift>{L".mon", ShiftMonitorPoints}}) {
            std::string text, shifted;
            const std::wstring to = stem + ending;
            if (orva::ReadWholeFile(orva::Narrow(paths.stem + ending), text) && carry(text, shift, shifted))
                plan.Add(to, [=] { return orva::WriteFileAtomically(orva::Narrow(to), shifted); });
        }
    };
    // The new case's run table and notes, its header giving the edited mesh's size; and its
    // 3D sub-domain windows, which followed the edits, with their meshes and case folders
    // made from the new case's files.
    auto caseInfoAndWindows = [&] {
        auto table = std::make_shared<CRMRunSet>();
        if (table->ReadCaseInfo(paths.stem + L".cif")) {
            table->m_imax = mesh->GetI();
            table->m_jmax = mesh->GetJ();
            table->m_changeA = savedEdits;
            plan.Add(stem + L".cif", [=] { return table->WriteCaseInfo(stem + L".cif") == 1; });
        }
        if (Exists(paths.stem + L".subdomain") && data->GetNodeStringSet(L"3D_MESH"))
            plan.Add(stem + L".subdomain", [=] { return m->CreateLocalMeshCases(stem + L".subdomain") == 1; });
    };
    auto result = [&](int state, const std::function<bool(CFFOrva2d_eem&, const std::wstring&)>& writer,
                      const std::wstring& path) {
        if (state != 0 && writer)
            plan.Add(path, [=] { return writer(*m, path); });
    };

    if (!newCase) {
        bed();
        structures();
        if (resized) {
            selection();
            // The windows followed the edits: their list, meshes and local cases' window
            // lines are written for the edited mesh.
            if (Exists(stem + L".subdomain") && data->GetNodeStringSet(L"3D_MESH"))
                plan.Add(stem + L".subdomain", [=] { return m->ShiftLocalMeshCases(stem + L".subdomain") == 1; });
            thermalAndBank();
            chemical();
            coastal();
            if (g.m_modelKind == k3DModelKind && g.m_flow3dResultState != 0 && Exists(stem + L".flw3d"))
                result(1, results.saveFlow3DResults, stem + L".flw3d");
        } else {
            chemical();
            coastal();
            thermalAndBank();
        }
    } else {
        if (g.m_flowResultState != 0 && !loaded.flowResultPath.empty()) {
            const std::wstring path = paths.newFolder + L"/" + NamePart(loaded.flowResultPath);
            plan.Add(path, [=] { return m->SaveFlowResults(path, key); });
        }
        for (const wchar_t* extension : {L".sgp", L".flw_pmt", L".sed_pmt", L".bank"})
            plan.Add(stem + extension, [=, from = paths.stem + extension] { return CopyCaseFile(from, stem + extension); });
        if (g.m_modelKind == k3DModelKind) {
            plan.Add(stem + L".pmt3d", [=] { return CopyCaseFile(paths.stem + L".pmt3d", stem + L".pmt3d"); });
            result(g.m_flow3dResultState, results.saveFlow3DResults, stem + L".flw3d");
        }
        if (g.m_sedimentResultState != 0 && !loaded.sedimentResultPath.empty()) {
            const std::wstring path = paths.newFolder + L"/" + NamePart(loaded.sedimentResultPath);
            plan.Add(path, [=] { return m->SaveSedimentResults(path, key, 0); });
        }
        result(g.m_wqResultState, results.saveWaterQualityResults, stem + L".wq_mdw");
        result(g.m_chemicalResultState, results.saveChemicalResults, stem + L".ch_mdw");
        result(g.m_cohesiveResultState, results.saveCohesiveResults, stem + L".cs_mdw");
        thermalAndBank();
        structures();
        // One complete case, whichever command made it.
        bed();
        chemical();
        coastal();
        selection();
        copyUnchanged();
        caseInfoAndWindows();
    }

    // Into the current case: a file another program wrote since this window read it is
    // replaced only on Yes; on No nothing is written and the edits stay in memory.
    if (!newCase &&
        manager.CheckCaseFiles(plan.Paths(), AfterKeepingTheirs::KeepEdits) == CaseFilesCheck::KeepTheirs) {
        for (SeriesRename& r : renames)
            *r.stored = r.from;
        return false;
    }
    bool madeFolder = false;
    if (newCase) {
        const std::string folder = orva::Narrow(paths.newFolder);
        madeFolder = !orva::PathExists(folder) && orva::MakeDirectories(folder);
    }
    std::wstring failed;
    {
        orva::WaitCursorScope wait;
        HeldBackNotes held;
        failed = plan.Run();
    }
    if (failed.empty()) {
        // In the current case the copies under their old names go, unless a string still
        // names one.
        if (!newCase)
            for (const SeriesRename& r : renames)
                if (RenamedAway(renames, r.from)) {
                    std::error_code ec;
                    fs::remove(orva::Narrow(paths.caseFolder + L"/" + r.from), ec);
                }
        return true;
    }
    for (SeriesRename& r : renames)
        *r.stored = r.from;
    std::error_code ec;
    if (madeFolder)
        fs::remove_all(orva::Narrow(paths.newFolder), ec);
    else
        for (const std::wstring& path : madeSeries)
            fs::remove(orva::Narrow(path), ec);
    orva::ShowMessage(L"Fail to write " + NamePart(failed) +
                          L" !\nThe changes are not saved; they stay in memory and can still be undone.",
                      kCaption, orva::MessageIcon::Warning);
    return false;
}

}
