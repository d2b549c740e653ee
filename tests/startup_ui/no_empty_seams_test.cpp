// After the program's own start-up (frame, view, every subsystem's installer), nothing one
// subsystem leaves to another is still empty, and every command of the menu bar and the
// tool bars has a handler that some state a user reaches offers. What this build cannot
// fill is on one list, each entry with its reason; an entry on it that is filled fails too,
// so the list (and the README's list of what the program does not do) stays true.
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <shapefil.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "boundary/input_value_model.h"
#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/history_channel.h"
#include "datastore/structured_mesh.h"
#include "gis/shape_file_loader_model.h"
#include "platform/dialog_seam.h"
#include "platform/number_format.h"
#include "platform/scripted_seams.h"
#include "platform/seams.h"
#include "playback/history_frame_readers.h"
#include "playback/ui/history_player_dialog.h"
#include "render/picture_loader.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_app.h"
#include "shell/orva_gui_doc.h"
#include "shell/orva_gui_view.h"
#include "shell/probe_seams.h"
#include "shell/project_seams.h"
#include "shell/view_3d_planes.h"
#include "shell/view_mouse.h"
#include "shell/view_services.h"
#include "tests/support/bmp_files.h"
#include "tests/support/build_paths.h"
#include "tests/support/result_files.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/frame_commands.h"
#include "tests/ui/history_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "tools/edit_commit.h"
#include "tools/edit_history.h"
#include "tools/interaction_modes.h"

namespace bmp = orva::test::bmp;

namespace {

// What the program leaves empty, by the name the walk gives it, with why; an entry that is
// filled fails, so the list stays true.
const std::map<std::string, std::string> kLeftEmpty = {
    // The View menu: these two entries have no handler anywhere, so they show disabled.
    {"command 32783", "\"File View\" of the View menu: no handler anywhere"},
    {"command 32785", "\"View 2D\" of the View menu: no handler anywhere"},
    // The Edit menu: only the grid pages and grid dialogs copy, cut and paste (their own
    // windows answer the commands); the main window has nothing to copy.
    {"command 57634", "Copy: answered by the grids only"},
    {"command 57635", "Cut: answered by the grids only"},
    {"command 57637", "Paste: answered by the grids only"},
    // The animated vector field has no handler, and the hybrid model kind's entry is never
    // offered: the update handler they share disables both.
    {"command 33111", "\"Show/Hide Animated Vector Field\": no handler, always disabled"},
    {"command 33121", "\"ORVA2D Hybrid Model\" of the Model menu: always disabled"},
};

std::string Demangled(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

// Whether a function is bound on `handler` for events of `type` from `id`. Every handler of
// the program is bound with Bind (no static event tables); a catch-all for any id names no
// command.
class BoundHandlers : public wxEvtHandler {
public:
    static bool Has(wxEvtHandler& handler, wxEventType type, int id)
    {
        const DynamicEvents* events = handler.*(&BoundHandlers::m_dynamicEvents);
        if (!events)
            return false;
        for (const wxDynamicEventTableEntry* entry : *events) {
            if (!entry || entry->m_eventType != type || entry->m_id == wxID_ANY)
                continue;
            const int last = entry->m_lastId == wxID_ANY ? entry->m_id : entry->m_lastId;
            if (id >= entry->m_id && id <= last)
                return true;
        }
        return false;
    }
};

struct Entry {
    std::string name;
    bool installed;
};

#define SEAM(prefix, registry, member) Entry{std::string(prefix) + #member, static_cast<bool>((registry).member)}

std::vector<Entry> ViewServiceEntries()
{
    const CViewServices& s = ViewServices();
    const char* const p = "ViewServices().";
    std::vector<Entry> entries = {
        SEAM(p, s, createShapeLib), SEAM(p, s, interpolateMeasuredCrossSections), SEAM(p, s, readProjectFile),
        SEAM(p, s, saveProjectFile), SEAM(p, s, saveChangesToCurrentRun), SEAM(p, s, settleEditsBeforeLeaving),
        SEAM(p, s, followMonitorPoints), SEAM(p, s, loadMonitorPoints),
        SEAM(p, s, applyDisplayVariable), SEAM(p, s, addPlane), SEAM(p, s, selchangePlane), SEAM(p, s, planeIJ),
        SEAM(p, s, fillPlanePlotTypes), SEAM(p, s, changePlanePosition), SEAM(p, s, updatePlaneFields),
        SEAM(p, s, fillXYPlotTypes), SEAM(p, s, selectICrossSection), SEAM(p, s, serveOpenRequest),
        SEAM(p, s, loadBoundaryConditions), SEAM(p, s, restoreImageExtent), SEAM(p, s, flow3DHistoryFile),
        SEAM(p, s, sediment3DHistoryFile), SEAM(p, s, checkBankHistoryNodes), SEAM(p, s, showBankHistoryMesh),
        SEAM(p, s, loadConcentration3DResults), SEAM(p, s, writeOneLineDikeFile), SEAM(p, s, readPointDischargeFile),
        SEAM(p, s, writePointDischargeFile), SEAM(p, s, writeWeirAndCulvertFiles), SEAM(p, s, resetFlowResultsTime),
        SEAM(p, s, resetFlow3DResultsTime), SEAM(p, s, loadSedimentResultFile), SEAM(p, s, saveSedimentResultFile),
        SEAM(p, s, changeXYPlotSection), SEAM(p, s, exportFlowHistory), SEAM(p, s, extractMonitorPoints),
        SEAM(p, s, exportSedimentHistory), SEAM(p, s, extractSedimentHistoryPoints), SEAM(p, s, exportBankHistory),
        SEAM(p, s, exportWaterQualityHistory), SEAM(p, s, exportChemicalHistory), SEAM(p, s, saveConstituentResults),
        SEAM(p, s, exportTiffWithWorldFile), SEAM(p, s, printPage), SEAM(p, s, pollSandbagExchange),
        SEAM(p, s, sandbagGeometryLoaded), SEAM(p, s, updateWizardStepList), SEAM(p, s, inputVerticalLayerCount),
        SEAM(p, s, loadFlowResults), SEAM(p, s, loadSedimentResults), SEAM(p, s, loadBankErosionHistory),
        SEAM(p, s, loadWaterQualityResults), SEAM(p, s, loadChemicalResults), SEAM(p, s, loadCohesiveResults),
        SEAM(p, s, loadFlow3DResults), SEAM(p, s, loadConcentration3DHistory), SEAM(p, s, loadSuspendedLoad3DResults),
        SEAM(p, s, loadWaveResults), SEAM(p, s, loadBedLoadFractions), SEAM(p, s, loadSubdomainFlowHistory),
        SEAM(p, s, loadSubdomainSedimentHistory), SEAM(p, s, loadThermal3DResults),
        SEAM(p, s, loadCoastSedimentResults), SEAM(p, s, loadCoastMaximaResults),
    };
    // Every member is a std::function of one size: a member added without its line here
    // stops the build.
    static_assert(sizeof(CViewServices) == 64 * sizeof(std::function<void()>), "walk every view service");
    return entries;
}

std::vector<Entry> ProjectSeamEntries()
{
    const CProjectSeams& s = ProjectSeams();
    const char* const p = "ProjectSeams().";
    static_assert(sizeof(CProjectSeams) == 10 * sizeof(std::function<void()>), "walk every project seam");
    return {
        SEAM(p, s, loadScatterPoints), SEAM(p, s, importScatterPoints), SEAM(p, s, loadBackgroundImage),
        SEAM(p, s, importBitmapImage), SEAM(p, s, importDem), SEAM(p, s, openBoundaryList),
        SEAM(p, s, openParameterSheet), SEAM(p, s, addShapeLayer), SEAM(p, s, writeImageSettingsFile),
        SEAM(p, s, openHistoryPlayer),
    };
}

std::vector<Entry> OtherEntries()
{
    const CProbeSeams& probe = ProbeSeams();
    static_assert(sizeof(CProbeSeams) == 2 * sizeof(std::function<void()>), "walk every probe seam");
    const edit_commit::ResultWriters& writers = edit_commit::InstalledResultWriters();
    static_assert(sizeof(edit_commit::ResultWriters) == 4 * sizeof(std::function<void()>), "walk every writer");
    const ViewMouseHooks& mouse = MouseHooks();
    static_assert(sizeof(ViewMouseHooks) == 2 * sizeof(std::map<int, int>) + 7 * sizeof(std::function<void()>),
                  "walk every mouse hook");
    const orva::UserSeams& user = orva::Seams();
    static_assert(sizeof(orva::UserSeams) == 6 * sizeof(void*), "walk every user seam");
    std::vector<Entry> entries = {
        SEAM("ProbeSeams().", probe, showProbeDialog),
        SEAM("ProbeSeams().", probe, runTabularData),
        SEAM("InstalledResultWriters().", writers, saveFlow3DResults),
        SEAM("InstalledResultWriters().", writers, saveWaterQualityResults),
        SEAM("InstalledResultWriters().", writers, saveChemicalResults),
        SEAM("InstalledResultWriters().", writers, saveCohesiveResults),
        SEAM("MouseHooks().", mouse, editLegend),
        SEAM("MouseHooks().", mouse, editText),
        SEAM("MouseHooks().", mouse, pickShape),
        SEAM("MouseHooks().", mouse, beginPictureDrag),
        SEAM("MouseHooks().", mouse, zoomPicture),
        SEAM("MouseHooks().", mouse, dragPicture),
        SEAM("MouseHooks().", mouse, addReferencePoint),
        SEAM("Seams().", user, messageBox),
        SEAM("Seams().", user, fileChooser),
        SEAM("Seams().", user, colourChooser),
        SEAM("Seams().", user, statusBar),
        SEAM("Seams().", user, waitCursor),
        SEAM("Seams().", user, clipboard),
        {"GetPictureLoader()", GetPictureLoader() != nullptr},
        {"CORVA_GUIDoc geometry check", CORVA_GUIDoc::HasGeometryCheck()},
        {"probe layer hook", HasProbeLayerHook()},
        {"CEditHistory::MeshExtensionReplay()", static_cast<bool>(CEditHistory::MeshExtensionReplay())},
    };
    for (int kind = 0; kind < kHistoryKindCount; ++kind)
        entries.push_back({"HistoryFrameReaders() kind " + std::to_string(kind), HistoryFrameReaders().Find(kind) != nullptr});
    for (const orva::DialogSeamEntry& dialog : orva::DialogSeamEntries())
        entries.push_back({"dialog " + Demangled(*dialog.model), dialog.installed()});
    return entries;
}

#undef SEAM

// The modes a command of the frame sets, and those the tools enter themselves (the
// generation area of a DEM).
std::set<int> ToolModes(const std::map<int, std::string>& commands)
{
    std::set<int> modes{interaction::kDemArea};
    for (const auto& [id, label] : commands)
        if (const int mode = interaction::ModeOfCommand(id); mode > 0)
            modes.insert(mode);
    return modes;
}

// The modes whose steps the view's mouse runs itself.
bool StepsOfTheView(int mode)
{
    using namespace interaction;
    switch (mode) {
    case kZoomBox: case kPan: case kRotate: case kPanImage: case kMoveKLine: case kDeleteShape:
    case kSelectSandbag: case kSelect: case kAddText: case kAddContourLabel: case kDeleteContourLabel:
        return true;
    default:
        return false;
    }
}

class NoEmptySeamsTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        app = &static_cast<CORVA_GUIApp&>(*wxTheApp);
        started = app->InitInstance({});
        orva::test::PumpEvents();
    }
    static void TearDownTestSuite()
    {
        if (CMainFrame* frame = app->Frame()) {
            // Closing asks about the project; the scripted user answers for the test.
            orva::ScopedScriptedSeams quiet;
            frame->Close(true);
            orva::test::PumpEvents();
        }
    }
    void SetUp() override { ASSERT_TRUE(started); }

    CMainFrame& Frame() { return *app->Frame(); }
    CORVA_GUIView& View() { return *app->Frame()->View(); }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(&Frame());
        Frame().GetEventHandler()->ProcessEvent(event);
        orva::test::PumpEvents(2);
    }
    bool Offered(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(&Frame());
        Frame().GetEventHandler()->ProcessEvent(event);
        return !event.GetSetEnabled() || event.GetEnabled();
    }
    bool Handled(int id)
    {
        for (wxEvtHandler* handler : {static_cast<wxEvtHandler*>(&View()), static_cast<wxEvtHandler*>(&Frame()),
                                      static_cast<wxEvtHandler*>(app)})
            if (BoundHandlers::Has(*handler, wxEVT_MENU, id))
                return true;
        return false;
    }
    // The names empty now against the list: those not on it, and those on it (of the same
    // walk, told by `ofThisWalk`) that are filled.
    static void Compare(const std::set<std::string>& empty, const std::function<bool(const std::string&)>& ofThisWalk)
    {
        for (const std::string& name : empty)
            EXPECT_TRUE(kLeftEmpty.count(name)) << "empty: " << name;
        for (const auto& [name, reason] : kLeftEmpty) {
            if (ofThisWalk(name)) {
                EXPECT_TRUE(empty.count(name)) << "on the list but filled: " << name;
            }
        }
    }

    static inline CORVA_GUIApp* app = nullptr;
    static inline bool started = false;
};

}

TEST_F(NoEmptySeamsTest, EverySeamIsInstalledAtStartUp)
{
    std::set<std::string> empty;
    std::vector<Entry> entries = ViewServiceEntries();
    for (auto& more : {ProjectSeamEntries(), OtherEntries()})
        entries.insert(entries.end(), more.begin(), more.end());
    for (const Entry& entry : entries)
        if (!entry.installed)
            empty.insert(entry.name);

    // A tool's steps: the second point of a two-point pick goes to its range hook, every
    // other step to its tool-step hook.
    const std::map<int, std::string> commands = orva::test::FrameCommands(Frame());
    for (int mode : ToolModes(commands)) {
        if (StepsOfTheView(mode))
            continue;
        const ViewMouseHooks& hooks = MouseHooks();
        if (interaction::IsTwoPointPick(mode)) {
            if (auto hook = hooks.rangePicks.find(mode); hook == hooks.rangePicks.end() || !hook->second)
                empty.insert("MouseHooks().rangePicks[" + std::to_string(mode) + "]");
        } else if (auto hook = hooks.toolSteps.find(mode); hook == hooks.toolSteps.end() || !hook->second) {
            empty.insert("MouseHooks().toolSteps[" + std::to_string(mode) + "]");
        }
    }
    EXPECT_GT(entries.size(), 100u);
    // Each dialog model lists itself where some code runs it.
    EXPECT_GE(orva::DialogSeamEntries().size(), 20u);
    Compare(empty, [](const std::string& name) { return name.rfind("command ", 0) != 0; });
}

TEST_F(NoEmptySeamsTest, EveryCommandHasAHandlerAndIsOfferedInAStateTheUserReaches)
{
    const std::map<int, std::string> commands = orva::test::FrameCommands(Frame());
    ASSERT_GT(commands.size(), 200u);
    std::set<int> offered;
    auto note = [&] {
        for (const auto& [id, label] : commands)
            if (Offered(id))
                offered.insert(id);
    };
    note();  // nothing open
    // The history player's own bar, answered by the player.
    std::map<int, std::string> playerTools;
    std::set<int> playerHandled;
    auto notePlayer = [&](CDLGHistoryEditor& player) {
        for (int t = 0; player.ToolBar() && t < static_cast<int>(player.ToolBar()->GetToolCount()); ++t) {
            wxAuiToolBarItem* tool = player.ToolBar()->FindToolByIndex(t);
            if (!tool || tool->GetKind() != wxITEM_NORMAL)
                continue;
            const int id = tool->GetId();
            playerTools.emplace(id, tool->GetShortHelp().utf8_string());
            if (BoundHandlers::Has(player, wxEVT_TOOL, id) || BoundHandlers::Has(*player.ToolBar(), wxEVT_TOOL, id))
                playerHandled.insert(id);
            wxUpdateUIEvent update(id);
            update.SetEventObject(player.ToolBar());
            player.GetEventHandler()->ProcessEvent(update);
            if (!update.GetSetEnabled() || update.GetEnabled())
                offered.insert(id);
        }
    };

    orva::ScopedScriptedSeams seams;
    orva::test::TempFolder folder;
    std::filesystem::copy(orva::test::SourceDir() + "/examples/river_reach", folder / "river_reach",
                          std::filesystem::copy_options::recursive);
    const std::string key = folder / "river_reach/river_reach";
    seams.fileChooser.QueueResult({orva::Widen(key + ".geo")});
    Command(CORVA_GUIApp::kCmdOpen);
    CFFOrva2d_eem* manager = View().CaseManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(View().Global().m_geometryLoaded, 1);
    note();  // the example open

    namespace r = orva::test::results;
    auto nodes = r::NodeTypes::Uniform(manager->m_ni, manager->m_nj);
    for (int k = 0; k < manager->m_ni * manager->m_nj; ++k)
        nodes.types[static_cast<std::size_t>(k)] = manager->m_mesh->GetNode(k)->m_type;
    const std::string caseStem = folder / "river_reach/river_reach_Case-1/river_reach";
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach.mdw",
                     r::FlowResultText(nodes, {1800, 0.5, 3}, [](int, int i, int) {
                         return r::FlowValues{0.1f * float(i), 0.1f, 0.01f, 3.0f, 1.0f, 0.2f, 0.3f, 0};
                     }));
    WriteExampleFlowHistory(caseStem + ".his", nodes, 4);
    r::Sediment sediment;
    sediment.nodes = nodes;
    sediment.window = r::Window::Whole(nodes);
    sediment.mode = 3;
    sediment.classes = 2;
    sediment.time = [](int f) { return 600.0 * f; };
    sediment.values = [](int f, int, int) {
        r::SedimentValues v;
        v.composition = {0.5, 0.5};
        v.bedChange = 0.01 * f;
        v.d50 = 0.002;
        return v;
    };
    r::WriteFrames(caseStem + ".sed", 2, [&](int f) { return sediment.Frame(f); });
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach.bed", r::BedFileText(nodes, 2, 3, {0.5, 0.5}));

    Command(32775);  // Flow Intermediate File
    ASSERT_EQ(View().Global().m_flowResultState, 2);
    note();  // its flow results shown
    for (int overlay : {32831, 32835})  // velocity vectors and contour lines
        Command(overlay);
    note();
    for (int overlay : {32831, 32835})
        Command(overlay);
    Command(32786);
    note();  // in 3D
    Command(32786);

    // A click on a history in the project tree, opened in the history player.
    for (const auto& [subKind, extension] : {std::pair{5, ".his"}, std::pair{9, ".sed"}}) {
        CGlobalData& g = View().Global();
        g.m_previousCaseName = g.m_caseName;
        g.m_requestKind = 1;
        g.m_requestSubKind = subKind;
        g.m_requestPath = orva::Widen(caseStem + extension);
        g.m_caseIndex = 1;
        View().OnUpdate(nullptr, CORVA_GUIView::kHintOpenRequest, nullptr);
        orva::test::PumpEvents(2);
        ASSERT_NE(View().HistoryPlayer(), nullptr) << extension;
        note();
        notePlayer(*View().HistoryPlayer());
    }

    // The module histories of the case, each opened from its menu command. An empty history
    // is refused and changes nothing, so the histories whose editor, export and overlay
    // commands follow a history that opened hold two frames each.
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach.geo_his", "");
    Command(33012);
    note();
    r::ComponentResults components;
    components.nodes = nodes;
    for (const auto& [command, extension] : {std::pair{33128, ".wave_his"}, std::pair{33166, ".sed_his"}}) {
        r::WriteFrames(caseStem + extension, 2, [&](int f) { return components.Frame(f); });
        Command(command);
        note();
    }
    Command(33157);
    note();
    View().Global().m_wqConstituentCount = 2;
    r::WaterQuality wq;
    wq.nodes = nodes;
    wq.numbers = {1, 2};
    wq.values = [](int f, int, int, int c) { return 0.5 * c + f; };
    r::WriteFrames(caseStem + ".wq_his", 2, [&](int f) { return wq.Frame(f); });
    Command(33020);
    note();
    r::Chemical ch;
    ch.nodes = nodes;
    ch.values = [](int f, int i, int) {
        r::ChemicalNode n;
        n.number = i;
        n.concentration = 2.0 * f;
        n.layers = {{1, 0.5, 0.5, 3, 0}};
        return n;
    };
    r::WriteFrames(caseStem + ".ch_his", 2, [&](int f) { return ch.Frame(f); });
    Command(33031);
    note();

    // The bank-erosion history: the banks of every frame where the mesh has them.
    r::BankHistory bank;
    bank.nodes = nodes;
    bank.values = [](int, int, int) { return r::FlowValues{0.1f, 0.1f, 0, 101.0f, 100.0f, 0, 0, 0}; };
    bank.moved = [&](int, int i, int j) {
        const CWHMeshNode& n = *manager->m_mesh->GetNode(i, j);
        return std::pair{static_cast<float>(n.m_x), static_cast<float>(n.m_y)};
    };
    r::WriteFrames(caseStem + ".geo_his", 2, [&](int f) { return bank.Frame(f); });
    Command(33012);
    note();

    // The coastal maxima with their waves.
    folder.WriteFile("river_reach/river_reach_Case-1/river_reach_MAXVars.dat",
                     r::CoastMaximaText(nodes.ni, nodes.nj, 1, 1, 5.0, [](int b, int, int) { return double(b); }));
    Command(33172);
    note();

    // A shapefile layer over the mesh, as a project file lists it.
    const std::string shp = folder / "river_reach/outline.shp";
    SHPHandle handle = SHPCreate(shp.c_str(), SHPT_POLYGON);
    ASSERT_NE(handle, nullptr);
    const CWHMeshNode& first = *manager->m_mesh->GetNode(0, 0);
    const CWHMeshNode& last = *manager->m_mesh->GetNode(manager->m_ni - 1, manager->m_nj - 1);
    double xs[] = {first.m_x, last.m_x, last.m_x, first.m_x, first.m_x};
    double ys[] = {first.m_y, first.m_y, last.m_y, last.m_y, first.m_y};
    SHPObject* outline = SHPCreateSimpleObject(SHPT_POLYGON, 5, xs, ys, nullptr);
    SHPWriteObject(handle, -1, outline);
    SHPDestroyObject(outline);
    SHPClose(handle);
    seams.fileChooser.QueueResult({orva::Widen(shp)});
    orva::ScriptedDialog<CShapeFileLoaderModel> loader([](CShapeFileLoaderModel& model) {
        orva::ScriptedControls controls;
        model.OnInitDialog(controls);
        model.OnRemoveAll(controls);
        controls.SetState(CShapeFileLoaderModel::kFound, 0);
        model.OnAdd(controls);
        model.OnOK();
        return orva::kDialogOk;
    });
    Command(33022);  // Shape File (*.shp)
    ASSERT_EQ(View().Global().m_shapeFileCount, 1);
    note();

    // A picture under the mesh.
    bmp::Spec picture;
    picture.width = 20;
    picture.height = 10;
    seams.fileChooser.QueueResult({orva::Widen(folder.WriteFile("river_reach/photo.bmp", bmp::Bytes(picture)))});
    Command(32927);  // Bitmap Image (*.bmp)
    ASSERT_EQ(View().Global().m_backgroundImageShown, 1);
    note();

    // A polygon begun with the region tool.
    Command(32948);
    note();
    Command(32772);

    // A bag type made in the "Sand Bag Inventory" and checked out.
    Command(33106);
    wxWindow* inventory = View().m_leveeClosureDialog;
    ASSERT_NE(inventory, nullptr);
    dynamic_cast<wxTextCtrl*>(inventory->FindWindow(1531))->ChangeValue("2");
    orva::test::PressButton(inventory, 1526);
    orva::test::PressButton(inventory, wxID_OK);
    note();

    // An I line inserted with the mesh tool, then undone.
    Command(32888);
    const CWHStructuredMesh& mesh = *manager->m_mesh;
    const CWHMeshNode& node = *mesh.GetNode(mesh.GetI() / 2, mesh.GetJ() / 2);
    const CWHMeshNode& next = *mesh.GetNode(mesh.GetI() / 2 + 1, mesh.GetJ() / 2 + 1);
    const CGlobalData& g = View().Global();
    double sx = 0, sy = 0, sz = 0;
    View().WorldToScreen((node.m_x + next.m_x) / 2 - g.m_originX, (node.m_y + next.m_y) / 2 - g.m_originY, sx, sy, sz);
    const wxPoint cell(static_cast<int>(sx + 0.5), static_cast<int>(g.m_viewportHeight - sy + 0.5));
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent click(type);
        click.SetPosition(cell);
        click.SetLeftDown(type == wxEVT_LEFT_DOWN);
        click.SetEventObject(&View());
        View().ProcessWindowEvent(click);
    }
    ASSERT_GT(View().m_editRecordCount, 0);
    note();  // an edit to save or undo
    Command(32897);
    note();  // an undone edit to restore
    Command(32772);

    // Other model kinds: the coastal one, and the 3D one with three levels.
    Command(33070);
    note();
    orva::ScriptedDialog<CInputValueModel> layers([](CInputValueModel& model) {
        model.m_value = 3;
        return orva::kDialogOk;
    });
    seams.messageBox.QueueAnswer(orva::kAnswerYes);
    Command(33087);
    ASSERT_EQ(View().Global().m_modelKind, 6);
    note();
    Command(32786);
    note();  // a 3D case in 3D
    // A thermal history of the 3D case, whose editor follows a history that opened.
    r::LayerHistory thermal;
    thermal.layout = r::LayerLayout::Thermal;
    thermal.nodes = nodes;
    thermal.levels = 3;
    thermal.value = [](int f, int, int i, int, int k) { return float(10 + f + k) + 0.125f * float(i); };
    r::WriteFrames(caseStem + ".thermal_his", 2, [&](int f) { return thermal.Frame(f); });
    Command(33157);
    note();

    ASSERT_FALSE(playerTools.empty());
    std::set<std::string> empty;
    std::map<int, std::string> all = commands;
    all.insert(playerTools.begin(), playerTools.end());
    for (const auto& [id, label] : all) {
        const std::string name = "command " + std::to_string(id);
        const bool handled = playerTools.count(id) ? playerHandled.count(id) > 0 : Handled(id);
        if (!handled || !offered.count(id))
            empty.insert(name);
        if (empty.count(name) && !kLeftEmpty.count(name))
            ADD_FAILURE() << name << " (" << label << ")" << (handled ? " is never offered" : " has no handler");
    }
    for (const auto& [name, reason] : kLeftEmpty) {
        if (name.rfind("command ", 0) == 0) {
            EXPECT_TRUE(empty.count(name)) << "on the list but handled and offered: " << name;
        }
    }
}
