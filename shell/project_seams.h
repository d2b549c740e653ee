#pragma once
// Operations the project commands call that other subsystems provide: the GIS subsystem's
// picture, scatter-point and shapefile-layer loaders and the picture's ".grm" writer, and
// the result-browsing subsystem's history player. Each subsystem installs its function
// here when it is built; until then the project commands leave that step out.
#include <array>
#include <functional>
#include <string>

class CFFOrva2d_parameters;
class CORVA_GUIView;
class CWHBndNodeStringSet;

struct CProjectSeams {
    // GIS: CORVA_GUIView::LoadScatterPoints, OnImportScatterPoints, LoadBackgroundImage,
    // OnImportBitmapImage, AddShapeLayer (path of the ".shp", first-layer flag, the value
    // 1, the three projection choices shared by the layers of one read).
    std::function<void(CORVA_GUIView&, const std::wstring& path)> loadScatterPoints;
    std::function<void(CORVA_GUIView&)> importScatterPoints;
    std::function<void(CORVA_GUIView&, const std::wstring& path)> loadBackgroundImage;
    std::function<void(CORVA_GUIView&)> importBitmapImage;
    // GIS: CORVA_GUIView::OnImportDEM, "Digital Elevation Model (ASCII ) (*.asc)".
    std::function<void(CORVA_GUIView&)> importDem;

    // Boundary conditions: the list dialog CDLGListBC on a node-string set with the case
    // name (kDialogOk or kDialogCancel). Parameters: the sheet CPSSetParameters, modal,
    // with its title, case name and mode (0 flow, 1 sediment) on the record given (a run's
    // own, read from its copies) and CGlobalData::m_modelKind.
    std::function<int(CORVA_GUIView&, CWHBndNodeStringSet& set, const std::wstring& caseName)> openBoundaryList;
    std::function<void(CORVA_GUIView&, const std::wstring& title, const std::wstring& caseName, int mode,
                       CFFOrva2d_parameters& record)>
        openParameterSheet;
    std::function<void(CORVA_GUIView&, const std::wstring& shpPath, int firstLayerFlag, int one,
                       std::array<int, 3>& projections)>
        addShapeLayer;
    // GIS: CORVA_GUIView::WriteImageSettingsFile, the picture's ".grm" file; false after
    // its own message when the file cannot be written.
    std::function<bool(CORVA_GUIView&)> writeImageSettingsFile;

    // Result browsing: the history player (CDLGHistoryEditor) opened, or retitled and
    // shown when it is open, on a history kind (0 flow, 1 sediment, 6 3D flow, 8 3D
    // suspended load) with its frame count.
    std::function<void(CORVA_GUIView&, int historyKind, int frameCount)> openHistoryPlayer;
};

CProjectSeams& ProjectSeams();
