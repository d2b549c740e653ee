// The project tree's open requests (update hint 90): the tree leaves what was clicked in the
// shared state and the view opens it, asking first to change to the item's case when it
// belongs to another one.
#include "boundary/constituent_boundary_files.h"
#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/scalar_field.h"
#include "datastore/vector_field.h"
#include "datastore/path_functions.h"
#include "datastore/warehouse.h"
#include "parameters/parameter_record.h"
#include "platform/dialog_seam.h"
#include "platform/seams.h"
#include "playback/display_variable_rules.h"
#include "playback/input_file_checker.h"
#include "playback/open_request.h"
#include "playback/ui/result_command_steps.h"
#include "shell/project_seams.h"
#include "render/bitmap_image.h"
#include "render/gl_text.h"
#include "render/mesh_plane.h"
#include "render/plane_set.h"
#include "render/renderer.h"
#include "shell/main_frame.h"
#include "shell/orva_gui_view.h"
#include "shell/shown_data.h"
#include "shell/view_services.h"
#include "tools/ui/pending_edit_guard.h"
#include "playback/ui/loaded_run_status.h"

namespace {

bool Exists(const std::wstring& path)
{
    return FileExists(path) != 0;
}

// Yes to the switch; the load then settles the edits in force, as Load does, since it reads
// the other case's files in place of them.
bool GoToCase(const std::wstring& current, const std::wstring& target)
{
    return orva::ShowMessage(CaseChangeQuestion(current, target), kQuestionCaption, orva::MessageIcon::Question,
                             orva::MessageButtons::YesNo) == orva::kAnswerYes;
}

void ShapeLayerVisible(CORVA_GUIView& view, bool shown)
{
    const CGlobalData& g = view.Global();
    CFFOrva2d_eem* manager = view.CaseManager();
    if (g.m_selectedShapeLayer < 0 || !manager || !view.m_renderer)
        return;
    // Hiding needs shapes to hide; showing hands the renderer whatever there is.
    if (!shown && manager->m_shapes.empty())
        return;
    for (CSHPObject& shape : manager->m_shapes)
        if (shape.m_layer == g.m_selectedShapeLayer)
            shape.m_visible = shown ? 1 : 0;
    view.m_renderer->SetShapeObjects(manager->m_shapes.empty() ? nullptr : manager->m_shapes.data(),
                                     manager->m_shapeCount);
}

void ImageVisible(CORVA_GUIView& view, int shown)
{
    if (view.m_renderer && view.m_renderer->Image())
        view.m_renderer->Image()->SetVisible(shown);
}

// A variable clicked that has no values of its own to draw (the node types, which the value
// tools edit on the mesh's nodes): the status bar says so and names what the view still
// draws. The 3D kind draws a variable, or a class of a vector, from its slices.
void SayWhyNotDrawn(CORVA_GUIView& view)
{
    const CGlobalData& g = view.Global();
    if (g.m_requestKind != 0 || !view.m_displayedField || view.m_displayedField->GetName() == g.m_scalarVariable)
        return;
    CFFOrva2d_eem* manager = view.CaseManager();
    CWHFieldSet* fields = manager ? manager->m_fieldSet : nullptr;
    if (!fields || fields->GetScalarField(g.m_scalarVariable))
        return;
    if (CWHVectorField* vector = fields->GetVectorField(g.m_vectorVariable); vector && vector->GetComponent(g.m_scalarVariable))
        return;
    const std::wstring slice = display_rules::SliceSuffix(0, 0);
    if (fields->GetScalarField(g.m_scalarVariable + slice) || fields->GetVectorField(g.m_vectorVariable + slice))
        return;
    if (orva::IStatusBar* bar = orva::Seams().statusBar)
        bar->SetPaneText(0, g.m_scalarVariable + L" has no values to draw: it is set on the mesh's nodes with the value "
                                                   L"tools. The view still shows " +
                                view.m_displayedField->GetName() + L".");
}

// The request's file was refused, or its case was not reached (No to the question, a case
// that could not be loaded): what the click changed is given back when it ends.
bool Refused()
{
    CShownData::Refuse();
    return false;
}

// The files of a case that are opened in their case: all but its mesh, which loads the case
// itself, and the layers, which are the project's.
bool OpensInItsCase(CaseFileAction action)
{
    switch (action) {
    case CaseFileAction::NodeStrings:
    case CaseFileAction::Parameters:
    case CaseFileAction::Command:
    case CaseFileAction::FlowRun:
    case CaseFileAction::SedimentRun:
    case CaseFileAction::History:
        return true;
    default:
        return false;
    }
}

void ScatterPointsVisible(CORVA_GUIView& view, int shown)
{
    if (view.m_renderer)
        view.m_renderer->SetScatterPointsVisible(&shown);
}

}

// False when the request ends without the final display step.
bool CORVA_GUIView::ServeCaseFileRequest(std::optional<CShownData>& shown)
{
    CGlobalData& g = Global();
    const int subKind = g.m_requestSubKind;
    const std::wstring path = g.m_requestPath;
    const std::wstring target = TargetCaseName(g.m_caseIndex);
    const CaseFileAction action = CaseFileActionOf(subKind);
    std::wstring folder;
    SplitPath(path, folder, 0);

    if (OpensInItsCase(action) && g.m_caseName != target) {
        // The case first, read as Load reads it, then the file on the case's own mesh as a
        // click in that case serves it: a file of another case never meets the mesh of the
        // one open. The switch makes the case's newest run current; the click's run goes back.
        std::wstring* run = action == CaseFileAction::FlowRun       ? &g.m_flowRunName
                            : action == CaseFileAction::SedimentRun ? &g.m_sedimentRunName
                                                                    : nullptr;
        const std::wstring clickedRun = run ? *run : std::wstring();
        if (!GoToCase(g.m_caseName, target) || !LoadCase(target, g.m_caseIndex))
            return Refused();
        shown.emplace(*this);
        g.m_previousCaseName = g.m_caseName;
        if (run)
            *run = clickedRun;
    }

    switch (action) {
    case CaseFileAction::Geometry:
        // The tree has named the clicked case current; the case open is the one before the click.
        g.m_caseName = g.m_previousCaseName;
        if (!LoadCase(target, g.m_caseIndex))
            return Refused();
        return true;
    case CaseFileAction::NodeStrings: {
        // The list writes the strings and the sheets the case's files: for the mesh on disk.
        if (!SettlePendingMeshEdits(*this))
            return false;
        m_projectFolder = folder;
        m_boundaryCase = target;
        const std::wstring nsg = folder + L"/" + m_projectName + L".nsg";
        int read = 1;
        LoadBoundaryConditions(nsg, read);
        ApplyDisplayVariable();
        if (!m_boundaryStringSet || !ProjectSeams().openBoundaryList)
            return true;
        if (ProjectSeams().openBoundaryList(*this, *m_boundaryStringSet, m_boundaryCase) != orva::kDialogOk)
            return true;
        if (CFFOrva2d_eem* m = CaseManager(); m && m->MayReplaceCaseFiles({nsg})) {
            m->WriteBoundaryConditions(nsg);
            WriteConstituentBoundaryFiles(*m, nsg);
        }
        return true;
    }
    case CaseFileAction::Parameters: {
        if (!SettlePendingMeshEdits(*this))
            return false;
        if (subKind == 2)
            m_flowParameterCase = target;
        if (subKind == 6)
            m_sedimentParameterCase = target;
        m_projectFolder = folder;
        CFFOrva2d_eem* m = CaseManager();
        if (m && m->m_parameters) {
            m->m_parameters->m_caseFolder = folder;
            m->m_parameters->m_fileStem = m_projectName;
        }
        // Each sheet command reads its module's files of the current case itself.
        switch (subKind) {
        case 2:
            OnSetFlowParameters();
            break;
        case 6:
            OnSetSedimentParameters();
            break;
        case 13:
            OnSetWaterQualityParameters();
            break;
        default:
            OnSetChemicalParameters();
            break;
        }
        return true;
    }
    case CaseFileAction::Command:
        switch (subKind) {
        case 3:
            OnFlowIntermediateFile();
            break;
        case 7:
            OnSedimentIntermediateFile();
            break;
        case 14:
            OnWaterQualityIntermediateFile();
            break;
        case 20:
            LoadIntermediateFile(L".cs_mdw", 6);
            break;
        case 22:
            // The 3D flow history, with the suspended-load history beside it, as the menu opens it.
            OnFlowHistoryFile();
            break;
        default:
            OnChemicalIntermediateFile();
            break;
        }
        return true;
    case CaseFileAction::FlowRun:
        return ServeFlowRunRequest(path);
    case CaseFileAction::SedimentRun:
        return ServeSedimentRunRequest(path);
    case CaseFileAction::History:
        return ServeHistoryRequest(*FindHistoryRequest(subKind), path);
    case CaseFileAction::ShowImage:
        ImageVisible(*this, 1);
        return true;
    case CaseFileAction::ShowScatterPoints:
        ScatterPointsVisible(*this, 1);
        return true;
    case CaseFileAction::Nothing:
        break;
    }
    return true;
}

bool CORVA_GUIView::ServeFlowRunRequest(const std::wstring& path)
{
    CGlobalData& g = Global();
    if (g.m_modelKind == 6) {
        if (!LoadTaken(*this, 7, path, 2))
            return Refused();
        Refresh();
    } else {
        if (CInputFileChecker().CheckFlowResultFile(3, path) != 3)
            return Refused();
        std::wstring folder, name;
        SplitPath(path, folder, 0);
        SplitPath(path, name, 1);
        if (!LoadTaken(*this, 2, path, 3))
            return Refused();
        const std::wstring companion =
            folder + L"/" + (name.size() >= 4 ? name.substr(0, name.size() - 4) : name) + L".sdm";
        if (Exists(companion)) {
            LoadDataFile(3, companion, 2);
            g.m_sedimentRunName = g.m_flowRunName;
        } else {
            g.m_sedimentResultState = 0;
        }
        Refresh();
    }
    if (CFFOrva2d_eem* m = CaseManager())
        m->RebuildDataTree();
    return true;
}

bool CORVA_GUIView::ServeSedimentRunRequest(const std::wstring& path)
{
    CGlobalData& g = Global();
    const bool passed = CInputFileChecker().CheckSedimentResultFile(2, path) != 0;
    if (!passed && g.m_fractionResultState == 0 && g.m_sediment3dResultState == 0)
        return Refused();
    g.m_sedimentResultState = 2;
    std::wstring folder, name;
    SplitPath(path, folder, 0);
    SplitPath(path, name, 1);
    auto less = [](const std::wstring& s, std::size_t n) { return s.size() >= n ? s.substr(0, s.size() - n) : s; };
    if (g.m_modelKind != 6) {
        if (!passed || !LoadTaken(*this, 3, path, 2))
            return Refused();
        const std::wstring companion = folder + L"/" + less(name, 4) + L".flw";
        if (Exists(companion)) {
            LoadDataFile(2, companion, 3);
            g.m_flowRunName = g.m_sedimentRunName;
        } else {
            g.m_flowResultState = 0;
        }
    } else if (path.find(L"sdm3d") != std::wstring::npos) {
        LoadDataFile(9, path, 2);
        g.m_sediment3dResultState = 2;
        const std::wstring fractions = less(path, 6) + L".sdm";
        if (Exists(fractions)) {
            LoadDataFile(11, fractions, 2);
            g.m_fractionResultState = 2;
        }
    } else {
        LoadDataFile(11, path, 2);
        g.m_fractionResultState = 2;
        const std::wstring suspended = less(path, 4) + L".sdm3d";
        if (Exists(suspended)) {
            LoadDataFile(9, suspended, 2);
            g.m_sediment3dResultState = 2;
        }
    }
    if (CFFOrva2d_eem* m = CaseManager())
        m->RebuildDataTree();
    Refresh();
    return true;
}

bool CORVA_GUIView::ServeHistoryRequest(const HistoryRequest& request, const std::wstring& path)
{
    CGlobalData& g = Global();
    m_currentHistoryKind = request.historyKind;
    CFFOrva2d_eem* manager = CaseManager();
    if (request.fitTest == HistoryFitTest::Flow) {
        if (CInputFileChecker().CheckFlowResultFile(4, path) != 4)
            return Refused();
        g.m_sedimentTransportMode = 0;
        g.m_sedimentResultState = 0;
    } else if (request.fitTest == HistoryFitTest::Sediment) {
        g.m_sedimentTransportMode = CInputFileChecker().CheckSedimentResultFile(3, path);
        if (g.m_sedimentTransportMode == 0)
            return Refused();
    }
    if (request.fitTest != HistoryFitTest::None) {
        bool fits = manager != nullptr;
        if (fits && request.fitTest == HistoryFitTest::Flow)
            fits = manager->CheckFlowHistoryNodes(manager->m_ni, manager->m_nj, path);
        else if (fits && request.fitTest == HistoryFitTest::Sediment)
            fits = manager->CheckSedimentHistoryNodes(manager->m_ni, manager->m_nj, path) != 0;
        else if (fits && request.fitTest == HistoryFitTest::Bank) {
            // Without the bank-erosion history's reader there is nothing to test or load.
            if (!ViewServices().checkBankHistoryNodes)
                return Refused();
            fits = ViewServices().checkBankHistoryNodes(*this, path);
        }
        if (!fits || m_editRecordCount > 0) {
            g.m_caseName = g.m_previousCaseName;
            orva::ShowMessage(request.failureMessage, kFileErrorCaption, orva::MessageIcon::Warning,
                              orva::MessageButtons::Ok);
            return Refused();
        }
    }
    SplitPath(path, m_projectFolder, 0);
    if (request.historyKind == kSedimentHistory)
        g.m_sedimentResultState = 3;
    else if (request.historyKind == kBankHistory)
        g.m_sedimentResultState = 4;
    else if (request.historyKind == kWaterQualityHistory)
        g.m_wqResultState = 3;
    else if (request.historyKind == kChemicalHistory)
        g.m_chemicalResultState = 3;
    if (!LoadTaken(*this, request.family, path, request.loadSubKind))
        return Refused();
    CFFOrva2d_eem* m = CaseManager();
    const int frames =
        m && request.historyKind >= 0 && request.historyKind < kHistoryKindCount ? m->m_histories[request.historyKind].m_frameCount : 0;
    OpenHistoryPlayer(frames, true);
    return true;
}

void CORVA_GUIView::ServeOpenRequest()
{
    CGlobalData& g = Global();
    switch (OpenRequestActionOf(g.m_requestKind)) {
    case OpenRequestAction::ShowVariable:
        RemoveContourLabels(*this);
        break;
    case OpenRequestAction::RebuildRoot:
        if (g.m_geometryLoaded != 0 || g.m_shapeLayersLoaded != 0)
            if (CFFOrva2d_eem* manager = CaseManager())
                manager->RefreshProjectTree();
        break;
    case OpenRequestAction::ShowShapeLayer:
    case OpenRequestAction::HideShapeLayer:
        ShapeLayerVisible(*this, OpenRequestActionOf(g.m_requestKind) == OpenRequestAction::ShowShapeLayer);
        break;
    case OpenRequestAction::ShowImage:
        ImageVisible(*this, 1);
        break;
    case OpenRequestAction::HideImage:
        ImageVisible(*this, 0);
        break;
    case OpenRequestAction::ShowScatterPoints:
        ScatterPointsVisible(*this, 1);
        break;
    case OpenRequestAction::HideScatterPoints:
        ScatterPointsVisible(*this, 0);
        break;
    case OpenRequestAction::CaseFile: {
        // The click leaves its item's texts in the variable's place.
        const std::wstring item = g.m_scalarVariable, parent = g.m_vectorVariable;
        std::optional<CShownData> before;
        before.emplace(*this, CShownData::kBeforeTreeClick);
        const bool show = ServeCaseFileRequest(before);
        if (before->Refused()) {
            before->Restore();
            HighlightLoadedCase();
            return;
        }
        if (!show) {
            HighlightLoadedCase();
            return;
        }
        // The clicked item stays highlighted in the File View a case's load rebuilt.
        HighlightCaseItem(parent, item);
        break;
    }
    case OpenRequestAction::DisplayOnly:
        break;
    }
    ShowData(*this);
    SayWhyNotDrawn(*this);
}
