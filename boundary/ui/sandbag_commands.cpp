// The view's levee-closure commands: the sandbag tools (add, delete, select), the display
// switch, the inventory dialog and the one-second exchange with a running model.
#include <wx/event.h>

#include "boundary/sandbag_exchange.h"
#include "boundary/sandbag_set.h"
#include "boundary/ui/dlg_levee_closure.h"
#include "datastore/case_data.h"
#include "datastore/warehouse.h"
#include "platform/seams.h"
#include "playback/geometry_load.h"
#include "render/renderer.h"
#include "shell/orva_gui_view.h"
#include "shell/view_services.h"
#include "tools/interaction_modes.h"

namespace {

constexpr int kAddSandbag = 33094;
constexpr int kDeleteSandbag = 33095;
constexpr int kSelectSandbag = 33096;
constexpr int kShowSandbags = 33104;
constexpr int kSandbagInventory = 33106;

}

// Lends out set 0, which the view keeps owning; the result is null while that set does not exist.
// Ask again after a geometry load instead of keeping the pointer.
CSandbagSet* CORVA_GUIView::SandbagInventory()
{
    return m_sandbagSets[0].get();
}

std::wstring CORVA_GUIView::SandbagFilePath(const std::wstring& extension)
{
    return CaseFiles::Of(Global()).Path(extension);
}

void CORVA_GUIView::ShowSandbagStatus(const std::wstring& text)
{
    // Without a status bar the text is dropped.
    if (orva::IStatusBar* bar = orva::Seams().statusBar)
        bar->SetPaneText(0, text);
}

// Runs work once, before returning, on an exchange put together from the view's sets and the
// current case's files. If one of the three sets is missing it returns false and work is not
// called; true means that work ran, not that it succeeded. The exchange is a local object, so work
// must not keep a reference to it.
bool CORVA_GUIView::WithSandbagExchange(const std::function<void(CSandbagExchange&)>& work)
{
    if (!m_sandbagSets[0] || !m_sandbagSets[1] || !m_sandbagSets[2])
        return false;
    const CaseFiles files = CaseFiles::Of(Global());
    CSandbagCaseFiles access(files.folder, files.projectName);
    SandbagWorkspace workspace{*m_sandbagSets[0], *m_sandbagSets[1], *m_sandbagSets[2],
                               m_sandbagCounters,  m_nodeSandbag,    m_sandbagRequest};
    // The case's own mesh and fields, whatever result is shown.
    const std::wstring& key = Global().m_projectKey;
    // Without a warehouse or a data set 0 the exchange is still made, with null for the mesh and
    // the fields.
    CWHDataSet* data = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    CSandbagExchange exchange(workspace, access, data ? data->GetStructuredMesh(key) : nullptr,
                              data ? data->GetFieldSet(key) : nullptr,
                              [this](const std::wstring& text) { ShowSandbagStatus(text); });
    work(exchange);
    return true;
}

// placed stays false when the exchange could not be set up, so the caller sees the same answer as
// for a refused placement, and nothing is redrawn.
bool CORVA_GUIView::SandbagAddToolStep(double x, double y)
{
    const CGlobalData& g = Global();
    bool placed = false;
    WithSandbagExchange([&](CSandbagExchange& exchange) {
        // The tool's point is relative to the origin, so the origin is added back: with m_originX
        // 5000 and x 12.5 the group goes to 5012.5.
        placed = exchange.PlaceGroup(m_selectedBagType, x + g.m_originX, y + g.m_originY);
    });
    if (placed)
        OnDraw();
    return placed;
}

// Takes the same origin-relative point as the add tool, but redraws whether or not a group was
// found.
void CORVA_GUIView::SandbagDeleteToolStep(double x, double y)
{
    const CGlobalData& g = Global();
    WithSandbagExchange([&](CSandbagExchange& exchange) { exchange.DeleteGroupAt(x + g.m_originX, y + g.m_originY); });
    OnDraw();
}

void CORVA_GUIView::WriteSandbagPlacementFile()
{
    WithSandbagExchange([](CSandbagExchange& exchange) { exchange.WritePlacementFile(); });
    OnDraw();
}

void CORVA_GUIView::WriteSandbagPropertiesFile()
{
    WithSandbagExchange([](CSandbagExchange& exchange) { exchange.WritePropertiesFile(); });
}

// changed stays false when the sets are missing or the tick reports nothing, so an idle poll
// causes no redraw.
void CORVA_GUIView::PollSandbagExchange()
{
    bool changed = false;
    WithSandbagExchange([&](CSandbagExchange& exchange) { changed = exchange.Tick(); });
    if (changed)
        OnDraw();
}

void CORVA_GUIView::OnSandbagGeometryLoaded()
{
    // Starts the new case with a blank request state, so that nothing pending from the previous
    // case carries over.
    m_sandbagRequest = SandbagRequestState{};
    // The dialog must never keep the old case's set: it reads the new case's inventory.
    if (auto* dialog = dynamic_cast<CDLGLeveeClosure*>(m_leveeClosureDialog))
        dialog->ReadInventory();
}

// Makes the dialog on first use and afterwards brings the same one to the front.
void CORVA_GUIView::OnSandbagInventory()
{
    // A null pointer casts to null, so a dialog not yet made leads into the creation branch.
    auto* dialog = dynamic_cast<CDLGLeveeClosure*>(m_leveeClosureDialog);
    if (!dialog) {
        auto made = new CDLGLeveeClosure(*this);
        // m_leveeClosureDialog is set only after Create succeeds; a failed window is destroyed and
        // the next command tries again.
        if (!made->Create()) {
            made->Destroy();
            return;
        }
        m_leveeClosureDialog = dialog = made;
    }
    dialog->Show();
    dialog->Raise();
    dialog->SetFocus();
}

// Remembers the bag type that SandbagAddToolStep will place from now on.
long CORVA_GUIView::OnSandbagTypeCheckedOut(int bagType)
{
    m_selectedBagType = bagType;
    return 0;
}

void CORVA_GUIView::BindSandbagCommands()
{
    // The handlers below keep copies of this lambda and the next; both hold just the view pointer,
    // so they stay usable after this function returns.
    auto sandbagsAllowed = [this] {
        const CGlobalData& g = Global();
        return g.m_geometryLoaded != 0 && g.m_modelKind != kHybridModelKind;
    };
    auto readPlaced = [this](bool repair) {
        WithSandbagExchange([repair](CSandbagExchange& exchange) { exchange.ReadPlacedSet(repair); });
    };

    Bind(wxEVT_MENU, [this, readPlaced](wxCommandEvent&) {
        // The add command reads the placed set with repair on and the select command with repair
        // off; the delete command reads nothing and just sets its mode.
        m_interactionMode = interaction::ModeOfCommand(kAddSandbag);
        readPlaced(true);
        OnDraw();
    }, kAddSandbag);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_interactionMode = interaction::ModeOfCommand(kDeleteSandbag); },
         kDeleteSandbag);
    Bind(wxEVT_MENU, [this, readPlaced](wxCommandEvent&) {
        m_interactionMode = interaction::ModeOfCommand(kSelectSandbag);
        readPlaced(false);
        OnDraw();
    }, kSelectSandbag);
    for (int id : {kAddSandbag, kDeleteSandbag, kSelectSandbag})
        Bind(wxEVT_UPDATE_UI, [this, id, sandbagsAllowed](wxUpdateUIEvent& e) {
            // The tools need at least one entry in the inventory. The inventory command further
            // down has no such condition, or the first bag type could never be created.
            e.Enable(sandbagsAllowed() && m_sandbagSets[0] && m_sandbagSets[0]->Count() > 0);
            e.Check(m_interactionMode == interaction::ModeOfCommand(id));
        }, id);

    Bind(wxEVT_MENU, [this, readPlaced](wxCommandEvent&) {
        // The placed set is read before the switch is turned, so the redraw that shows the bags
        // works on what was just read.
        readPlaced(true);
        if (m_renderer)
            m_renderer->m_sandbagsVisible = m_renderer->m_sandbagsVisible ? 0 : 1;
        OnDraw();
    }, kShowSandbags);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSandbagInventory(); }, kSandbagInventory);
    for (int id : {kShowSandbags, kSandbagInventory})
        Bind(wxEVT_UPDATE_UI, [sandbagsAllowed](wxUpdateUIEvent& e) { e.Enable(sandbagsAllowed()); }, id);

    // These hooks capture nothing and receive the view as an argument, so no view pointer is
    // stored in them.
    ViewServices().pollSandbagExchange = [](CORVA_GUIView& view) { view.PollSandbagExchange(); };
    ViewServices().sandbagGeometryLoaded = [](CORVA_GUIView& view) { view.OnSandbagGeometryLoaded(); };
}
