#pragma once
// "Shape File Loader" (dialog 269) without its window: the shapefiles of one folder
// ("Found"), the ones chosen ("To Load"), and on OK the chosen ones appended to the shared
// list of shapefile layers.
#include <string>
#include <vector>

#include "gis/list_transfer.h"

class CGlobalData;

class CShapeFileLoaderModel : public gis::CListChooserModel {
public:
    static constexpr int kTemplateId = 269;
    static constexpr int kFound = 1299, kToLoad = 1300, kAddAll = 1301, kAdd = 1302, kRemove = 1303,
                         kRemoveAll = 1304;

    // The files of `folder` whose names end in ".shp" (any case), sorted by name; OK appends
    // to the shared list of `global`. "To Load" starts with `picked` alone (the file the
    // user chose, by its name), when the folder holds it: a layer in another coordinate
    // system beside it is loaded only when the user adds it.
    CShapeFileLoaderModel(const std::wstring& folder, CGlobalData& global, const std::wstring& picked = {});

    void OnInitDialog(orva::IDialogControls& controls);
    // Each "To Load" entry in list order, as the path of its file less the extension,
    // appended to the shared list (entries already there are not looked for).
    void OnOK();

    const std::vector<std::wstring>& FoundNames() const { return m_names; }
    const std::vector<std::wstring>& ToLoad() const { return m_lists.Chosen(); }

private:
    CGlobalData& m_global;
    std::vector<std::wstring> m_names;  // file names with their extension
    std::vector<std::wstring> m_stems;  // full paths less the last four characters
    std::vector<std::wstring> m_picked;
};
