/*
 * Saves the open project: it copies the files the project names into the project folder, points
 * the view at the copies and then writes the project file from the view, the global data and the
 * scene. WriteProjectFile runs the sequence; GatherProjectFiles hands layers, picture and scatter
 * points to one helper apiece, and these all copy through CopyInto. The helpers change the view's
 * paths in place and append to one failure list, so a failed copy does not stop the rest.
 * Gathering has to come before the content is filled, because the content takes its paths from the
 * view.
 */
#include "project/project_writer.h"

#include <algorithm>
#include <filesystem>

#include "datastore/case_layout.h"
#include "datastore/global_data.h"
#include "datastore/path_functions.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "platform/seams.h"

namespace {

namespace fs = std::filesystem;

const wchar_t* const kSaveErrorCaption = L"ORVA_GUI-File Save Error";

std::string Native(const std::wstring& path)
{
    return orva::NormalizeSeparators(orva::Narrow(path));
}

// The error-code form does not throw. A target that does not exist yet gives false, so CopyInto
// goes on to its existence test.
bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

bool SameContent(const std::string& a, const std::string& b)
{
    // Files of different size cannot match, so they are told apart without being read.
    if (orva::FileSize(a) != orva::FileSize(b))
        return false;
    orva::RegularFileInput fa(a), fb(b);
    if (!fa || !fb)
        return false;
    std::vector<char> ba(1 << 16), bb(1 << 16);
    // Compares blocks of 65536 bytes. The last, short read sets the end-of-file state on both
    // streams after its bytes have been compared; a size that is an exact multiple of the block
    // takes one more read of zero bytes.
    while (fa && fb) {
        fa.read(ba.data(), static_cast<std::streamsize>(ba.size()));
        fb.read(bb.data(), static_cast<std::streamsize>(bb.size()));
        if (fa.gcount() != fb.gcount() || !std::equal(ba.begin(), ba.begin() + fa.gcount(), bb.begin()))
            return false;
    }
    // A loop that ended on a read error instead of the end of the file counts as different.
    return fa.eof() && fb.eof();
}

// Copies one file into the project folder. An optional companion that does not exist is
// no failure; the outcome is true when the target holds the source's content afterwards.
bool CopyInto(const std::wstring& from, const std::wstring& to, bool optional, std::vector<GatherFailure>& failures)
{
    const std::string source = Native(from), target = Native(to);
    if (!orva::IsRegularFile(source)) {
        if (optional)
            return true;
        failures.push_back({from, to, L"the file cannot be found"});
        return false;
    }
    // Must come before the existence test: once a file has been gathered, the view names the copy
    // itself, and the next save arrives here with source and target being one file.
    if (SameFile(source, target))
        return true;
    // An existing target is accepted when its bytes match the source. Other content, or a folder
    // of that name, is reported and left untouched.
    if (orva::PathExists(target)) {
        if (orva::IsRegularFile(target) && SameContent(source, target))
            return true;
        failures.push_back({from, to, L"a different file of that name is in the project folder"});
        return false;
    }
    if (std::string reason; !orva::CopyFileTo(source, target, false, &reason)) {
        failures.push_back({from, to, L"the copy could not be written: " + orva::Widen(reason)});
        return false;
    }
    return true;
}

// An empty name, "." or ".." joined to the project folder would name a folder and not a file in
// it.
bool UsableName(const std::wstring& name)
{
    return !name.empty() && name != L"." && name != L"..";
}

// Changes A to Z and leaves other characters as they are, whatever the locale.
std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return text;
}

// Any three characters other than dots pass as the letters. "map.jpg" is true; "map.jpeg" is
// false, because its fourth character from the end is "j".
bool IsDotAndThreeLetters(const std::wstring& fileName)
{
    if (fileName.size() < 4 || fileName[fileName.size() - 4] != L'.')
        return false;
    for (std::size_t i = fileName.size() - 3; i < fileName.size(); ++i)
        if (fileName[i] == L'.')
            return false;
    return true;
}

void GatherLayers(ProjectViewMembers& view, const std::wstring& folder, std::vector<GatherFailure>& failures)
{
    // The count and the name list are separate members, so the smaller one bounds the loop; a
    // negative count gives no pass at all.
    const int count = std::min<int>(view.shapeLayerCount, static_cast<int>(view.shapeLayerNames.size()));
    for (int i = 0; i < count; ++i) {
        std::wstring& layer = view.shapeLayerNames[static_cast<std::size_t>(i)];
        std::wstring name;
        SplitPath(layer, name, 1);
        const std::wstring copyName = WithoutBlanks(name);
        if (!UsableName(copyName)) {
            failures.push_back({layer, folder, L"the layer has no file name"});
            continue;
        }
        const std::wstring copy = folder + L"/" + copyName;
        bool complete = true;
        // A layer is a stem shared by several files, and the ".shp" part alone is required. The
        // loop goes on after a failure so that the other parts are still tried and reported.
        for (const wchar_t* extension : {L".shp", L".shx", L".dbf", L".prj"})
            if (!CopyInto(layer + extension, copy + extension, extension != std::wstring(L".shp"), failures))
                complete = false;
        // The stem stands for all parts at once, so it moves to the copy only when no part failed.
        if (complete)
            layer = copy;
    }
}

void GatherImage(ProjectViewMembers& view, const std::wstring& folder, std::vector<GatherFailure>& failures)
{
    std::wstring& image = view.backgroundImagePath;
    if (image.empty())
        return;
    std::wstring fileName, sourceFolder;
    SplitPath(image, fileName, 1);
    SplitPath(image, sourceFolder, 0);
    // Cuts a dot and three letters: "dam.JPG" gives "dam", and the copy becomes "dam.jpg". A name
    // shorter than four characters gives an empty stem, which is refused below.
    const std::wstring name = fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : std::wstring();
    std::wstring copyFile;
    if (IsDotAndThreeLetters(fileName)) {
        // The copy keeps the picture's kind, whatever the case of its extension.
        copyFile = WithoutBlanks(name) + Lower(fileName.substr(fileName.size() - 4));
    } else {
        copyFile = WithoutBlanks(fileName);
    }
    if (!UsableName(WithoutBlanks(name)) || !UsableName(copyFile)) {
        failures.push_back({image, folder, L"the picture has no file name"});
        return;
    }
    const std::wstring copy = folder + L"/" + copyFile;
    const std::wstring copyStem = folder + L"/" + WithoutBlanks(name);
    const bool pictureCopied = CopyInto(image, copy, false, failures);
    // The ".grm" file is tried only after the picture was copied. Its absence is no failure, but a
    // different ".grm" file already in the folder is one, and then both view paths stay on the
    // original picture.
    const bool settingsCopied =
        pictureCopied && CopyInto(sourceFolder + L"/" + name + L".grm", copyStem + L".grm", true, failures);
    if (pictureCopied && settingsCopied) {
        image = copy;
        // The ".grm" file lies beside the picture: it follows the copy.
        view.backgroundImageStem = copyStem;
    }
}

// An empty path means the project has no scatter points, which is not a failure. The file is
// required, so a path whose file has gone is reported and kept.
void GatherScatterPoints(ProjectViewMembers& view, const std::wstring& folder, std::vector<GatherFailure>& failures)
{
    std::wstring& points = view.scatterPointsPath;
    if (points.empty())
        return;
    std::wstring name;
    SplitPath(points, name, 1);
    const std::wstring copyName = WithoutBlanks(name);
    if (!UsableName(copyName)) {
        failures.push_back({points, folder, L"the file has no file name"});
        return;
    }
    const std::wstring copy = folder + L"/" + copyName;
    if (CopyInto(points, copy, false, failures))
        points = copy;
}

}

// The view's paths may have changed even when the result lists failures, since each file is
// settled by itself. An empty result means that nothing failed, also when there was nothing to
// copy.
std::vector<GatherFailure> GatherProjectFiles(ProjectViewMembers& view)
{
    std::vector<GatherFailure> failures;
    std::wstring folder;
    SplitPath(view.projectPath, folder, 0);
    GatherLayers(view, folder, failures);
    GatherImage(view, folder, failures);
    GatherScatterPoints(view, folder, failures);
    return failures;
}

// Gives one line per failure with source and reason; the target is not shown. The heading is there
// even for an empty list, so the caller tests for that first.
std::wstring GatherFailureText(const std::vector<GatherFailure>& failures)
{
    std::wstring text = L"These files could not be copied into the project folder; the project file names them "
                        L"where they are:";
    for (const GatherFailure& f : failures)
        text += L"\n" + f.source + L" (" + f.reason + L")";
    return text;
}

int WriteProjectFile(const std::wstring& path, ProjectViewMembers& view, CGlobalData& global,
                     const ProjectScene& scene)
{
    // A file that could not be read at open may still hold what the user wants back.
    if (!global.m_unreadProjectFile.empty() && global.m_unreadProjectFile == path &&
        orva::PathExists(orva::Narrow(path))) {
        // Answering No leaves before the view has been changed or a file copied.
        if (!orva::AskBeforeDeleting(L"The project file " + path + L" could not be read; replace it?",
                                     L"ORVA-GUI-Question"))
            return 0;
        global.m_unreadProjectFile.clear();
    }
    // A name with blanks cannot form an element name; the file takes the name the
    // project keeps from now on, the one the reader forms.
    ReplaceBlanks(view.projectName, view.projectName);
    // Formed after the blanks are replaced, so that the element and the stored project name agree.
    const std::wstring element = ProjectElementName(view.projectName);

    // With the key "/p/dam", a mesh path of exactly "/p/dam.geo" becomes the ".geo" file named
    // after the project in the folder of case 1. Just the path changes here; no file is moved.
    if (view.meshFilePath == global.m_projectKey + L".geo")
        view.meshFilePath = CaseFolderPath(global.m_projectKey, 1) + L"/" + view.projectName + L".geo";

    const std::vector<GatherFailure> failures = GatherProjectFiles(view);
    if (!failures.empty())
        orva::ShowMessage(GatherFailureText(failures), kSaveErrorCaption, orva::MessageIcon::Warning);

    // Tested after gathering, so without a plane the files are still copied and the view's paths
    // still updated, though no project file is written.
    if (!scene.display)
        return 0;

    ProjectFileContent content;
    content.meshPath = view.meshFilePath;
    content.flowPath = view.flowFilePath;
    content.sedimentPath = view.sedimentFilePath;
    content.bitmapPath = view.backgroundImagePath;
    content.scatterPath = view.scatterPointsPath;
    content.xMin = view.viewExtent[0];
    content.xMax = view.viewExtent[1];
    content.yMin = view.viewExtent[2];
    content.yMax = view.viewExtent[3];
    content.rotationX = scene.rotationX;
    content.rotationY = scene.rotationY;
    content.rotationZ = scene.rotationZ;
    content.display = *scene.display;
    // Set after the display settings are copied as a whole; in the other order that copy would
    // overwrite it.
    content.display.axis = global.m_showAxes;
    content.scalarVariable = global.m_scalarVariable;
    content.vectorVariable = global.m_vectorVariable;
    content.flowRun = global.m_flowRunName;
    content.sedimentRun = global.m_sedimentRunName;
    content.caseName = global.m_caseName;
    content.modelKind = global.m_modelKind;
    // Keeps the end iterator below inside the list: a count of 3 with 2 names gives 2, and a
    // negative count gives 0.
    const int layers = std::min<int>(std::max(view.shapeLayerCount, 0), static_cast<int>(view.shapeLayerNames.size()));
    content.shapeLayers.assign(view.shapeLayerNames.begin(), view.shapeLayerNames.begin() + layers);

    CMyXML xml;
    BuildProjectEntries(content, element, xml);
    std::string error, reason;
    // The reason goes into the message. The view keeps its gathered paths when saving fails, as
    // the copies exist already.
    if (!xml.Save(path, &error, &reason)) {
        orva::ShowMessage(orva::WriteFailureText(L"The project file could not be written.", path, reason),
                          kSaveErrorCaption, orva::MessageIcon::Warning);
        return 0;
    }
    return 1;
}
