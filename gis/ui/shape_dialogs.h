#pragma once
// The windows of the shapefile dialogs: "Shape File Loader" (269), "Settings for" a layer
// (274) and "Shape File Exporter" (320), each over its model, and their runners.
#include <array>

#include "gis/shape_exporter_model.h"
#include "gis/shape_file_loader_model.h"
#include "gis/shape_settings_model.h"
#include "shell/dialog_base.h"

class wxPanel;

// A chooser of two lists with ">> All", ">>", "X" and "X All".
template <class Model>
class CListChooserDialog : public CDialogBase {
public:
    CListChooserDialog(wxWindow* parent, Model& model);
    bool IsCreated() const { return m_created; }

private:
    Model& m_model;
    bool m_created = false;
};

class CDLGShapeFileLoader : public CListChooserDialog<CShapeFileLoaderModel> {
public:
    using CListChooserDialog::CListChooserDialog;
};

// Opens with the focus in "Available Fields", so that Enter presses OK (the toolkit would
// give it to ">> All", which Enter would press).
class CDLGShapeExporter : public CListChooserDialog<CShapeExporterModel> {
public:
    CDLGShapeExporter(wxWindow* parent, CShapeExporterModel& model);
};

class CDLGShapeSettings : public CDialogBase {
public:
    CDLGShapeSettings(wxWindow* parent, CShapeSettingsModel& model);
    bool IsCreated() const { return m_created; }
    // The swatch painted in place of the hidden edit of a colour.
    wxPanel* Swatch(CShapeSettingsModel::Colour which) const { return m_swatches[which]; }

private:
    void ShowColours();

    CShapeSettingsModel& m_model;
    bool m_created = false;
    std::array<wxPanel*, 3> m_swatches{};
};

// Registers the runners of the GIS dialogs: these three and "Comparisons with MCS" (at
// start-up).
void InstallGisDialogs();
