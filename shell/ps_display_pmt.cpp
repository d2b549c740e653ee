/*
 * Puts the display option models into windows and gathers them as pages of one modal sheet. The
 * constructor makes a model for each page from the request and hands it to its window: the
 * rotation, texture and light pages get classes of their own, the others a plain CParameterPage.
 * Each ShowModel override runs the base version first, then draws its extras from the same model.
 * The request's host is told after a successful Apply.
 */
#include "shell/ps_display_pmt.h"

#include <algorithm>
#include <cmath>

#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "parameters/ui/parameter_page.h"
#include "platform/dialog_seam.h"
#include "render/builtin_textures.h"
#include "render/view/display_light_page.h"
#include "render/view/display_rotation_texture_pages.h"
#include "shell/dialog_base.h"

namespace {

// COLORREF keeps red in the low byte: 0x00FF8000 gives red 0, green 128, blue 255.
wxColour WxColourOf(COLORREF c)
{
    return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// "3D Rotation": the sliders' range and ticks, and the selection of the slider moved last.
class CDisplay3DPmt : public CParameterPage {
public:
    CDisplay3DPmt(int templateId, const wxString& caption, std::unique_ptr<CDisplay3DPmtModel> model)
        : CParameterPage(templateId, caption, std::move(model))
    {
    }

protected:
    void AttachWindows() override
    {
        for (int id : CDisplay3DPmtModel::kSliders)
            if (wxSlider* slider = Slider(id)) {
                slider->SetRange(CDisplay3DPmtModel::kSliderMin, CDisplay3DPmtModel::kSliderMax);
                slider->ClearSel();
                slider->SetTickFreq(CDisplay3DPmtModel::kSliderTick);
            }
    }
    void ShowModel() override
    {
        CParameterPage::ShowModel();
        // 0 means that no slider was moved, and the marks stay as they are.
        const int moved = static_cast<CDisplay3DPmtModel&>(Model()).MovedSlider();
        if (!moved)
            return;
        for (int id : CDisplay3DPmtModel::kSliders)
            if (wxSlider* slider = Slider(id)) {
                slider->ClearSel();
                // The selection runs between 1 and the value, smaller end first: 30 marks 1 to 30,
                // 0 marks 0 to 1.
                if (id == moved)
                    slider->SetSelection(std::min(1, slider->GetValue()), std::max(1, slider->GetValue()));
                slider->Refresh();
            }
    }

private:
    // Null when the page has no slider under this id; the callers then pass over it.
    wxSlider* Slider(int id) { return dynamic_cast<wxSlider*>(FindWindow(id)); }
};

// "Textures": the preview of the object's choice in control 1550.
class CDisplayTexturePmt : public CParameterPage {
public:
    CDisplayTexturePmt(int templateId, const wxString& caption, std::unique_ptr<CDisplayTexturePmtModel> model)
        : CParameterPage(templateId, caption, std::move(model))
    {
    }

protected:
    void AttachWindows() override
    {
        m_preview = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap);
        // The preview takes the place of the template's unknown control. If it can't be attached
        // it is destroyed and the pointer cleared, which ShowModel reads as no preview.
        if (!wxXmlResource::Get()->AttachUnknownControl("1550", m_preview, this)) {
            m_preview->Destroy();
            m_preview = nullptr;
        }
    }
    void ShowModel() override
    {
        CParameterPage::ShowModel();
        if (!m_preview)
            return;
        const int bitmap = static_cast<CDisplayTexturePmtModel&>(Model()).ShownPreview();
        // The same picture is not loaded and scaled again.
        if (bitmap == m_shown)
            return;
        m_shown = bitmap;
        m_preview->SetBitmap(Picture(bitmap, m_preview->GetSize()));
        m_preview->Refresh();
    }

private:
    // A built-in bitmap (bottom-up blue-green-red rows) scaled to the preview; none for 0.
    static wxBitmap Picture(int resource, const wxSize& size)
    {
        CGLBitmap24 source;
        if (!resource || !LoadBuiltinBitmap(resource, source) || source.width < 1 || source.height < 1)
            return wxNullBitmap;
        wxImage image(source.width, source.height);
        unsigned char* rgb = image.GetData();
        for (int y = 0; y < source.height; ++y) {
            // Rows are stored bottom first but wxImage wants the top first: in a 64-row bitmap, y
            // 0 reads row 63. The step is rowBytes, not 3 * width, as rows can carry padding.
            const unsigned char* row = source.pixels.data() + static_cast<std::size_t>(source.height - 1 - y) *
                                                                  static_cast<std::size_t>(source.rowBytes);
            for (int x = 0; x < source.width; ++x, rgb += 3) {
                rgb[0] = row[3 * x + 2];
                rgb[1] = row[3 * x + 1];
                rgb[2] = row[3 * x];
            }
        }
        // Rescale needs positive sizes; a preview without a size gets the picture unscaled.
        if (size.x > 0 && size.y > 0)
            image.Rescale(size.x, size.y, wxIMAGE_QUALITY_HIGH);
        return wxBitmap(image);
    }

    wxStaticBitmap* m_preview = nullptr;
    // Starts at -1, not 0, so the first ShowModel sets the bitmap even when the choice is "none".
    int m_shown = -1;
};

// "Light": each row's swatch is its read-only edit painted in the row's colour.
class CDisplayLight : public CParameterPage {
public:
    CDisplayLight(int templateId, const wxString& caption, std::unique_ptr<CDisplayLightModel> model)
        : CParameterPage(templateId, caption, std::move(model))
    {
    }

protected:
    void ShowModel() override
    {
        CParameterPage::ShowModel();
        const auto& model = static_cast<CDisplayLightModel&>(Model());
        for (int row = 0; row < 3; ++row)
            if (wxWindow* swatch = FindWindow(CDisplayLightModel::kSwatches[static_cast<std::size_t>(row)])) {
                swatch->SetBackgroundColour(WxColourOf(model.Swatch(row)));
                swatch->Refresh();
            }
    }
};

// The cast is unchecked: the caller must name the Model type that was made for this page.
// Ownership passes from the released pointer into the window's typed one.
template <class Window, class Model>
CPageBase* MakeWindow(const DisplayPageInfo& info, std::unique_ptr<IParameterPageModel> model)
{
    return new Window(info.templateId, info.caption, std::unique_ptr<Model>(static_cast<Model*>(model.release())));
}

}

CPSDisplayPmt::CPSDisplayPmt(wxWindow* parent, const DisplayOptionsRequest& request)
    : CSheetBase(parent, "Display Options"), m_host(request.host)
{
    for (const DisplayPageInfo& info : DisplayPages()) {
        std::unique_ptr<IParameterPageModel> model = MakeDisplayPageModel(info.page, request);
        switch (info.page) {
        case DisplayPage::Rotation3D: AddPage(MakeWindow<CDisplay3DPmt, CDisplay3DPmtModel>(info, std::move(model))); break;
        case DisplayPage::Textures:
            AddPage(MakeWindow<CDisplayTexturePmt, CDisplayTexturePmtModel>(info, std::move(model)));
            break;
        case DisplayPage::Light: AddPage(MakeWindow<CDisplayLight, CDisplayLightModel>(info, std::move(model))); break;
        default: AddPage(new CParameterPage(info.templateId, info.caption, std::move(model))); break;
        }
    }
    // Must follow the AddPage calls: SetStartPage turns an index past the page count into 0.
    SetStartPage(DisplayStartPageIndex(request.startPage));
}

// Reached only after the active page was checked and stored.
void CPSDisplayPmt::AfterApply(CPageBase&)
{
    if (m_host)
        m_host->OnDisplayOptionsApplied();
}

void InstallDisplayOptionsSheet()
{
    orva::InstallDialog<DisplayOptionsRequest>([](DisplayOptionsRequest& request) {
        CPSDisplayPmt sheet(ModalParent(), request);
        return DialogResultFromWx(sheet.ShowModal());
    });
}
