// CFFOrva2d_eem::ImportShapefile: one ".shp" with its index and table loaded as a layer.
#include <string>

#include "datastore/case_data.h"
#include "datastore/path_functions.h"
#include "gis/shape_layers.h"
#include "gis/shapefile_store.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"

namespace {

constexpr const wchar_t* kShapefileImportCaption = L"ORVA_GUI-Error";

void Tell(const std::wstring& text)
{
    orva::ShowMessage(text, kShapefileImportCaption, orva::MessageIcon::Warning);
}

// shapelib opens the lower-case extension, then the upper-case one.
bool CompanionExists(const std::wstring& stem, const wchar_t* lower, const wchar_t* upper)
{
    return orva::IsRegularFile(orva::Narrow(stem + lower)) || orva::IsRegularFile(orva::Narrow(stem + upper));
}

}

bool CFFOrva2d_eem::ImportShapefile(const std::wstring& path, int append)
{
    std::wstring folder, name;
    SplitPath(path, folder, 0);
    SplitPath(path, name, 1);
    name = name.substr(0, name.size() >= 4 ? name.size() - 4 : 0);
    // A bare file name (no folder) splits into itself twice.
    const std::wstring stem = folder == path ? name : folder + L"/" + name;
    if (!CompanionExists(stem, L".shx", L".SHX")) {
        Tell(L"ERROR: The file " + name + L".shx" + L" cannot be found!");
        return false;
    }
    if (!CompanionExists(stem, L".dbf", L".DBF")) {
        Tell(L"ERROR: The file " + name + L".dbf" + L" cannot be found!");
        return false;
    }
    CSHPShapeLib store;
    if (!store.Load(stem)) {
        Tell(L"ERROR: Failed to load Shape File!");
        return false;
    }
    if (store.SkippedShapes() > 0)
        Tell(L"WARNING: " + std::to_wstring(store.SkippedShapes()) + L" of the " +
             orva::CountText(store.RecordCount(), L"shape", L"shapes") + L" of " + name +
             L".shp cannot be read; " +
             (store.SkippedShapes() == 1 ? L"it was" : L"they were") + L" left out!");
    gis::AddLayerShapes(m_shapes, m_shapeLayerCounter, std::move(store.m_objects), append);
    m_shapeCount = static_cast<int>(m_shapes.size());
    store.Close();
    return true;
}
