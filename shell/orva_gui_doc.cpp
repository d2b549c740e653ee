#include "shell/orva_gui_doc.h"

#include <sstream>

#include "datastore/case_layout.h"
#include "datastore/geo_mesh_reader.h"
#include "datastore/global_data.h"
#include "datastore/parse_progress_bar.h"
#include "datastore/path_functions.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/path_resolution.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "platform/seams.h"
#include "playback/case_load_check.h"
#include "project/project_reader.h"

namespace {

CORVA_GUIDoc::GeometryCheck& Check()
{
    static CORVA_GUIDoc::GeometryCheck check;
    return check;
}

int CheckGeometry(const std::wstring& stem)
{
    if (Check())
        return Check()(stem);
    return orva::IsRegularFile(orva::Narrow(stem + L".geo")) ? 1 : 0;
}

bool EqualsNoCase(const std::wstring& a, const wchar_t* b)
{
    return orva::EqualsNoCase(orva::Narrow(a), orva::Narrow(b));
}

// The case the open will load reads whole (mesh, level and bed files): otherwise the open
// is refused with the load's one message, and the open project stays as it is.
bool CaseOfOpenLoads(const std::wstring& key)
{
    const OpenedCase opened = CaseOpenedWith(key);
    if (opened.geometryPath.empty())
        return true;
    CGlobalData probe;  // the shared state as the open leaves it for the load
    probe.m_projectKey = key;
    probe.m_modelKind = opened.modelKind;
    CaseFiles files;
    files.folder = CaseFolderPath(key, opened.caseName);
    SplitPath(key, files.projectName, 1);
    const CaseLoadCheck check = CheckCaseLoad(opened.geometryPath, files, probe);
    if (!check.passed)
        orva::ShowMessage(check.message, check.caption, orva::MessageIcon::Warning);
    return check.passed;
}

void SetProjectKey(const std::wstring& key)
{
    if (g_pGlobalData)
        g_pGlobalData->m_projectKey = key;
}

}

void CORVA_GUIDoc::SetGeometryCheck(GeometryCheck check)
{
    Check() = std::move(check);
}

bool CORVA_GUIDoc::HasGeometryCheck()
{
    return static_cast<bool>(Check());
}

std::wstring CORVA_GUIDoc::JoinBlanks(const std::wstring& name)
{
    std::wistringstream words(name);
    std::wstring word, joined;
    while (words >> word)
        joined += (joined.empty() ? L"" : L"_") + word;
    return joined;
}

bool CORVA_GUIDoc::OpenAtStartup(const std::vector<std::wstring>& arguments, bool& withFile)
{
    withFile = false;
    if (arguments.empty())
        return OnNewDocument();
    if (OnOpenDocument(arguments[0])) {
        withFile = true;
        return true;
    }
    return m_failure == OpenFailure::Unreadable && OnNewDocument();
}

void CORVA_GUIDoc::SetPathName(const std::wstring& path)
{
    m_pathName = path;
    if (m_pathNamed)
        m_pathNamed(path);
}

bool CORVA_GUIDoc::OnNewDocument()
{
    m_pathName.clear();
    return true;
}

bool CORVA_GUIDoc::FileOpens(const std::wstring& path)
{
    const std::string reason = orva::RegularFileRefusal(orva::Narrow(path));
    if (reason.empty())
        return true;
    orva::ShowMessage(orva::WriteFailureText(L"Failed to open document.", path, reason), L"ORVA_GUI",
                      orva::MessageIcon::Warning);
    return false;
}

bool CORVA_GUIDoc::OnOpenDocument(const std::wstring& given)
{
    m_failure = OpenFailure::None;
    // The file passed its check, but the case it opens does not load whole.
    auto unreadable = [this] {
        DropCheckedGeoMesh();
        m_failure = OpenFailure::Unreadable;
        return false;
    };
    // The key and every path the project file stores follow from this one, so a relative
    // name (the command line, a drop) must not depend on the folder the program runs in.
    const std::wstring path = orva::Widen(orva::AbsolutePath(orva::Narrow(given)));
    // The framework's own open: the file has to be there and readable.
    const std::string narrowPath = orva::Narrow(path);
    if (!FileOpens(path))
        return Refuse();

    // Nothing of the open case changes before the new file has passed: the shared state
    // is reset and given the new key only once the open has succeeded.
    std::wstring folder, fileName;
    SplitPath(path, folder, 0);
    SplitPath(path, fileName, 1);
    const std::wstring baseName = fileName.size() > 4 ? fileName.substr(0, fileName.size() - 4) : std::wstring();

    // A geometry file inside one of the project's case folders ("<project>_Case-<n>").
    if (!baseName.empty() && folder.find(baseName + L"_Case-") != std::wstring::npos) {
        std::wstring parent;
        SplitPath(folder, parent, 0);
        const std::wstring parentStem = parent + L"/" + baseName;
        const int answer = orva::ShowMessage(
            L"Cannot open Geo file in Case directory! \nDo you want to switch to the parent directory?",
            L"ORVA-GUI-Question", orva::MessageIcon::Question, orva::MessageButtons::YesNo);
        if (answer != orva::kAnswerYes)
            return Accept(path, L"", -1);
        const int layout = CheckAndRead(parentStem);
        if (layout != 0 && !CaseOfOpenLoads(parentStem))
            return unreadable();
        return layout != 0 && Accept(path, parentStem, layout);
    }

    const bool dotted = path.size() >= 4 && path[path.size() - 4] == L'.';
    const std::wstring extension = dotted ? path.substr(path.size() - 3) : std::wstring();
    if (!dotted || (!EqualsNoCase(extension, L"GEO") && !EqualsNoCase(extension, L"LOF"))) {
        orva::ShowMessage(L"Can only open file with .geo or .lof extension!", L"ORVA_GUI-New Case Open Error",
                          orva::MessageIcon::Warning);
        return Refuse();
    }
    std::wstring key = path.substr(0, path.size() - 4);
    std::wstring pathName = path;

    std::wstring keyFolder, keyName;
    SplitPath(key, keyFolder, 0);
    SplitPath(key, keyName, 1);
    if (keyName.find_first_of(L" \t") != std::wstring::npos) {
        const std::wstring joined = JoinBlanks(keyName);
        const std::wstring newKey = (keyFolder == key ? std::wstring() : keyFolder + L"/") + joined;
        const std::wstring target = newKey + L"." + extension;
        // An existing file of the new name is never overwritten.
        if (joined.empty() || orva::PathExists(orva::Narrow(target))) {
            orva::ShowMessage(L"Cannot rename the file to " + target + L", because a file of that name already exists!",
                              L"ORVA_GUI-New Case Open Error", orva::MessageIcon::Warning);
            return Refuse();
        }
        if (std::string reason; !orva::CopyFileTo(narrowPath, orva::Narrow(target), false, &reason)) {
            orva::ShowMessage(L"Cannot copy the file to " + target + L"!\n" + target + L": " + orva::Widen(reason),
                              L"ORVA_GUI-New Case Open Error", orva::MessageIcon::Warning);
            return Refuse();
        }
        orva::RemoveFile(narrowPath);
        key = newKey;
        pathName = target;
    }

    if (EqualsNoCase(extension, L"LOF"))
        return CaseOfOpenLoads(key) ? Accept(pathName, key, -1) : unreadable();
    const int layout = CheckAndRead(key);
    if (layout != 0 && !CaseOfOpenLoads(key))
        return unreadable();
    return layout != 0 && Accept(pathName, key, layout);
}

int CORVA_GUIDoc::CheckAndRead(const std::wstring& stem)
{
    // The checker leaves the layout it found in the shared state; a refused file must
    // leave the shared state as it was.
    const int keptLayout = g_pGlobalData ? g_pGlobalData->m_meshLayoutKind : 0;
    auto restore = [&] {
        if (g_pGlobalData)
            g_pGlobalData->m_meshLayoutKind = keptLayout;
    };
    if (g_pGlobalData)
        g_pGlobalData->m_meshLayoutKind = 0;
    if (!CheckGeometry(stem)) {
        restore();
        m_failure = OpenFailure::Refused;
        return 0;
    }
    const int layout = g_pGlobalData ? g_pGlobalData->m_meshLayoutKind : 0;
    restore();
    // The whole file is read before anything of the open case is given up; its message
    // names the file the user chose.
    const std::wstring geometry = stem + L".geo";
    GeoMeshFile mesh;
    CParseProgressBar progress(L"Loading Mesh...");
    DropCheckedGeoMesh();
    if (orva::PathExists(orva::Narrow(geometry))) {
        if (!ReadGeoMeshFileReported(geometry, mesh, progress.Progress())) {
            m_failure = OpenFailure::Unreadable;
            return 0;
        }
        // The case load that follows takes this parse over instead of reading the file again.
        HoldCheckedGeoMesh(geometry, std::move(mesh));
    }
    return layout > 0 ? layout : -1;
}

bool CORVA_GUIDoc::Accept(const std::wstring& pathName, const std::wstring& key, int layout)
{
    m_pathName = pathName;
    if (g_pGlobalData) {
        g_pGlobalData->ResetToDefaults();
        if (layout > 0)
            g_pGlobalData->m_meshLayoutKind = layout;
    }
    SetProjectKey(key);
    return true;
}

bool CORVA_GUIDoc::Refuse()
{
    if (m_failure == OpenFailure::None)
        m_failure = OpenFailure::Refused;
    return false;
}
