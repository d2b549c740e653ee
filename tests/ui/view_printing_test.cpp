// Printing of the view through the real window: "Print Preview" opens the preview of the
// one page, and the printout draws the view's picture stretched and centred on the page
// (a memory bitmap stands in for the printer's page).
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/cmndata.h>
#include <wx/prntbase.h>

#include "playback/page_picture_layout.h"
#include "render/view/offscreen_target.h"
#include "tests/ui/example_view.h"

namespace {

class ViewPrintingUiTest : public ExampleViewTest {
protected:
    static wxPreviewFrame* PreviewFrame()
    {
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* preview = dynamic_cast<wxPreviewFrame*>(top))
                return preview;
        return nullptr;
    }
    // The page as the printout draws it on a white sheet of `width` x `height` pixels.
    wxImage PrintedPage(int width, int height)
    {
        wxBitmap page(width, height, 24);
        {
            wxMemoryDC dc(page);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            std::unique_ptr<wxPrintout> printout = view->CreatePrintout();
            printout->SetDC(&dc);
            printout->SetPageSizePixels(width, height);
            EXPECT_TRUE(printout->HasPage(1));
            EXPECT_FALSE(printout->HasPage(2));
            printout->OnBeginPrinting();
            EXPECT_TRUE(printout->OnPrintPage(1));
            printout->OnEndPrinting();
        }
        return page.ConvertToImage();
    }
    static bool White(const wxImage& image, int x, int y)
    {
        return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
    }
};

}

TEST_F(ViewPrintingUiTest, ThePrintoutStretchesTheViewsPictureOntoThePageAndThePreviewShowsIt)
{
    ASSERT_TRUE(Enabled(57607));
    EXPECT_TRUE(Enabled(57608));
    const int w = view->Global().m_viewportWidth, h = view->Global().m_viewportHeight;
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    // The page is drawn off the screen, into a framebuffer of the view's context.
    ASSERT_TRUE(view->MakeCurrent());
    EXPECT_TRUE(COffscreenTarget::Supported());

    // A page twice the view's width and four times its height: the picture fills the
    // width and sits in the middle of the height.
    const wxImage page = PrintedPage(2 * w, 4 * h);
    const PagePictureRect place = PlacePictureOnPage(w, h, 2 * w, 4 * h);
    ASSERT_EQ(place.width, 2 * w);
    ASSERT_EQ(place.top, h);
    ASSERT_EQ(place.height, 2 * h);
    int drawn = 0, outside = 0;
    for (int y = 0; y < page.GetHeight(); y += 3)
        for (int x = 0; x < page.GetWidth(); x += 3) {
            const bool inside = y >= place.top && y < place.top + place.height;
            if (!White(page, x, y))
                ++(inside ? drawn : outside);
        }
    EXPECT_GT(drawn, 100) << "the mesh appears in the picture";
    EXPECT_EQ(outside, 0) << "nothing above or below the picture";

    // The same picture as the screen's: a pixel of the mesh lands where the stretch puts it.
    std::vector<unsigned char> screen;
    ASSERT_TRUE(view->MakeCurrent());
    ASSERT_TRUE(view->RenderScene());
    screen.resize(static_cast<std::size_t>(w) * h * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, screen.data());
    int compared = 0, same = 0;
    for (int y = 2; y < h - 2; y += 7)
        for (int x = 2; x < w - 2; x += 7) {
            const unsigned char* s = &screen[(static_cast<std::size_t>(h - 1 - y) * w + x) * 3];
            const int px = 2 * x + 1, py = place.top + 2 * y + 1;
            ++compared;
            if (std::abs(s[0] - page.GetRed(px, py)) < 8 && std::abs(s[1] - page.GetGreen(px, py)) < 8 &&
                std::abs(s[2] - page.GetBlue(px, py)) < 8)
                ++same;
        }
    EXPECT_GT(same, compared * 9 / 10);

    // With nothing loaded the page stays blank.
    view->Global().m_geometryLoaded = 0;
    const wxImage blank = PrintedPage(w, h);
    view->Global().m_geometryLoaded = 1;
    int inked = 0;
    for (int y = 0; y < blank.GetHeight(); y += 2)
        for (int x = 0; x < blank.GetWidth(); x += 2)
            inked += !White(blank, x, y);
    EXPECT_EQ(inked, 0);

    // The preview starts from the printer settings chosen last.
    CORVA_GUIView::PrintSettings().SetOrientation(wxLANDSCAPE);
    Command(57609);
    wxPreviewFrame* preview = PreviewFrame();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->IsShown());
    wxPreviewControlBar* bar = nullptr;
    for (wxWindow* child : preview->GetChildren())
        if (!bar)
            bar = dynamic_cast<wxPreviewControlBar*>(child);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetPrintPreview()->GetPrintDialogData().GetPrintData().GetOrientation(), wxLANDSCAPE);
    CORVA_GUIView::PrintSettings() = wxPrintData();
    preview->Close(true);
    orva::test::PumpEvents();
}
