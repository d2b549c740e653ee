/*
 * Parses the mesh, level and bed files a case load will read and turns the first failure into a
 * message with its caption. CheckCaseLoad gets the mesh first, because both later checks count
 * that mesh's active nodes: the level file against the nodes as read, the bed file against them
 * once elements are implied. The mesh stays in a local until the last check has passed, and is
 * then moved to HoldCheckedGeoMesh.
 */
#include "playback/case_load_check.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "datastore/case_side_support.h"
#include "datastore/file_scan.h"
#include "datastore/geo_mesh_reader.h"
#include "datastore/global_data.h"
#include "datastore/path_functions.h"
#include "datastore/structured_mesh.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/text_reader.h"
#include "results_sediment/bed_file_check.h"

namespace {

const wchar_t* const kGeometryCaption = L"ORVA_GUI-Geometry File Reading Error";
const wchar_t* const kFileCaption = L"ORVA_GUI-File Error";

CaseLoadCheck Refused(std::wstring message, const wchar_t* caption)
{
    return {false, std::move(message), caption};
}

// The kind the load takes: the case's ".model" file read as the load reads it.
int KindOfLoad(const CaseFiles& files, const CGlobalData& global)
{
    std::string text;
    // The current kind stands when the file cannot be read or its first token is not an integer.
    int kind = global.m_modelKind;
    if (orva::ReadWholeFile(orva::Narrow(files.Path(L".model")), text)) {
        orva::TokenScanner scanner(text);
        int read = 0;
        if (scanner.ReadInt(read))
            kind = read;
    }
    return kind;
}

// The active nodes of the mesh as the load leaves it, which the bed file is read against:
// a structured mesh gets its elements, and the inactive neighbours of active interior
// nodes become boundary nodes.
std::vector<int> ActiveAfterLoad(const GeoMeshFile& file, const std::vector<int>& asRead)
{
    if (file.layout == 4)
        return asRead;
    CWHStructuredMesh mesh;
    // The nodes are copied because the caller still needs the file's own list, which it hands on
    // when the checks pass.
    mesh.Setup(L"check", 0, file.ni, file.nj, std::vector<CWHMeshNode>(file.nodes));
    mesh.ImplyElements();
    return ActiveNodeIndices(mesh, file.ni, file.nj);
}

bool FirstLineHoldsValue(const std::wstring& path)
{
    std::string text;
    if (!orva::ReadWholeFile(orva::Narrow(path), text))
        return false;
    const std::string_view all(text);
    // Without a line end, find gives npos and substr takes the whole text, so a one-line file
    // counts too.
    return file_scan::CountValues(all.substr(0, all.find('\n'))) > 0;
}

}

CaseLoadCheck CheckCaseLoad(const std::wstring& geometryPath, const CaseFiles& files, const CGlobalData& global)
{
    GeoMeshFile mesh;
    if (!TakeCheckedGeoMesh(geometryPath, mesh)) {
        if (!orva::IsRegularFile(orva::Narrow(geometryPath)))
            return Refused(L"Fail to load geometry file (.geo) !\n" + geometryPath, kGeometryCaption);
        std::wstring error;
        if (!ReadGeoMeshFile(orva::Narrow(geometryPath), mesh, error))
            return Refused(L"Invalid geometry file (.geo) !\n" + geometryPath + L"\n" + error, kGeometryCaption);
    }
    // The active nodes as read, counted only for a level or bed file that is checked
    // against them.
    auto activeAsRead = [&mesh] {
        std::vector<int> active;
        // The smaller count bounds the index: 12 nodes listed for a 5 by 2 grid visits 0 to 9.
        const int records = std::min(mesh.NodeCount(), mesh.ni * mesh.nj);
        for (int n = 0; n < records; ++n)
            if (mesh.nodes[static_cast<std::size_t>(n)].m_type != kInactiveNodeType)
                active.push_back(n);
        return active;
    };

    std::wstring stem, meshFolder;
    SplitPath(global.m_projectKey, stem, 1);
    SplitPath(geometryPath, meshFolder, 0);
    const std::wstring levelPath = meshFolder + L"/" + stem + L".fuz";
    // An unreadable level file is passed over here, while one that can be read must parse. It is
    // given one level more than the mesh has layers: 4 layers, 5 levels.
    if (mesh.layout == 3 && global.m_useVerticalLevels != 0 && KindOfLoad(files, global) == k3DModelKind) {
        std::string text;
        if (orva::ReadWholeFile(orva::Narrow(levelPath), text)) {
            LevelFile levels;
            std::wstring error;
            if (!ParseLevelFile(text, static_cast<int>(activeAsRead().size()), mesh.layers + 1, levels, error))
                return Refused(L"Invalid level file (.fuz) !\n" + levelPath + L"\n" + error, kGeometryCaption);
        }
    }

    const std::wstring bedPath = files.folder + L"/" + stem + L".bed";
    std::wstring error;
    // The first-line test comes first, so a missing or blank bed file skips the check and the work
    // of implying elements.
    if (FirstLineHoldsValue(bedPath) && !CheckBedFile(bedPath, ActiveAfterLoad(mesh, activeAsRead()), error))
        return Refused(L"Fail to load .bed file !\n" + bedPath + L"\n" + error, kFileCaption);

    HoldCheckedGeoMesh(geometryPath, std::move(mesh));
    return {};
}
