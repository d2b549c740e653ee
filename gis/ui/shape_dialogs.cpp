/*
 * Builds the shapefile dialogs over their models and registers the runners of all the GIS dialogs.
 * The two list choosers share one constructor template, which forwards the four list buttons to
 * the model, while the settings window adds coloured panels that it repaints from the model. A
 * runner creates the window, shows it modally and returns the converted result, or Cancel when the
 * template could not be created.
 */
#include "gis/ui/shape_dialogs.h"
#include "gis/ui/image_dialogs.h"
#include "gis/ui/mcs_comparison_dialog.h"

#include <wx/panel.h>

#include "platform/dialog_seam.h"

template <class Model>
CListChooserDialog<Model>::CListChooserDialog(wxWindow* parent, Model& model) : m_model(model)
{
    m_created = CreateFromResource(parent, Model::kTemplateId);
    if (!m_created)
        return;
    m_model.OnInitDialog(Controls());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.OnAddAll(Controls()); }, Model::kAddAll);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.OnAdd(Controls()); }, Model::kAdd);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.OnRemove(Controls()); }, Model::kRemove);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.OnRemoveAll(Controls()); }, Model::kRemoveAll);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // The model's OnOK takes no controls and returns nothing that is tested, so OK closes this
        // dialog each time, unlike in the settings window.
        m_model.OnOK();
        EndDialog(wxID_OK);
    }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_CANCEL); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndDialog(wxID_CANCEL); });
}

// The constructor template is defined in this source file alone, so these instantiations supply
// the code that other translation units link against. A chooser over another model needs its own
// line here.
template class CListChooserDialog<CShapeFileLoaderModel>;
template class CListChooserDialog<CShapeExporterModel>;

CDLGShapeExporter::CDLGShapeExporter(wxWindow* parent, CShapeExporterModel& model) : CListChooserDialog(parent, model)
{
    // The base constructor has already run, so IsCreated tells whether there are controls to look
    // for.
    if (wxWindow* available = IsCreated() ? FindWindow(CShapeExporterModel::kAvailable) : nullptr)
        available->SetFocus();
}

namespace {

// Red sits in the lowest byte, as in a Windows COLORREF: 0x0000FF gives pure red and 0xFF0000 pure
// blue.
wxColour ColourOfRgb(int rgb)
{
    return wxColour(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// The order must be that of the Colour enumerators, because ShowColours casts the array index to
// Colour and Swatch indexes m_swatches by it.
constexpr int kSwatchOf[3] = {CShapeSettingsModel::kPointSwatch, CShapeSettingsModel::kLineSwatch,
                              CShapeSettingsModel::kFillSwatch};

}

CDLGShapeSettings::CDLGShapeSettings(wxWindow* parent, CShapeSettingsModel& model) : m_model(model)
{
    m_created = CreateFromResource(parent, CShapeSettingsModel::kTemplateId);
    if (!m_created)
        return;
    SetTitle(wxString(m_model.Title()));
    // The hidden edits only mark the places of the swatches.
    for (int k = 0; k < 3; ++k)
        if (wxWindow* mark = FindWindow(kSwatchOf[k])) {
            mark->Hide();
            // The dialog, as parent window, owns and destroys the panel; m_swatches holds a plain
            // pointer that stays null where the template has no mark.
            m_swatches[static_cast<std::size_t>(k)] = new wxPanel(this, wxID_ANY, mark->GetPosition(), mark->GetSize(),
                                                                  wxBORDER_SIMPLE);
        }
    ShowColours();
    orva::LoadControls(m_model, Controls());
    const std::pair<int, CShapeSettingsModel::Colour> buttons[] = {{CShapeSettingsModel::kPointColour, CShapeSettingsModel::kPoint},
                                                                   {CShapeSettingsModel::kLineColour, CShapeSettingsModel::kLine},
                                                                   {CShapeSettingsModel::kFillColour, CShapeSettingsModel::kFill}};
    // The init-capture copies the enumerator into the handler. The array is gone once the
    // constructor returns, and a structured binding cannot be captured by its bare name before
    // C++20.
    for (auto [id, which] : buttons)
        Bind(wxEVT_BUTTON, [this, which = which](wxCommandEvent&) {
            if (m_model.OnSetColour(which))
                ShowColours();
        }, id);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (m_model.OnOK(Controls()))
            EndDialog(wxID_OK);
    }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_CANCEL); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndDialog(wxID_CANCEL); });
}

void CDLGShapeSettings::ShowColours()
{
    for (int k = 0; k < 3; ++k)
        if (wxPanel* swatch = m_swatches[static_cast<std::size_t>(k)]) {
            swatch->SetBackgroundColour(ColourOfRgb(m_model.ColourOf(static_cast<CShapeSettingsModel::Colour>(k))));
            // Setting the background colour does not by itself repaint a window that is already on
            // screen.
            swatch->Refresh();
        }
}

namespace {

template <class Dialog, class Model>
void InstallRunner()
{
    orva::InstallDialog<Model>([](Model& model) {
        Dialog dialog(ModalParent(), model);
        return dialog.IsCreated() ? DialogResultFromWx(dialog.ShowModal()) : static_cast<int>(orva::kDialogCancel);
    });
}

}

void InstallGisDialogs()
{
    InstallRunner<CDLGShapeFileLoader, CShapeFileLoaderModel>();
    InstallRunner<CDLGShapeSettings, CShapeSettingsModel>();
    InstallRunner<CDLGShapeExporter, CShapeExporterModel>();
    InstallMcsComparisonDialog();
    InstallImageDialogs();
}
