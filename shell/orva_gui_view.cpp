#include "shell/orva_gui_view.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

#include "boundary/sandbag_set.h"
#include "datastore/data_set.h"
#include "datastore/file_filters.h"
#include "datastore/structured_mesh.h"
#include "datastore/sub_region.h"
#include "datastore/warehouse.h"
#include "platform/seams.h"
#include "platform/wx/wx_shown_window.h"
#include "platform/wx/wx_work_in_progress.h"
#include "playback/input_file_checker.h"
#include "playback/visible_window.h"
#include "render/renderer.h"
#include "render/view/annotation_layout.h"
#include "shell/draw_hold.h"
#include "shell/orva_gui_doc.h"
#include "playback/ui/constituent_families.h"
#include "playback/ui/flow3d_families.h"
#include "playback/ui/wave_coast_families.h"
#include "playback/ui/flow_family.h"
#include "playback/ui/module_history_3d_commands.h"
#include "playback/ui/sediment_family.h"
#include "playback/ui/table_data_dialog.h"
#include "shell/view_services.h"
#include "tools/ui/pending_edit_guard.h"

namespace {

// RGBA with 8 bits a channel, double buffered, 16 depth and 8 stencil bits; the closest
// format the display offers when it has not exactly that.
wxGLAttributes ViewPixelFormat()
{
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().MinRGBA(8, 8, 8, 8).Depth(16).Stencil(8).EndList();
    if (wxGLCanvas::IsDisplaySupported(attributes))
        return attributes;
    wxGLAttributes fallback;
    fallback.PlatformDefaults().RGBA().DoubleBuffer().Depth(16).EndList();
    if (wxGLCanvas::IsDisplaySupported(fallback))
        return fallback;
    wxGLAttributes defaults;
    defaults.Defaults().EndList();
    return defaults;
}

// From the mesh's index of its active nodes, kept between draws, so a redraw after a pan
// does not scan the whole mesh 16 times.
CVisibleWindowFinder& VisibleWindowFinder()
{
    static CVisibleWindowFinder finder;
    return finder;
}

}

CORVA_GUIView::CORVA_GUIView(wxWindow* parent, wxWindowID id)
    : wxGLCanvas(parent, ViewPixelFormat(), id, wxDefaultPosition, wxDefaultSize,
                 wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS),
      m_timer1(this, kTimer1)
{
    m_wareHouse = std::make_unique<CWareHouse>();
    m_fileFilters = std::make_unique<CFileFilters>(m_wareHouse.get());
    BindShapefileCommands();
    BindSurveyDataCommands();
    BindBackgroundImageCommands();
    BindTiffExportCommands();
    if (ViewServices().createShapeLib)
        m_shapeLib = ViewServices().createShapeLib();
    m_global->m_mainViewWindow = reinterpret_cast<std::uintptr_t>(this);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CORVA_GUIView::OnPaint, this);
    Bind(wxEVT_SIZE, &CORVA_GUIView::OnSize, this);
    Bind(wxEVT_TIMER, &CORVA_GUIView::OnTimer1, this, kTimer1);
    BindProjectCommands();
    BindNavigationCommands();
    BindDisplayToggles();
    BindDisplayOptionsCommands();
    BindBitmapExport();
    Bind3DPlaneControls();
    BindVerticalDistribution();
    BindMouseHandlers();
    BindPrintCommands();
    BindNodeStringCommands();
    BindSandbagCommands();
    BindEditCommands();
    InstallPendingEditGuard(*this);
    BindMeshToolCommands();
    BindRegionCommands();
    BindMeshMouseSteps();
    BindStructureCommands();
    BindProbeCommands();
    // The probe's "Table..." command opens the results' table through ProbeSeams().
    InstallTableDataDialog();
    BindXYPlotCommands();
    BindRunSimulationCommand();
    BindWizardCommands();
    BindParameterCommands();
    BindModelKindCommands();
    BindCaseCommands();
    BindHistoryPlayerCommands();
    BindFrameExportCommands();
    BindFlowOverlayCommands();
    BindResultCommands();
    BindHistoryExportCommands();
    BindModuleHistoryCommands();
    BindWaveAndCoastCommands();
    BindAsciiGridCommands();
    ViewServices().applyDisplayVariable = [](CORVA_GUIView& view) { view.ApplyDisplayVariable(); };
    ViewServices().serveOpenRequest = [](CORVA_GUIView& view) { view.ServeOpenRequest(); };
    ViewServices().loadBoundaryConditions = [](CORVA_GUIView& view, const std::wstring& path, int& readFlag) {
        view.LoadBoundaryConditions(path, readFlag);
    };
    InstallFlowFamilies(ViewServices());
    InstallSedimentFamilies(ViewServices());
    InstallConstituentFamilies(ViewServices());
    InstallFlow3DFamilies(ViewServices());
    InstallWaveAndCoastFamilies(ViewServices());
    InstallModule3DHistoryCommands(ViewServices());
    // Opening a document checks its geometry file as the load hub does.
    CORVA_GUIDoc::SetGeometryCheck([](const std::wstring& stem) { return CInputFileChecker().CheckGeometryFile(stem); });
}

CORVA_GUIView::~CORVA_GUIView()
{
    RemovePendingEditGuard(*this);
    m_timer1.Stop();
    // A window closed by its frame saved at the close, before its bars went.
    if (!m_savedForExit && ViewServices().saveProjectFile)
        ViewServices().saveProjectFile(*this);
    CloseModeless(m_historyPlayer);
    CloseModeless(m_probeDialog);
    CloseModeless(m_leveeClosureDialog);
    CloseModeless(m_wizard);
    m_fileFilters.reset();
    m_wareHouse.reset();
    // The renderer's lists, the font lists and the textures are freed in the context.
    if (m_glContext)
        m_glContext->SetCurrent(*this);
    if (m_glContext && m_lastPicture)
        glDeleteTextures(1, &m_lastPicture);
    m_renderer.reset();
    m_resources.reset();
    m_glContext.reset();
}

void CORVA_GUIView::CloseModeless(wxDialog*& dialog)
{
    if (dialog)
        dialog->Destroy();
    dialog = nullptr;
}

bool CORVA_GUIView::CreateGLResources()
{
    if (m_glContext)
        return true;
    if (m_creatingGL)
        return false;  // a paint while the frame is first laid out
    m_creatingGL = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_creatingGL};
    // The context needs the window on the screen.
    if (wxWindow* top = wxGetTopLevelParent(this); top && !top->IsShown()) {
        top->Show();
        // Let the window system lay the frame out, so the first scene is sized for it.
        wxYield();
    }
    auto context = std::make_unique<wxGLContext>(this);
    if (!context->IsOK() || !context->SetCurrent(*this))
        return false;
    m_glContext = std::move(context);
    m_global->m_mainViewWindow = reinterpret_cast<std::uintptr_t>(this);
    m_resources = std::make_unique<CGLViewResources>(Global());
    if (!m_renderer)
        m_renderer = std::make_unique<CGLRenderer>();
    m_renderer->LoadDefaultTextures();
    UpdateViewportSize();
    return true;
}

bool CORVA_GUIView::MakeCurrent()
{
    if (!m_glContext)
        return CreateGLResources();
    return m_glContext->SetCurrent(*this);
}

CGLGlyphDevice* CORVA_GUIView::GlyphDevice()
{
    return m_resources ? m_resources->Device() : nullptr;
}

void CORVA_GUIView::UpdateViewportSize()
{
    const double scale = GetContentScaleFactor();
    const wxSize size = GetClientSize() * scale;
    m_global->m_viewportWidth = size.GetWidth();
    m_global->m_viewportHeight = size.GetHeight();
    // The view's texts, margins and ticks stand as tall beside the window's menus at any scale.
    m_global->m_pixelScale = scale;
    if (CGLGlyphDevice* device = GlyphDevice())
        device->SetPixelScale(scale);
}

void CORVA_GUIView::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    // Moved to a screen of another scale: laid out anew as for a new size.
    if (GetContentScaleFactor() != Global().m_pixelScale) {
        wxSizeEvent rescaled(GetSize(), GetId());
        OnSize(rescaled);
    }
    const wxSize size = GetClientSize() * GetContentScaleFactor();
    const bool sameSize = size.GetWidth() == m_lastPictureWidth && size.GetHeight() == m_lastPictureHeight;
    if (orva::WorkInProgress::Active() || (m_lastPictureShown && sameSize)) {
        PaintLastPicture();
        return;
    }
    // A paint inside a hold (a toolbar laid out while a project opens) is owed to the
    // hold's end like any draw: drawn in full there, it would draw a million-node scene twice.
    OnDraw(&dc);
}

void CORVA_GUIView::KeepLastPicture()
{
    const int w = Global().m_viewportWidth, h = Global().m_viewportHeight;
    if (w <= 0 || h <= 0)
        return;
    if (!m_lastPicture)
        glGenTextures(1, &m_lastPicture);
    glBindTexture(GL_TEXTURE_2D, m_lastPicture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Read back and loaded again rather than copied inside the library: a software renderer
    // copies a window's picture into a texture with a flipping blit, whose shader it compiles
    // at the first copy (some 40-60 ms of the start), while these two are plain copies in the
    // window's own pixel order.
    m_lastPicturePixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, m_lastPicturePixels.data());
    if (w == m_lastPictureWidth && h == m_lastPictureHeight) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, m_lastPicturePixels.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, m_lastPicturePixels.data());
        m_lastPictureWidth = w;
        m_lastPictureHeight = h;
    }
    glPopClientAttrib();
    glBindTexture(GL_TEXTURE_2D, 0);
}

void CORVA_GUIView::PaintLastPicture()
{
    // Before any picture (a paint while the start's file opens), the view is cleared.
    if (!MakeCurrent())
        return;
    const wxSize size = GetClientSize() * GetContentScaleFactor();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glViewport(0, 0, size.GetWidth(), size.GetHeight());
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, size.GetWidth(), 0, size.GetHeight(), -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (m_lastPicture) {
        // As it was drawn, from the bottom left: a window grown meanwhile shows white beside it.
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, m_lastPicture);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        const double w = m_lastPictureWidth, h = m_lastPictureHeight;
        glBegin(GL_QUADS);
        glTexCoord2d(0, 0);
        glVertex2d(0, 0);
        glTexCoord2d(1, 0);
        glVertex2d(w, 0);
        glTexCoord2d(1, 1);
        glVertex2d(w, h);
        glTexCoord2d(0, 1);
        glVertex2d(0, h);
        glEnd();
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
    wxGLCanvas::SwapBuffers();
}

void CORVA_GUIView::Refresh(bool eraseBackground, const wxRect* rect)
{
    m_lastPictureShown = false;
    wxGLCanvas::Refresh(eraseBackground, rect);
}

void CORVA_GUIView::OnSize(wxSizeEvent& event)
{
    event.Skip();
    m_lastPictureShown = false;
    m_drawAgainOnceSized = true;
    const CGlobalData& g = Global();
    auto layout = [&] {
        return DefaultAnnotationLayout(g.m_viewportWidth, g.m_viewportHeight, g.Pixels(g.m_marginLeft),
                                       g.Pixels(g.m_marginRight), g.Pixels(g.m_marginTop), g.Pixels(g.m_marginBottom));
    };
    const AnnotationLayout before = layout();
    UpdateViewportSize();
    // A scene made before the window had its size keeps no layout of that size.
    if (m_renderer)
        FollowAnnotationLayout(*m_renderer, before, layout());
    if (m_renderer)
        if (CGLPlotXYZAxis* axes = m_renderer->Axes())
            axes->UpdateTickLabels();
}

void CORVA_GUIView::OnTimer1(wxTimerEvent&)
{
    // Not in the middle of long work: the next tick looks again.
    if (orva::WorkInProgress::Active())
        return;
    if (ViewServices().pollSandbagExchange)
        ViewServices().pollSandbagExchange(*this);
}

namespace {

// The views whose draws are held: the holds open on each and whether a draw was asked for.
struct HeldDraws {
    int holds = 0;
    bool asked = false;
};
std::map<const CORVA_GUIView*, HeldDraws>& Held()
{
    static std::map<const CORVA_GUIView*, HeldDraws> held;
    return held;
}

}  // namespace

ViewDrawHold::ViewDrawHold(CORVA_GUIView& view) : m_view(view)
{
    ++Held()[&view].holds;
}

ViewDrawHold::~ViewDrawHold()
{
    auto it = Held().find(&m_view);
    if (it == Held().end() || --it->second.holds > 0)
        return;
    const bool asked = it->second.asked;
    Held().erase(it);
    if (asked)
        m_view.DrawScene();
}

bool ViewDrawHold::HeldBack(const CORVA_GUIView& view)
{
    auto it = Held().find(&view);
    if (it == Held().end())
        return false;
    it->second.asked = true;
    return true;
}

void CORVA_GUIView::OnDraw(wxDC*)
{
    // Every draw, the layout-only ones too, is of the window at the size the window manager
    // gives it at the start.
    orva::SettleShownWindow();
    if (ViewDrawHold::HeldBack(*this)) {
        // The fast draw of the annotations alone into the back buffer, not shown: each draw
        // moves what draws lay out (the legend fits its width to its labels step by step),
        // so the full draw at the hold's end shows the picture of every draw.
        if (m_renderer) {
            const int fast = CGLStructuredMeshPlane::kLayoutDraw, was = m_renderer->m_fastDraw;
            m_renderer->SetFastDraw(&fast);
            RenderScene();
            m_renderer->SetFastDraw(&was);
        }
        return;
    }
    DrawScene();
}

void CORVA_GUIView::ApplyProjection()
{
    const CGlobalData& g = *m_global.operator->();
    m_renderer->SetViewport(g.m_viewportWidth, g.m_viewportHeight, g.Pixels(g.m_marginLeft), g.Pixels(g.m_marginRight),
                            g.Pixels(g.m_marginBottom), g.Pixels(g.m_marginTop));
    m_renderer->SetProjection(m_viewExtent[0], m_viewExtent[1], m_viewExtent[2], m_viewExtent[3], m_viewExtent[4],
                              m_viewExtent[5]);
}

void CORVA_GUIView::DrawScene()
{
    orva::SettleShownWindow();
    orva::WaitCursorScope wait;
    if (RenderScene()) {
        KeepLastPicture();
        wxGLCanvas::SwapBuffers();
        m_lastPictureShown = true;
        PrepareVisibleWindowSoon();
        // A bar hidden or shown sizes the view before the toolkit sizes its window, and the
        // window's buffer follows at the swap: the picture just drawn lacks the rows the
        // window gained (a black strip over the view, the title in it).
        if (std::exchange(m_drawAgainOnceSized, false))
            CallAfter([this] { Refresh(false); });
        return;
    }
    // With nothing loaded every paint shows the cleared picture and how to start, never
    // what closed menus and dialogs left in the window.
    if (Global().m_geometryLoaded == 0 && m_renderer && MakeCurrent()) {
        m_renderer->DrawHint(GlyphDevice(), L"Open a geometry or project file");
        wxGLCanvas::SwapBuffers();
    }
}

void CORVA_GUIView::ClearPicture()
{
    glClearColor(1, 1, 1, 1);
    glClearDepth(1);
    glClearStencil(0);
    // Depth and stencil share one buffer: cleared together, the driver writes it whole
    // rather than keeping each pixel's stencil bits (a software driver's clear is then a
    // fifth of the time).
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

bool CORVA_GUIView::RenderScene(bool wholePicture)
{
    // Whatever this draws, the back buffer no longer holds the kept picture.
    m_lastPictureShown = false;
    if (!MakeCurrent())
        return false;
    CGlobalData& g = Global();
    ClearPicture();
    if (g.m_geometryLoaded == 0 || !m_renderer)
        return false;

    CGLBitmapImage* image = m_renderer->Image();
    const bool imageShown = image && image->m_shown && (m_renderer->m_view2D || wholePicture);
    if (imageShown && !g.m_imageGeoreferenced) {
        image->SetImageProjection(m_imageViewBox[0], m_imageViewBox[1], m_imageViewBox[2], m_imageViewBox[3]);
        image->Draw(0, 0);
    }
    ApplyProjection();
    if (imageShown && g.m_imageGeoreferenced)
        image->Draw(g.m_originX, g.m_originY);

    if (CWHDataSet* data = m_wareHouse->GetDataSet(0))
        if (CWHStructuredMesh* mesh = data->GetStructuredMesh(g.m_projectKey)) {
            g.m_visibleIMin = 0;
            g.m_visibleIMax = mesh->GetI();
            g.m_visibleJMin = 0;
            g.m_visibleJMax = mesh->GetJ();
            if (!wholePicture && static_cast<long long>(mesh->GetI()) * mesh->GetJ() > 10000)
                ComputeVisibleWindow();
        }
    m_renderer->Draw();
    return true;
}

void CORVA_GUIView::ComputeVisibleWindow()
{
    CGlobalData& g = Global();
    if (g.m_modelKind == 6 || g.m_modelKind == 7)
        return;
    CWHDataSet* data = m_wareHouse->GetDataSet(0);
    CWHStructuredMesh* mesh = data ? data->GetStructuredMesh(g.m_projectKey) : nullptr;
    if (!mesh)
        return;
    std::array<std::array<double, 2>, 16> samples{};
    const double width = g.m_viewportWidth, height = g.m_viewportHeight;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double x = 0, y = 0, z = 0;
            ScreenToWorld(i * width / 3, j * height / 3, x, y, z);
            samples[static_cast<std::size_t>(i * 4 + j)] = {x + g.m_originX, y + g.m_originY};
        }
    const double span = std::max(g.m_extentXMax - g.m_extentXMin, g.m_extentYMax - g.m_extentYMin);
    VisibleIndexRange window = VisibleWindowFinder().Find(*mesh, samples, span);
    if (!m_renderer->m_view2D)
        window = {0, mesh->GetI(), 0, mesh->GetJ()};
    g.m_visibleIMin = window.iBegin;
    g.m_visibleIMax = window.iEnd;
    g.m_visibleJMin = window.jBegin;
    g.m_visibleJMax = window.jEnd;
}

void CORVA_GUIView::PrepareVisibleWindowSoon()
{
    if (m_visibleWindowPending)
        return;
    m_visibleWindowPending = true;
    CallAfter([this] {
        m_visibleWindowPending = false;
        // Not inside long work, whose steps may be changing the mesh: the next draw asks again.
        if (orva::WorkInProgress::Active())
            return;
        const CGlobalData& g = Global();
        CWHDataSet* data = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
        CWHStructuredMesh* mesh = data ? data->GetStructuredMesh(g.m_projectKey) : nullptr;
        if (!mesh || !m_renderer || !m_renderer->m_view2D || g.m_modelKind == 6 || g.m_modelKind == 7 ||
            static_cast<long long>(mesh->GetI()) * mesh->GetJ() <= 10000)
            return;
        // Once a mesh: after an edit the index is made again only when a draw needs it, as
        // before, so edits of a mesh shown whole never wait for it.
        const PreparedMesh prepared{mesh, mesh->GetNodes(), mesh->GetI(), mesh->GetJ()};
        if (prepared == m_visibleWindowPrepared)
            return;
        m_visibleWindowPrepared = prepared;
        // Every sample at one point leaves most of the mesh off the screen, so the finder
        // makes its index of the mesh now (kept, it answers at once from then on).
        ScreenSamples samples;
        samples.fill({0.5 * (g.m_extentXMin + g.m_extentXMax), 0.5 * (g.m_extentYMin + g.m_extentYMax)});
        const double span = std::max(g.m_extentXMax - g.m_extentXMin, g.m_extentYMax - g.m_extentYMin);
        VisibleWindowFinder().Find(*mesh, samples, span);
    });
}

void CORVA_GUIView::FollowMovedNode(int node)
{
    CWHDataSet* data = m_wareHouse ? m_wareHouse->GetDataSet(0) : nullptr;
    CWHStructuredMesh* mesh = data ? data->GetStructuredMesh(Global().m_projectKey) : nullptr;
    if (!mesh)
        return;
    if (CGLStructuredMeshPlane* plane = RegionPlane(); plane && plane->m_nodes == mesh->GetNodes())
        plane->NodeMoved(node);
}

bool CORVA_GUIView::CurrentTransform(std::array<double, 16>& model, std::array<double, 16>& projection,
                                     std::array<int, 4>& viewport)
{
    if (!MakeCurrent())
        return false;
    if (Global().m_geometryLoaded != 0 && m_renderer)
        ApplyProjection();
    glGetDoublev(GL_MODELVIEW_MATRIX, model.data());
    glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    return true;
}

void CORVA_GUIView::ScreenToWorld(double x, double y, double& wx, double& wy, double& wz)
{
    wx = wy = wz = 0;
    std::array<double, 16> model, projection;
    std::array<int, 4> viewport;
    if (CurrentTransform(model, projection, viewport))
        gluUnProject(x, Global().m_viewportHeight - y, 0.5, model.data(), projection.data(), viewport.data(), &wx,
                     &wy, &wz);
}

void CORVA_GUIView::WorldToScreen(double wx, double wy, double& sx, double& sy, double& sz)
{
    sx = sy = sz = 0;
    std::array<double, 16> model, projection;
    std::array<int, 4> viewport;
    if (CurrentTransform(model, projection, viewport))
        gluProject(wx, wy, 0.5, model.data(), projection.data(), viewport.data(), &sx, &sy, &sz);
}

CFFOrva2d_eem* CORVA_GUIView::CaseManager()
{
    return m_fileFilters ? m_fileFilters->FindByName(Global().m_projectKey) : nullptr;
}
