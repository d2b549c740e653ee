/*
 * Restores a saved project view: the stored file is read into one content record, its paths are
 * matched to files that exist now, and view members, global data and host loads are driven from
 * it. The order is strict: run names and model kind come first, then geometry, flow and sediment
 * results, scatter points, image and layers, with display settings last. A named mesh that is gone
 * stops the sequence, while a missing result file is skipped. A separate lookup applies the same
 * case and path rules without loading anything, so it can tell beforehand which case, geometry and
 * model kind a project opens with.
 */
#include "project/project_reader.h"

#include <optional>

#include "datastore/case_layout.h"
#include "datastore/global_data.h"
#include "datastore/history_channel.h"
#include "datastore/path_functions.h"
#include "datastore/progress_bar.h"
#include "platform/number_format.h"
#include "platform/path_resolution.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "playback/module_history_files.h"

namespace {

const wchar_t* const kInitialBed = L"Initial Bed Elevation";

// The search is case-sensitive and covers the whole path, folders included. Several patterns can
// match one path, so the order in which the loaders test them decides which load runs.
bool Contains(const std::wstring& text, const wchar_t* part)
{
    return text.find(part) != std::wstring::npos;
}

std::wstring FolderOf(const std::wstring& path)
{
    std::wstring folder;
    SplitPath(path, folder, 0);
    return folder;
}

std::wstring NameOf(const std::wstring& path)
{
    std::wstring name;
    SplitPath(path, name, 1);
    return name;
}

// Drops the last `count` characters, and gives empty text when there are fewer. The count must
// match the extension being removed: 4 for ".shp" or ".sdm", 6 for ".sdm3d".
std::wstring CutEnd(const std::wstring& text, std::size_t count)
{
    return text.size() >= count ? text.substr(0, text.size() - count) : std::wstring();
}

bool AskToSearch(const std::wstring& path, const wchar_t* caption)
{
    return orva::ShowMessage(L"The file " + path + L" can't be found! \nDo you want to search it?", caption,
                             orva::MessageIcon::Question, orva::MessageButtons::YesNo) == orva::kAnswerYes;
}

// The project file's case as the reader takes it: a name without "-" is Case-1, a number
// beyond the project's cases is its last case, whose files the stored paths do not name.
struct StoredCase {
    std::wstring caseName;
    int caseIndex = 1;
    bool beyondCases = false;
};

// Turns the stored case name into a case that can be opened. With 3 cases, "Case-2" stays as it
// is, while "Case-7" becomes "Case-3" with beyondCases set. A name without a dash becomes
// "Case-1". An index of 0 or less counts as 1 but the name keeps its text. With no cases at all,
// index 1 exceeds the count, so the result is "Case-1" with beyondCases set.
StoredCase CaseOfProjectFile(const std::wstring& storedName, int caseCount)
{
    StoredCase c{storedName, 1, false};
    bool hasDash = false;
    int index = CaseIndexOfName(c.caseName, hasDash);
    if (!hasDash) {
        c.caseName = L"Case-1";
        index = 1;
    }
    c.caseIndex = index <= 0 ? 1 : index;
    if (c.caseIndex > caseCount) {
        c.caseIndex = caseCount <= 0 ? 1 : caseCount;
        c.caseName = L"Case-" + orva::Widen(orva::FormatInt(c.caseIndex));
        c.beyondCases = true;
    }
    return c;
}

// Paths are stored whole; one written by hand may be relative to the project folder, and
// a project folder moved or copied since keeps its layout, so a file is found in it.
void ResolveStoredPaths(const std::wstring& projectKey, ProjectFileContent& content)
{
    const std::string folder = orva::Narrow(FolderOf(projectKey));
    const std::string caseFolders = orva::Narrow(NameOf(projectKey) + L"_");
    for (std::wstring* stored : {&content.meshPath, &content.flowPath, &content.sedimentPath, &content.bitmapPath,
                                 &content.scatterPath})
        if (!stored->empty())
            *stored = orva::Widen(orva::ResolveMoved(folder, orva::Narrow(*stored), caseFolders));
    // Layers are stored without their extension, so ".shp" is added for the lookup on disk and its
    // four characters are cut off again. Empty entries stay empty, otherwise they would turn into
    // the path ".shp".
    for (std::wstring& layer : content.shapeLayers)
        if (!layer.empty())
            layer = CutEnd(orva::Widen(orva::ResolveMoved(folder, orva::Narrow(layer + L".shp"), caseFolders)), 4);
}

// Carries one read of a project file from start to end. It holds references to the caller's view,
// global data and host, so these must outlive it, and the loads write straight into them.
class Reader {
public:
    Reader(ProjectViewMembers& view, CGlobalData& g, IProjectReaderHost& host) : m_view(view), m_g(g), m_host(host) {}

    bool Run(const std::wstring& path);

private:
    // The stored file, else the file moved beside the project; none when neither exists.
    std::optional<std::wstring> Locate(const std::wstring& stored, const std::wstring& runName, bool& relocated) const;
    // Puts the stored variable names back into the global data. It is called again between and
    // after the result loads, so the project's choice holds whatever a load left in these two
    // fields.
    void RestoreVariable()
    {
        m_g.m_scalarVariable = m_content.scalarVariable;
        m_g.m_vectorVariable = m_content.vectorVariable;
    }
    // The kind is 0 for flow and 1 for sediment, or 6 and 8 for the same two in model kind 6. It
    // is recorded in the view before the host is asked for the frame count and the player.
    void OpenHistory(int kind)
    {
        m_view.historyKind = kind;
        m_host.OpenHistoryPlayer(kind, m_host.HistoryFrameCount(kind));
    }
    bool LoadGeometry();
    void LoadResults();
    // `player`: the history player opened on a history loaded.
    void LoadFlow(bool player);
    void LoadSediment(bool player);
    void LoadScatterPoints();
    void LoadImage();
    void LoadLayers();

    ProjectViewMembers& m_view;
    CGlobalData& m_g;
    IProjectReaderHost& m_host;
    // Filled once by Run, with paths already resolved. The loads read variables and layers from
    // here, not from the view, because the view's copies can change while loading.
    ProjectFileContent m_content;
};

std::optional<std::wstring> Reader::Locate(const std::wstring& stored, const std::wstring& runName,
                                           bool& relocated) const
{
    relocated = false;
    if (StoredFileExists(stored))
        return stored;
    const std::wstring name = NameOf(stored);
    // For the key "/w/Dam" and the run "r1", the folders tried are "/w/Dam" and then "/w/Dam_r1";
    // the first hit wins. `relocated` is set only for these candidates, and the sediment load
    // chooses its branch by it.
    for (const std::wstring& candidate :
         {m_g.m_projectKey + L"/" + name, m_g.m_projectKey + L"_" + runName + L"/" + name})
        if (StoredFileExists(candidate)) {
            relocated = true;
            return candidate;
        }
    return std::nullopt;
}

// False only when the view names a mesh file that no longer exists; the view is then left with the
// default path beside the project and Run stops. An empty path takes that default and goes on. A
// failed geometry check shows an error but still returns true, so results and layers are loaded
// all the same.
bool Reader::LoadGeometry()
{
    std::wstring& geometry = m_view.meshFilePath;
    if (!geometry.empty() && !StoredFileExists(geometry)) {
        geometry = m_g.m_projectKey + L".geo";
        return false;
    }
    if (geometry.empty())
        geometry = m_g.m_projectKey + L".geo";
    if (m_host.CheckGeometryFile(FolderOf(geometry) + L"/" + m_view.projectName))
        m_host.LoadDataFile(1, geometry, 1);
    else
        orva::ShowMessage(L"Loading Mesh Geo File Failed!", L"Error", orva::MessageIcon::Error);
    return true;
}

void Reader::LoadResults()
{
    // In the 3D kind a flow history comes with the suspended-load history beside it, each
    // the other's companion: the companion first, then the history whose variable is shown
    // and its player, as the history commands load them.
    const bool pair = m_g.m_modelKind == 6 && Contains(m_view.flowFilePath, L"_his") &&
                      Contains(m_view.sedimentFilePath, L"_his");
    if (pair && ShownOf3DHistoryPair(m_content.scalarVariable, m_content.vectorVariable) == kFlow3DHistory) {
        LoadSediment(false);
        RestoreVariable();
        LoadFlow(true);
    } else {
        // Without a pair, both loads may open a player, flow first and sediment second. With a
        // pair, the flow history is only the companion here, so its player stays closed and the
        // sediment one opens.
        LoadFlow(!pair);
        RestoreVariable();
        LoadSediment(true);
    }
}

// Picks the load mode from the file name; an empty path or a file found nowhere loads nothing. In
// model kind 6 a name that matches no pattern is also ignored, whereas in the other kinds it falls
// through to mode 3. `player` matters only in model kind 6, because a history in the other kinds
// opens its player regardless.
void Reader::LoadFlow(bool player)
{
    if (m_view.flowFilePath.empty())
        return;
    bool relocated = false;
    const std::optional<std::wstring> file = Locate(m_view.flowFilePath, m_g.m_flowRunName, relocated);
    if (!file)
        return;
    const std::wstring& f = *file;
    if (m_g.m_modelKind == 6) {
        if (Contains(f, L"mdw3d")) {
            m_host.LoadDataFile(7, f, 1);
        } else if (Contains(f, L"_his")) {
            m_host.LoadDataFile(7, f, 3);
            if (player)
                OpenHistory(6);
        } else if (Contains(f, L".flw3d") || Contains(f, L".mdw3d")) {
            m_host.LoadDataFile(7, f, 2);
        }
    } else if (Contains(f, L".mdw")) {
        m_host.LoadDataFile(2, f, 2);
    } else if (Contains(f, L".his")) {
        m_host.LoadDataFile(2, f, 4);
        OpenHistory(0);
    } else {
        m_host.LoadDataFile(2, f, 3);
    }
}

void Reader::LoadSediment(bool player)
{
    if (m_view.sedimentFilePath.empty())
        return;
    bool relocated = false;
    const std::optional<std::wstring> file = Locate(m_view.sedimentFilePath, m_g.m_sedimentRunName, relocated);
    if (!file)
        return;
    const std::wstring& f = *file;
    // The kinds other than 6 are finished here, so everything below deals with the 3D files alone.
    if (m_g.m_modelKind != 6) {
        if (Contains(f, L".mds")) {
            m_host.LoadDataFile(3, f, 1);
        } else if (Contains(f, L".his")) {
            m_host.LoadDataFile(3, f, 3);
            OpenHistory(1);
        } else {
            m_host.LoadDataFile(3, f, 2);
        }
        return;
    }
    if (Contains(f, L"mdw3d")) {
        m_host.LoadDataFile(9, f, 1);
    } else if (Contains(f, L"_his")) {
        m_host.LoadDataFile(9, f, 3);
        if (player)
            OpenHistory(8);
    } else if (!relocated && Contains(f, L"sdm3d")) {
        // The suspended-load results bring along the fraction results of the same base name:
        // "run.sdm3d" loses six characters and gains ".sdm". A missing partner is skipped, and its
        // state is set only after it has been loaded.
        m_host.LoadDataFile(9, f, 2);
        m_g.m_sediment3dResultState = 2;
        const std::wstring fractions = CutEnd(f, 6) + L".sdm";
        if (StoredFileExists(fractions)) {
            m_host.LoadDataFile(11, fractions, 2);
            m_g.m_fractionResultState = 2;
        }
    } else if (!relocated) {
        // The reverse case: the stored file holds the fractions, and "run.sdm" leads to
        // "run.sdm3d" as its partner.
        m_host.LoadDataFile(11, f, 2);
        m_g.m_fractionResultState = 2;
        const std::wstring suspended = CutEnd(f, 4) + L".sdm3d";
        if (StoredFileExists(suspended)) {
            m_host.LoadDataFile(9, suspended, 2);
            m_g.m_sediment3dResultState = 2;
        }
    } else {
        m_host.LoadDataFile(9, f, 2);
        const std::wstring fractions = CutEnd(f, 6) + L".sdm";
        if (StoredFileExists(fractions)) {
            m_host.LoadDataFile(11, fractions, 2);
            m_g.m_fractionResultState = 2;
        }
    }
}

void Reader::LoadScatterPoints()
{
    // A reference into the view, so clearing it when the user declines the search makes the view
    // forget the missing file.
    std::wstring& points = m_view.scatterPointsPath;
    if (points.empty())
        return;
    if (StoredFileExists(points))
        m_host.LoadScatterPoints(points);
    else if (AskToSearch(points, L"ORVA-GUI-Question"))
        m_host.ImportScatterPoints();
    else
        points.clear();
}

void Reader::LoadImage()
{
    std::wstring& image = m_view.backgroundImagePath;
    if (image.empty())
        return;
    if (StoredFileExists(image)) {
        // The bar is created inside the branch, after any question has been answered, and it goes
        // away when the branch ends.
        CProgressBar progress(L"Loading Image...", 1);
        m_host.LoadBackgroundImage(image);
    } else if (AskToSearch(image, L"ORVA-GUI-Question")) {
        CProgressBar progress(L"Loading Image...", 1);
        m_host.ImportBitmapImage();
    } else {
        image.clear();
    }
}

void Reader::LoadLayers()
{
    // The count indexes the stored layer list below, so it must not exceed that list's size; Run
    // sets it from there.
    const int count = m_view.shapeLayerCount;
    if (count <= 0)
        return;
    m_view.shapeLayerNames.assign(static_cast<std::size_t>(count), std::wstring());
    CProgressBar progress(L"Loading Shapes...", count);
    // All names are entered in the view and the global data before the first layer is added to the
    // host.
    for (int i = 0; i < count; ++i) {
        m_view.shapeLayerNames[static_cast<std::size_t>(i)] = m_content.shapeLayers[static_cast<std::size_t>(i)];
        m_g.AddShapeFile(m_view.shapeLayerNames[static_cast<std::size_t>(i)]);
    }
    std::array<int, 3> projections{-1, -1, -1};
    const std::wstring projectFolder = FolderOf(m_g.m_projectKey);
    for (int i = 0; i < count; ++i) {
        std::wstring& layer = m_view.shapeLayerNames[static_cast<std::size_t>(i)];
        // The first layer is passed 0 and later ones 1, by position in the list, even when the
        // first could not be found. One projections array serves all the calls.
        const int flag = i == 0 ? 0 : 1;
        const std::wstring moved = projectFolder + L"/" + NameOf(layer) + L".shp";
        if (StoredFileExists(layer + L".shp")) {
            m_host.AddShapeLayer(layer + L".shp", flag, projections);
        } else if (StoredFileExists(moved)) {
            // The view takes over the path that was really used, without the extension. When the
            // user declines or cancels, the stored name stays and the layer is not added.
            layer = CutEnd(moved, 4);
            m_host.AddShapeLayer(moved, flag, projections);
        } else if (AskToSearch(layer, L"ORVA_GUI-Question")) {
            orva::FileChooserRequest request;
            request.caption = L"Open a Shape File";
            request.filter = L"Shape Files (*.shp)|*.shp||";
            request.defaultExtension = L"SHAPE";
            std::vector<std::wstring> chosen;
            if (orva::FileChooserSeam().Choose(request, chosen) && !chosen.empty()) {
                m_host.AddShapeLayer(chosen[0], flag, projections);
                layer = CutEnd(chosen[0], 4);
            }
        }
        progress.StepIt();
    }
    m_host.RefreshProjectTree();
}

// True once the whole sequence has run. A missing file or a project name with a blank returns
// false before any member is changed, but a missing mesh returns false after view and global data
// have already taken the stored values.
bool Reader::Run(const std::wstring& path)
{
    // The project file itself is read when anything is there: one that is no regular file
    // is reported, and the first save asks before it replaces it.
    if (path.empty() || !orva::PathExists(orva::NormalizeSeparators(orva::Narrow(path))))
        return false;
    const std::wstring element = ProjectElementName(m_view.projectName);
    if (m_view.projectName.find(L' ') != std::wstring::npos) {
        orva::ShowMessage(L"The project name has spaces!\nLoading Project File Failed!", L"Error",
                          orva::MessageIcon::Error);
        return false;
    }
    CMyXML xml;
    if (!xml.Open(path)) {
        m_g.m_scalarVariable = kInitialBed;
        // The project still opens (its geometry and newest case), so the user is told once
        // what is lost, and the first save asks before it replaces the file.
        orva::ShowMessage(L"The project file " + path + L" could not be read; the project opens without the view "
                              L"and settings it kept.\n" + xml.OpenError(),
                          L"ORVA_GUI-File Error", orva::MessageIcon::Warning);
        m_g.m_unreadProjectFile = path;
        return false;
    }
    m_content = ReadProjectContent(xml, element);
    ResolveStoredPaths(m_g.m_projectKey, m_content);
    const ProjectFileContent& c = m_content;

    m_view.shapeLayerCount = static_cast<int>(c.shapeLayers.size());
    m_view.viewExtent[0] = c.xMin;
    m_view.viewExtent[1] = c.xMax;
    m_view.viewExtent[2] = c.yMin;
    m_view.viewExtent[3] = c.yMax;
    m_host.SetRotation(c.rotationX, c.rotationY, c.rotationZ);

    // Run names and model kind must be set before the results load: Locate builds its folder from
    // the run names, and the loaders branch on the model kind.
    m_g.m_flowRunName = c.flowRun;
    m_g.m_sedimentRunName = c.sedimentRun;
    m_g.m_modelKind = c.modelKind;
    const StoredCase stored = CaseOfProjectFile(c.caseName, m_view.caseCount);
    m_g.m_caseName = stored.caseName;
    m_g.m_caseIndex = stored.caseIndex;

    m_view.meshFilePath = c.meshPath;
    m_view.flowFilePath = c.flowPath;
    m_view.sedimentFilePath = c.sedimentPath;
    m_view.backgroundImagePath = c.bitmapPath;
    m_view.scatterPointsPath = c.scatterPath;
    m_g.m_viewExtentsSet = 1;
    m_g.m_pickedCaseName = m_g.m_caseName;

    // The stored paths belong to a case that is not there, so they are dropped. The empty mesh
    // path then makes LoadGeometry use the default file beside the project, and the empty result
    // paths load nothing.
    if (stored.beyondCases) {
        m_view.meshFilePath.clear();
        m_view.flowFilePath.clear();
        m_view.sedimentFilePath.clear();
        m_g.m_pickedCaseIndex = m_g.m_caseIndex;
    }

    // The geometry load drops the result paths with everything the case before held: the
    // project's own are given back for the loads that follow.
    const std::wstring flowPath = m_view.flowFilePath, sedimentPath = m_view.sedimentFilePath;
    if (!LoadGeometry())
        return false;
    m_view.flowFilePath = flowPath;
    m_view.sedimentFilePath = sedimentPath;
    RestoreVariable();
    LoadResults();
    RestoreVariable();
    LoadScatterPoints();
    LoadImage();
    LoadLayers();

    m_g.m_showAxes = c.display.axis;
    // The margins make room for the axes; with any other axis value they keep what they had.
    if (c.display.axis == 1) {
        m_g.m_marginTop = 50;
        m_g.m_marginBottom = 50;
        m_g.m_marginLeft = 100;
        m_g.m_marginRight = 10;
    }
    // Comes after all the loads, so that the stored settings have the last word over anything the
    // loads set.
    m_host.ApplyDisplaySettings(c);
    m_host.ShowRestoredVariable(c);
    return true;
}

}

// Tells the case, geometry file and model kind a project will open with, without touching view or
// global data. Empty when no case holds the project. The newest case, with model kind 0, is the
// answer when the project file is missing, unreadable or has a blank in its name, or when its mesh
// file is gone. Path and case rules must stay in step with Run, or the two would disagree.
OpenedCase CaseOpenedWith(const std::wstring& projectKey)
{
    const std::wstring name = NameOf(projectKey);
    const int caseCount = HighestCaseHoldingProject(projectKey, name);
    if (caseCount == 0)
        return {};
    const OpenedCase newest{CaseName(caseCount), CaseFolderPath(projectKey, caseCount) + L"/" + name + L".geo", 0};
    const std::wstring path = projectKey + L".orva";
    CMyXML xml;
    if (name.find(L' ') != std::wstring::npos || !StoredFileExists(path) || !xml.Open(path))
        return newest;
    ProjectFileContent content = ReadProjectContent(xml, ProjectElementName(name));
    ResolveStoredPaths(projectKey, content);
    const StoredCase stored = CaseOfProjectFile(content.caseName, caseCount);
    std::wstring geometry = stored.beyondCases ? std::wstring() : content.meshPath;
    // A mesh file that is gone fails the project file's read; the newest case opens instead.
    if (!geometry.empty() && !StoredFileExists(geometry))
        return newest;
    if (geometry.empty())
        geometry = projectKey + L".geo";
    return {stored.caseName, geometry, content.modelKind};
}

// The number after the last dash, so "Case-2-5" gives 5. Without a dash the result is 0 and
// `hasDash` is false, which lets the caller tell "no number expected" from a number that reads as
// 0.
int CaseIndexOfName(const std::wstring& caseName, bool& hasDash)
{
    const std::size_t dash = caseName.rfind(L'-');
    hasDash = dash != std::wstring::npos;
    if (!hasDash)
        return 0;
    return LeadingInt(caseName.substr(dash + 1));
}

// An empty path, a folder or a pipe counts as missing, since only regular files pass.
bool StoredFileExists(const std::wstring& path)
{
    return !path.empty() && orva::IsRegularFile(orva::NormalizeSeparators(orva::Narrow(path)));
}

bool ReadProjectFile(const std::wstring& path, ProjectViewMembers& view, CGlobalData& global,
                     IProjectReaderHost& host)
{
    Reader reader(view, global, host);
    return reader.Run(path);
}
