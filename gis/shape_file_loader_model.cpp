/*
 * Lists the shapefiles of a folder at construction and, on OK, hands the chosen ones to the shared
 * data as paths without extension. Names and stems are filled in step, so a position in one is
 * valid in the other.
 */
#include "gis/shape_file_loader_model.h"

#include <algorithm>

#include "datastore/global_data.h"
#include "platform/number_format.h"
#include "platform/paths.h"

CShapeFileLoaderModel::CShapeFileLoaderModel(const std::wstring& folder, CGlobalData& global,
                                             const std::wstring& picked)
    : CListChooserModel(kFound, kToLoad), m_global(global)
{
    const std::string where = orva::Narrow(folder);
    for (const std::string& name : orva::ListFolder(where, {}, ".shp", orva::ListKind::Files)) {
        const std::wstring wide = orva::Widen(name);
        const std::wstring path = orva::Widen(orva::JoinPath(where, name));
        m_names.push_back(wide);
        m_stems.push_back(path.substr(0, path.size() - 4));
        // An exact comparison: a picked name that differs in case from the listed one leaves "To
        // Load" empty.
        if (wide == picked)
            m_picked.push_back(wide);
    }
}

void CShapeFileLoaderModel::OnInitDialog(orva::IDialogControls& controls)
{
    m_lists.Show(controls, m_names, m_picked);
    // Only "Found" starts with a selection.
    controls.SetState(kToLoad, -1);
}

void CShapeFileLoaderModel::OnOK()
{
    for (const std::wstring& chosen : m_lists.Chosen()) {
        // The lists carry names only, so the position found here leads back to the path.
        auto found = std::find(m_names.begin(), m_names.end(), chosen);
        if (found != m_names.end())
            m_global.AddShapeFile(m_stems[static_cast<std::size_t>(found - m_names.begin())]);
    }
}
