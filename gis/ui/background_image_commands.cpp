// The view's background image: "Bitmap Image (*.bmp)" of Import (32927); the image tool
// bar 161 (moves 32918-32921, "Pan Image" 32922, "Select Reference Point" 32928,
// "Transform Coordinates" 32924, "Set Image Editing Properties" 32923, "Delete Image"
// 33116); "Show/Hide Bitmap Image" (32929); the zoom and rotate commands 32914-32917,
// which no menu or button carries; the reference-point step of mode 22; and what other
// subsystems call: the project's picture loader and ".grm" writer and the picture's
// extent given back after a case switch.
#include <cmath>

#include <wx/event.h>

#include "datastore/case_data.h"
#include "datastore/data_set.h"
#include "datastore/structured_mesh.h"
#include "datastore/warehouse.h"
#include "gis/image_dialog_models.h"
#include "gis/image_placement.h"
#include "gis/image_settings_file.h"
#include "gis/ui/file_choice.h"
#include "gis/world_file.h"
#include "platform/dialog_seam.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "render/bitmap_image.h"
#include "render/renderer.h"
#include "shell/orva_gui_view.h"
#include "shell/project_seams.h"
#include "shell/view_mouse.h"
#include "shell/view_services.h"
#include "tools/interaction_modes.h"

namespace {

constexpr int kImportBitmapImage = 32927;
constexpr int kZoomIn = 32914, kZoomOut = 32915, kRotateAnticlockwise = 32916, kRotateClockwise = 32917;
constexpr int kMoveLeft = 32918, kMoveRight = 32919, kMoveUp = 32920, kMoveDown = 32921;
constexpr int kPanImage = 32922, kEditingProperties = 32923, kTransformCoordinates = 32924;
constexpr int kSelectReferencePoint = 32928, kShowHideImage = 32929, kDeleteImage = 33116;

// The grid resolution given to the picture on loading, whichever way it was placed.
constexpr int kGridResolution = 20;
// The cap handed to DrapeGridCounts for the draped grid; LoadBackgroundImage replaces it for model
// kind 6.
constexpr int kDrapeCap = 100;

const wchar_t* const kSettingsWriteFailure = L"The \".grm\" file may be write protected or used by other application.";
const wchar_t* const kSettingsWriteCaption = L"ORVA-GUI-File Save Error";

// Decides between LoadBitmapFile and LoadPicture. The match is case-sensitive and knows three
// spellings, so a path ending in ".bMP" goes to LoadPicture.
bool IsBitmapPath(const std::wstring& path)
{
    for (const wchar_t* extension : {L".bmp", L".BMP", L".Bmp"})
        if (path.find(extension) != std::wstring::npos)
            return true;
    return false;
}

// The mesh of data set 0 under the current project key, or null when the warehouse, the data set
// or the mesh is absent; callers test it.
CWHStructuredMesh* ProjectMesh(CORVA_GUIView& view)
{
    CWHDataSet* data = view.m_wareHouse ? view.m_wareHouse->GetDataSet(0) : nullptr;
    return data ? data->GetStructuredMesh(view.Global().m_projectKey) : nullptr;
}

CGLBitmapImage* Picture(CORVA_GUIView& view)
{
    return view.m_renderer ? view.m_renderer->Image() : nullptr;
}

bool PictureShown(CORVA_GUIView& view)
{
    const CGLBitmapImage* image = Picture(view);
    return image && image->m_shown != 0;
}

// Copies the extent as low x, high x, low y, high y. The last four of the eight entries are left
// untouched.
void CopyExtent(const CGLBitmapImage& image, std::array<double, 8>& box)
{
    for (int k = 0; k < 4; ++k)
        box[static_cast<std::size_t>(k)] = image.m_extent[k];
}

}

void CORVA_GUIView::BindBackgroundImageCommands()
{
    // Other subsystems reach the picture through these hooks. Each receives the view as its
    // argument and captures nothing, so a hook is not tied to the view that set it.
    ProjectSeams().loadBackgroundImage = [](CORVA_GUIView& view, const std::wstring& path) {
        view.LoadBackgroundImage(path);
    };
    ProjectSeams().importBitmapImage = [](CORVA_GUIView& view) { view.OnImportBitmapImage(); };
    ProjectSeams().writeImageSettingsFile = [](CORVA_GUIView& view) { return view.WriteImageSettingsFile(); };
    ViewServices().restoreImageExtent = [](CORVA_GUIView& view) { view.RestoreImageExtent(); };
    MouseHooks().addReferencePoint = [](CORVA_GUIView& view, int x, int y) { view.AddReferencePoint(x, y); };

    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnImportBitmapImage(); }, kImportBitmapImage);
    // MoveImage takes the axis (0 for x, 1 for y) and the sign of the step: left is x minus, up is
    // y plus.
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { MoveImage(0, -1); }, kMoveLeft);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { MoveImage(0, 1); }, kMoveRight);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { MoveImage(1, 1); }, kMoveUp);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { MoveImage(1, -1); }, kMoveDown);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ZoomImage(true); }, kZoomIn);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ZoomImage(false); }, kZoomOut);
    // A positive step turns anticlockwise. The step is read when the command runs, so a change
    // made in the editing properties counts from the next turn.
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { RotateImage(m_imageRotationStep); }, kRotateAnticlockwise);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { RotateImage(-m_imageRotationStep); }, kRotateClockwise);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_interactionMode = interaction::kPanImage; }, kPanImage);
    // Choosing the tool again keeps the points picked so far.
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_interactionMode = interaction::kReferencePoint; },
         kSelectReferencePoint);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnTransformCoordinates(); }, kTransformCoordinates);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnImageEditingProperties(); }, kEditingProperties);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnDeleteImage(); }, kDeleteImage);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnShowHideImage(); }, kShowHideImage);

    for (int command : {kZoomIn, kZoomOut, kRotateAnticlockwise, kRotateClockwise, kMoveLeft, kMoveRight, kMoveUp,
                        kMoveDown, kEditingProperties, kTransformCoordinates})
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(Global().DataLoaded() && PictureShown(*this)); },
             command);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        e.Enable(Global().DataLoaded() && PictureShown(*this));
        e.Check(m_interactionMode == interaction::kPanImage);
    }, kPanImage);
    for (int command : {kSelectReferencePoint, kDeleteImage})
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
            e.Enable(Global().DataLoaded() && PictureShown(*this));
            e.Check(m_interactionMode == interaction::kReferencePoint);
        }, command);
    // Enabled by m_backgroundImageShown and not by PictureShown: a hidden picture must leave the
    // command enabled, or it could not be shown again. The check mark follows the visibility
    // itself.
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        e.Enable(Global().DataLoaded() && Global().m_backgroundImageShown != 0);
        e.Check(PictureShown(*this));
    }, kShowHideImage);
}

void CORVA_GUIView::OnImportBitmapImage()
{
    std::wstring path;
    if (!gis::ChooseFile({false, L"Open an Image File", L"Image", L"",
                          L"Bitmap Files (*.bmp)|*.bmp| JPEG File (*.jpg)|*.jpg| Graphical Interchange Format File "
                          L"(*.gif)|*.gif| Windows Meta File (*.wmf)|*.wmf| Enhanced Meta File (*.emf)|*.emf| ICON "
                          L"File (*.ico)|*.ico||"},
                         path))
        return;
    orva::WaitCursorScope wait;
    LoadBackgroundImage(path);
    ApplyDisplayVariable();
}

// Loads the picture, then places it: first from the ".grm" settings, then from a world file, and
// finally drapes it over a grid. The order matters, since each step can replace the placement of
// the one before and the drape needs the final extent. If loading fails, the view's image state
// stays as it was and only the project tree is refreshed.
void CORVA_GUIView::LoadBackgroundImage(const std::wstring& path)
{
    orva::WaitCursorScope wait;
    CGlobalData& g = Global();
    CGLBitmapImage* image = Picture(*this);
    int loaded = 0;
    if (image && MakeCurrent()) {
        if (IsBitmapPath(path)) {
            loaded = image->LoadBitmapFile(path);  // shows its own message on failure
        } else if (!(loaded = image->LoadPicture(path))) {
            orva::ShowMessage(L"Error: unable to load image file", L"");
        }
    }
    if (loaded) {
        // The stem leads to the files beside the picture: ".grm", ".asc" and ".img_geo" are
        // appended to it here and in the methods below.
        m_backgroundImageStem = gis::ImageBase(path);
        g.m_backgroundImageShown = 1;
        // The marks of the previous picture are cleared, so that only a settings or world file
        // found for this one sets m_imageGeoreferenced again.
        g.m_imageTwoPointGeoref = 0;
        g.m_imagePath = m_backgroundImagePath = path;
        g.m_imageGeoreferenced = 0;
        // The texture's own size, which a world file scales even after a settings file
        // has placed the picture.
        const double textureWidth = image->m_extent[1], textureHeight = image->m_extent[3];

        gis::ImageSettings settings;
        if (gis::ReadImageSettingsFile(m_backgroundImageStem + L".grm", settings)) {
            for (int k = 0; k < 4; ++k)
                m_imageViewBox[static_cast<std::size_t>(k)] = settings.window[static_cast<std::size_t>(k)];
            g.m_imageRotation = settings.rotation;
            m_imageTransform = settings.transform;
            g.m_imageGeoreferenced = 1;
            image->SetGridResolution(kGridResolution);
            // SetPlacement gives the picture the same four transform values that SetGeoreference
            // then hands to the global data, which keeps the two in step.
            image->SetPlacement(m_imageTransform[0], m_imageTransform[1], m_imageTransform[2], m_imageTransform[3]);
            g.SetGeoreference(m_imageTransform);
        }
        gis::WorldFile world;
        // Read after the settings file, so when both exist the world file's ranges decide the
        // extent. It sets the ranges only and leaves m_imageTransform alone.
        if (gis::ReadWorldFile(gis::WorldFileCandidate(m_backgroundImageStem), world)) {
            const auto extent = gis::WorldFileExtent(world, image->m_scale, textureWidth, textureHeight);
            image->SetXRange(extent[0], extent[1]);
            image->SetYRange(extent[2], extent[3]);
            image->SetGridResolution(kGridResolution);
            g.m_imageGeoreferenced = 1;
        }
        if (g.m_imageGeoreferenced == 0)
            image->SetGridResolution(kGridResolution);
        // Both boxes start from the final extent. Later they part: MoveImage shifts m_imageBox
        // only, while ZoomImage always steps m_imageViewBox.
        CopyExtent(*image, m_imageBox);
        CopyExtent(*image, m_imageViewBox);
        g.m_projectHasImage = 1;
        // For kind 6 the cap follows the mesh: one with I 250 and J 120 gives 250 in place of 100.
        // Without a mesh the default stays.
        int cap = kDrapeCap;
        if (g.m_modelKind == 6)
            if (const CWHStructuredMesh* mesh = ProjectMesh(*this))
                cap = std::max(mesh->GetI(), mesh->GetJ());
        DrapeBackgroundImage(cap);
    }
    if (CFFOrva2d_eem* manager = CaseManager())
        manager->RefreshProjectTree();
}

// Takes the first source there is: an ".asc" grid beside the picture, then an ".img_geo" grid, and
// only without either a new grid over m_imageBox with values from the mesh. The caller must
// therefore have set the stem and m_imageBox first.
void CORVA_GUIView::DrapeBackgroundImage(int cap)
{
    if (!m_renderer)
        return;
    const std::wstring asc = m_backgroundImageStem + L".asc", grid = m_backgroundImageStem + L".img_geo";
    if (orva::IsRegularFile(orva::Narrow(asc))) {
        m_renderer->LoadAsciiGrid(asc, 1, 1, 1);
        return;
    }
    if (orva::IsRegularFile(orva::Narrow(grid))) {
        m_renderer->LoadXyzGrid(grid);
        return;
    }
    const gis::DrapeCounts n = gis::DrapeGridCounts(m_imageBox[1], m_imageBox[3], cap);
    if (n.columns <= 2 || n.rows <= 2)
        return;  // the renderer builds no grid; the last one must not be saved for this picture
    // The corners go round the box from low x, low y. A box of 0, 200, 0, 100 gives (0,0),
    // (0,100), (200,100), (200,0), so the two arrays must keep the same order.
    const double xs[4] = {m_imageBox[0], m_imageBox[0], m_imageBox[1], m_imageBox[1]};
    const double ys[4] = {m_imageBox[2], m_imageBox[3], m_imageBox[3], m_imageBox[2]};
    m_renderer->SetGridGeometry(xs, ys, n.columns, n.rows);
    // The path passed along is the ".img_geo" one tested above, so a grid saved there is loaded by
    // a later drape in place of a new computation. Without a mesh the grid keeps its geometry but
    // gets no values here.
    if (const CWHStructuredMesh* mesh = ProjectMesh(*this))
        m_renderer->InterpolateGridFromMesh(mesh->GetNodes(), grid);
}

// Solves the transform from the two picked pairs and, if that succeeds, passes it to the picture,
// the view extent, the stored box and the global data before draping again. AddReferencePoint
// calls it once both pairs are complete.
void CORVA_GUIView::GeoreferenceImageByTwoPoints()
{
    CGlobalData& g = Global();
    CGLBitmapImage* image = Picture(*this);
    // The solver works on a copy, so a failure leaves m_imageTransform as it was.
    gis::ImageTransform t = m_imageTransform;
    if (!image || !gis::SolveTwoPointTransform(m_refImagePoints, m_refWorldPoints, t)) {
        // Picking has changed the flag by now, so the value saved at the first point is put back.
        g.m_imageGeoreferenced = m_georeferencedBeforePicking;
        orva::ShowMessage(L"The two reference points lie at the same place of the image: pick points apart. "
                          L"The image keeps its georeference.",
                          L"ORVA_GUI-Warning", orva::MessageIcon::Warning);
        OnDraw();
        return;
    }
    m_imageTransform = t;
    image->SetPlacement(t[0], t[1], t[2], t[3]);
    // The view extent is relative to the model's origin: with an origin x of 500000, a picture
    // from 500100 to 500300 gives 100 to 300.
    m_viewExtent[0] = image->m_extent[0] - g.m_originX;
    m_viewExtent[1] = image->m_extent[1] - g.m_originX;
    m_viewExtent[2] = image->m_extent[2] - g.m_originY;
    m_viewExtent[3] = image->m_extent[3] - g.m_originY;
    CopyExtent(*image, m_imageBox);
    g.SetGeoreference(t);
    g.m_imageTwoPointGeoref = 1;
    g.m_imageGeoreferenced = 1;
    {
        orva::WaitCursorScope wait;
        DrapeBackgroundImage(kDrapeCap);
    }
    OnDraw();
}

// Takes one click of the two-point tool. m_toolStep is both the state and the index of the point:
// 0 waits for the first, 1 for the second. Clicks are ignored while the picture is hidden, and a
// cancelled dialog keeps the step, so the same point can be picked again.
void CORVA_GUIView::AddReferencePoint(int x, int y)
{
    CGlobalData& g = Global();
    CGLBitmapImage* image = Picture(*this);
    if (!image || image->m_shown == 0 || m_toolStep < 0 || m_toolStep >= 2)
        return;
    const int k = m_toolStep;
    CTransformImgModel dialog(k);
    if (orva::RunDialog(dialog) != orva::kDialogOk)
        return;
    double ix = 0, iy = 0;
    if (MakeCurrent())
        image->ScreenToImage(x, y, ix, iy);
    // Needs the converted position, so it has to come after ScreenToImage; the corner chosen in
    // the dialog is applied to it here, before the point is stored.
    gis::ApplyCornerChoice(dialog.m_corner, image->m_extent[1], image->m_extent[3], ix, iy);
    // Both x values come first, then both y values: the second point (k = 1) fills entries 1 and
    // 3. The world points below use the same layout.
    m_refImagePoints[static_cast<std::size_t>(k)] = ix;
    m_refImagePoints[static_cast<std::size_t>(2 + k)] = iy;
    image->SetReferencePoint(k, ix, iy);
    image->MarkGeoreferenced();
    OnDraw();
    m_refWorldPoints[static_cast<std::size_t>(k)] = dialog.m_worldX;
    m_refWorldPoints[static_cast<std::size_t>(2 + k)] = dialog.m_worldY;
    // Saved at the first point only. The next line clears the flag, so at the second point the
    // original value would already be lost.
    if (k == 0)
        m_georeferencedBeforePicking = g.m_imageGeoreferenced;
    g.m_imageGeoreferenced = 0;
    // The step goes back to 0 before solving, so the next click starts a new pair whether or not
    // the transform can be solved.
    if (++m_toolStep == 2) {
        m_toolStep = 0;
        g.m_imageGeoreferenced = 1;
        GeoreferenceImageByTwoPoints();
    }
}

// Gathers the view box, rotation, transform and georeference flag into the ".grm" file beside the
// picture. Returns false after a message when there is no stem or the writing fails;
// OnTransformCoordinates stops on that.
bool CORVA_GUIView::WriteImageSettingsFile()
{
    CGlobalData& g = Global();
    gis::ImageSettings settings;
    for (int k = 0; k < 4; ++k)
        settings.window[static_cast<std::size_t>(k)] = m_imageViewBox[static_cast<std::size_t>(k)];
    settings.rotation = g.m_imageRotation;
    settings.transform = m_imageTransform;
    settings.georeferenced = g.m_imageGeoreferenced;
    std::string reason;
    // The stem is tested first, since an empty one would leave ".grm" alone as the file name. The
    // message then has no path to name and uses the plain text.
    if (m_backgroundImageStem.empty() ||
        !gis::WriteImageSettingsFile(m_backgroundImageStem + L".grm", settings, &reason)) {
        orva::ShowMessage(m_backgroundImageStem.empty()
                              ? std::wstring(kSettingsWriteFailure)
                              : orva::WriteFailureText(kSettingsWriteFailure, m_backgroundImageStem + L".grm", reason),
                          kSettingsWriteCaption, orva::MessageIcon::Warning);
        return false;
    }
    // Reached only after a successful write, so a failed one leaves the global georeference alone.
    g.SetGeoreference(m_imageTransform);
    return true;
}

// Shifts the picture by one step along an axis. Both ends of the range move alike, so its size
// stays: with a step of 5, moving up takes a y range of 0 to 100 to 5 to 105.
void CORVA_GUIView::MoveImage(int axis, int sign)
{
    CGLBitmapImage* image = Picture(*this);
    if (!image)
        return;
    const double t = sign * m_imageMoveStep;
    // The first two transform entries are the shifts in x and y. They follow the move so that a
    // settings file written later holds the moved position; without a georeference there is
    // nothing to keep in step.
    if (Global().m_imageGeoreferenced)
        m_imageTransform[static_cast<std::size_t>(axis)] += t;
    // The index of the low end in the box: 0 for x, 2 for y, with the high end right after it.
    const std::size_t low = axis == 0 ? 0 : 2;
    m_imageBox[low] += t;
    m_imageBox[low + 1] += t;
    if (axis == 0)
        image->SetXRange(m_imageBox[0], m_imageBox[1]);
    else
        image->SetYRange(m_imageBox[2], m_imageBox[3]);
    OnDraw();
}

// Steps the view box in the asked direction and, for a georeferenced picture, the image box in the
// opposite one. In that case the current mouse tool is ended too.
void CORVA_GUIView::ZoomImage(bool zoomIn)
{
    gis::StepImagePair(m_imageViewBox[0], m_imageViewBox[1], m_imageZoomStep, zoomIn);
    gis::StepImagePair(m_imageViewBox[2], m_imageViewBox[3], m_imageZoomStep, zoomIn);
    if (Global().m_imageGeoreferenced) {
        m_interactionMode = interaction::kNone;
        // The picture takes the new extent at its next move.
        gis::StepImagePair(m_imageBox[0], m_imageBox[1], m_imageZoomStep, !zoomIn);
        gis::StepImagePair(m_imageBox[2], m_imageBox[3], m_imageZoomStep, !zoomIn);
    }
    OnDraw();
}

// The angle is a running total and is not wrapped: four turns of 90 add up to 360. The current
// mouse tool is ended.
void CORVA_GUIView::RotateImage(double degrees)
{
    Global().m_imageRotation += degrees;
    m_interactionMode = interaction::kNone;
    OnDraw();
}

void CORVA_GUIView::OnTransformCoordinates()
{
    // A two-point georeference is written to the settings file before the dialog opens; if that
    // fails, the command ends here with the mapping unchanged.
    if (Global().m_imageTwoPointGeoref == 1 && !WriteImageSettingsFile())
        return;
    if (!m_renderer)
        return;
    CMappingModel dialog(m_renderer->m_imageMapping);
    if (orva::RunDialog(dialog) != orva::kDialogOk)
        return;
    m_renderer->m_imageMapping = dialog.m_mapping;
    OnDraw();
}

void CORVA_GUIView::OnImageEditingProperties()
{
    // The dialog starts from the current steps, and they are replaced only after OK. The move,
    // zoom and rotate commands read them at their next use.
    CTrans2DModel dialog(m_imageZoomStep, m_imageRotationStep, m_imageMoveStep);
    if (orva::RunDialog(dialog) != orva::kDialogOk)
        return;
    m_imageZoomStep = dialog.m_scalingStep;
    m_imageRotationStep = dialog.m_rotateStep;
    m_imageMoveStep = dialog.m_translationStep;
}

// Hides the picture and drops its path; the picture object itself stays with the renderer.
// Clearing the flag also disables Show/Hide, so the toggle cannot bring the picture back.
void CORVA_GUIView::OnDeleteImage()
{
    m_backgroundImagePath.clear();
    if (CGLBitmapImage* image = Picture(*this))
        image->SetVisible(0);
    Global().m_backgroundImageShown = 0;
}

void CORVA_GUIView::OnShowHideImage()
{
    // Only the picture's own visibility changes. m_backgroundImageShown stays set, which keeps
    // this command enabled.
    if (CGLBitmapImage* image = Picture(*this))
        image->SetVisible(image->m_shown != 0 ? 0 : 1);
    OnDraw();
}

// m_imageBox is the view's own record of the extent, kept up by loading, moving and two-point
// georeferencing, so it can be given back after the picture's ranges have changed.
void CORVA_GUIView::RestoreImageExtent()
{
    if (CGLBitmapImage* image = Picture(*this)) {
        image->SetXRange(m_imageBox[0], m_imageBox[1]);
        image->SetYRange(m_imageBox[2], m_imageBox[3]);
    }
}
