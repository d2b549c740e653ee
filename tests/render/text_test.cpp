/*
 * Checks how texts are measured, placed, hit and drawn, by rendering into the fixture's context
 * and then counting inked pixels or comparing whole images. A text set creates the texts with the
 * device; setters change their state, Draw fits them to the view and renders them, and the tests
 * read back the position, size and box fields. Glyphs come from a block of display lists at the
 * set's list base, whose content depends on the font filled in last. Drawings add up in the
 * context, so it is cleared before a second image is judged. Expected positions rest on a view of
 * 200 by 150 pixels.
 */
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "render/gl_text.h"
#include "render_fixture.h"

namespace {

class TextTest : public RenderFixture {};

TEST_F(TextTest, HelveticaResolvesAndMeasuresLikeATextExtent)
{
    const CGLFontSpec font{L"HELVETICA", 14, 700};
    EXPECT_FALSE(Device()->ResolvedFile(font).empty());
    double w1 = 0, h1 = 0, w2 = 0, h2 = 0, wi = 0, hi = 0;
    ASSERT_TRUE(Device()->MeasureText(font, L"W", w1, h1));
    ASSERT_TRUE(Device()->MeasureText(font, L"WWW", w2, h2));
    ASSERT_TRUE(Device()->MeasureText(font, L"i", wi, hi));
    EXPECT_GT(w1, 5);
    // Widths add up exactly, without kerning or rounding of the total: three letters are three
    // times one.
    EXPECT_DOUBLE_EQ(w2, 3 * w1);
    EXPECT_LT(wi, w1);
    EXPECT_GE(h1, 14);
    EXPECT_LE(h1, 20);
    EXPECT_EQ(h1, h2);
    double w24 = 0, h24 = 0;
    Device()->MeasureText(CGLFontSpec{L"HELVETICA", 24, 700}, L"W", w24, h24);
    EXPECT_GT(h24, h1);
    EXPECT_GT(w24, w1);
}

TEST_F(TextTest, SetKeepsMostRecentlyFoundFirst)
{
    CGLTextSet set;
    EXPECT_EQ(set.Count(), 0);
    // Finding or deleting in an empty set must be harmless: a null result, and a count that stays
    // at 0.
    EXPECT_EQ(set.FindText(0), nullptr);
    set.DeleteText(0);
    EXPECT_EQ(set.Count(), 0);

    // Both texts get the id 3 on purpose. Ids need not be unique, and the newer text hides the
    // older one until it is deleted.
    CGLText* first = set.AddText(Device(), L"first", 3);
    CGLText* second = set.AddText(Device(), L"second", 3);
    EXPECT_EQ(set.Count(), 2);
    EXPECT_EQ(first->m_listBase, set.GlyphListBase());
    EXPECT_EQ(set.FindText(3), second);
    EXPECT_EQ(set.MoveTextToFront(3), 1);
    EXPECT_EQ(set.Head(), second);
    // Removes one match only, the text nearest the head, so the older text with the same id can be
    // found again.
    set.DeleteText(3);
    EXPECT_EQ(set.Count(), 1);
    EXPECT_EQ(set.FindText(3), first);
    EXPECT_EQ(set.MoveTextToFront(9), 0);
}

TEST_F(TextTest, BoxAtAngleZeroIsTheExtentWidenedByFivePercent)
{
    // The margin is 5% of the width at either end and 6.5% of the height above and below, with a
    // further 30% of the height below the anchor. With w = 100 and h = 20 the box would run from
    // 45 to 155 in x and from 32.7 to 61.3 in y. Corner 0 is the lower left and corner 2 the upper
    // right.
    CGLTextSet set;
    CGLText* t = set.AddText(Device(), L"Depth", 0);
    t->SetPosition(50, 40, 0);
    const double w = t->m_textWidth, h = t->m_textHeight;
    ASSERT_GT(w, 0);
    EXPECT_NEAR(t->m_boxX[0], 50 - 0.05 * w, 1e-9);
    EXPECT_NEAR(t->m_boxX[2], 50 + 1.05 * w, 1e-9);
    EXPECT_NEAR(t->m_boxY[0], 40 - 0.3 * h - 0.065 * h, 1e-9);
    EXPECT_NEAR(t->m_boxY[2], 40 + h + 0.065 * h, 1e-9);

    // Outline texts scale the width, not the height.
    t->SetOutlineFont(1);
    // The factor 2.1 is the scale 2 times the 1.05 of the widened width.
    t->SetScale(2.0);
    t->UpdateBox();
    EXPECT_NEAR(t->m_boxX[2], 50 + 2.1 * w, 1e-9);
    EXPECT_NEAR(t->m_boxY[2], 40 + h + 0.065 * h, 1e-9);

    // Rotated a quarter turn the box stands on the anchor.
    t->SetOutlineFont(0);
    // The scale of 2 is still set but no longer counts, since it applies to outline texts only.
    // Turned by 90 degrees, the text's length runs up the y axis, so corner 3, the lower right one
    // before the turn, ends 1.05 w above the anchor. SetAngle brings the box up to date by itself.
    t->SetAngle(90);
    EXPECT_NEAR(t->m_boxY[3], 40 + w + 0.05 * w, 1e-6);
    EXPECT_EQ(t->HitTest(45, 40 + w / 2), 1);
    EXPECT_EQ(t->HitTest(50 + w / 2, 40), 0);
}

TEST_F(TextTest, HitTestUsesScreenBoxOrWorldBox)
{
    CGLTextSet set;
    CGLText* t = set.AddText(Device(), L"Label", 0);
    t->SetPosition(20, 20, 0);
    // HitTest also records its result in m_selected, so a miss clears an earlier selection.
    EXPECT_EQ(t->HitTest(22, 25), 1);
    EXPECT_EQ(t->m_selected, 1);
    EXPECT_EQ(t->HitTest(10, 25), 0);
    EXPECT_EQ(t->m_selected, 0);

    // From here the four corners set below decide the hit. The screen point that hit before now
    // misses, although the text's position is unchanged.
    t->SetWorldAnchored(1);
    const double xs[4] = {100, 200, 200, 100}, ys[4] = {0, 0, 50, 50};
    for (int k = 0; k < 4; ++k)
        t->SetWorldBoxCorner(k, xs[k], ys[k]);
    EXPECT_EQ(t->HitTest(22, 25), 0);
    EXPECT_EQ(t->HitTest(150, 25), 1);

    t->SetPosition(7, 8, 0);
    t->SetWorldPosition(1, 2, 3);
    // Stores the screen and the world position together as the starting point of the drag.
    t->BeginDrag();
    EXPECT_EQ(t->m_dragScreenX, 7);
    EXPECT_EQ(t->m_dragScreenY, 8);
    EXPECT_EQ(t->m_dragWorldX, 1);
    EXPECT_EQ(t->m_dragWorldY, 2);
}

TEST_F(TextTest, BitmapTextDrawsInsideItsBox)
{
    CGLTextSet set;
    CGLText* t = set.AddText(Device(), L"Water", 0);
    t->SetPosition(40, 60, 0);
    t->Draw();
    // Truncating the lower corner and rounding the upper one up widens the box to whole pixels, so
    // that glyph pixels on its border count. The same count over the whole view then proves that
    // nothing was drawn outside.
    const int inside = Inked(static_cast<int>(t->m_boxX[0]), static_cast<int>(t->m_boxY[0]),
                             static_cast<int>(std::ceil(t->m_boxX[2])), static_cast<int>(std::ceil(t->m_boxY[2])));
    EXPECT_GT(inside, 20);
    EXPECT_EQ(Inked(0, 0, 200, 150), inside);
}

TEST_F(TextTest, ScreenTextIsKeptInsideTheViewport)
{
    CGLTextSet set;
    CGLText* t = set.AddText(Device(), L"Edge", 0);
    // Draw writes the corrected position back to m_x and m_y. Without a box style only the text
    // itself is kept inside, so the box may still reach 5% of the width past the left edge.
    t->SetPosition(-30, -12, 0);
    t->Draw();
    EXPECT_EQ(t->m_x, 0);
    EXPECT_EQ(t->m_y, 0);
    EXPECT_NEAR(t->m_boxX[0], -0.05 * t->m_textWidth, 1e-9);

    t->SetPosition(500, 500, 0);
    t->Draw();
    EXPECT_DOUBLE_EQ(t->m_x, 200 - t->m_textWidth);
    EXPECT_DOUBLE_EQ(t->m_y, 150 - t->m_textHeight);

    // A text too wide for the view cannot satisfy both edges; the left one wins, so its beginning
    // stays readable.
    CGLText* wide = set.AddText(Device(), std::wstring(60, L'W'), 1);
    wide->SetPosition(50, 50, 0);
    wide->Draw();
    EXPECT_EQ(wide->m_x, 0);
}

// A boxed text (the title, the time) is kept on the view with its box; a view that was
// small for a while does not move it for good: in a larger one it is drawn where it was put.
TEST_F(TextTest, ABoxedTextKeepsItsBoxOnTheViewAndItsPlace)
{
    CGLTextSet set;
    CGLText* t = set.AddText(Device(), L"Time = 0(d)", 0);
    t->SetBoxStyle(2);
    t->SetPosition(150, 100, 0);
    // The small view forces the text away from (150, 100). The later draw must start again from
    // the position given to SetPosition and not from the corrected m_x and m_y, or the text would
    // stay where the small view had pushed it.
    Global().m_viewportWidth = 60;
    Global().m_viewportHeight = 20;
    t->Draw();
    EXPECT_GE(*std::min_element(std::begin(t->m_boxX), std::end(t->m_boxX)), -1e-9);
    EXPECT_LT(t->m_x, 150);
    Global().m_viewportWidth = 200;
    Global().m_viewportHeight = 150;
    t->Draw();
    // With a box style the margin counts too: the right side lies 1.05 widths from the anchor, so
    // the anchor stops at 200 minus that.
    EXPECT_DOUBLE_EQ(t->m_x, 200 - 1.05 * t->m_textWidth) << "its box's right side on the view's";
    EXPECT_NEAR(*std::max_element(std::begin(t->m_boxX), std::end(t->m_boxX)), 200, 1e-9);
    EXPECT_DOUBLE_EQ(t->m_y, 100);
    t->SetPosition(40, 60, 0);
    Global().m_viewportWidth = 20;
    t->Draw();
    Global().m_viewportWidth = 200;
    t->Draw();
    EXPECT_DOUBLE_EQ(t->m_x, 40);
    EXPECT_DOUBLE_EQ(t->m_y, 60);
}

TEST_F(TextTest, InvisibleTextDrawsNothingAndBuildsNoFont)
{
    CGLTextSet set;
    CGLText* t = set.AddText(Device(), L"A", 0);
    const double width = t->m_textWidth;
    t->SetText(L"A much longer text");
    t->SetPosition(10, 10, 0);
    t->SetVisible(0);
    t->Draw();
    // SetText does not measure. The old width stays until a visible Draw prepares the font and
    // measures the new text.
    EXPECT_EQ(t->m_textWidth, width);
    EXPECT_EQ(Inked(0, 0, 200, 150), 0);
    t->SetVisible(1);
    t->Draw();
    EXPECT_GT(t->m_textWidth, width);
    EXPECT_GT(Inked(0, 0, 200, 150), 0);
}

TEST_F(TextTest, SelectedTextShowsOnlyItsFrame)
{
    CGLTextSet set;
    CGLText* t = set.AddText(Device(), L"     ", 0);  // blanks: only the box shows
    t->SetPosition(40, 60, 0);
    t->SetFillColor(0x0000FF);  // red
    t->SetFrameColor(0xFF0000); // blue
    // Returns the ink inside the box, taken 3 pixels in from its sides to leave out the frame, and
    // the ink of the whole view.
    const auto box = [&] {
        return std::make_pair(Inked(static_cast<int>(t->m_boxX[0]) + 3, static_cast<int>(t->m_boxY[0]) + 3,
                                    static_cast<int>(t->m_boxX[2]) - 3, static_cast<int>(t->m_boxY[2]) - 3),
                              Inked(0, 0, 200, 150));
    };
    t->SetBoxStyle(2);
    t->Draw();
    auto [fillInside, all] = box();
    EXPECT_GT(fillInside, 50);

    m_context.Clear();
    // Selection suppresses the fill: the inside must be empty while the frame still gives ink.
    t->m_selected = 1;
    t->Draw();
    auto [selectedInside, selectedAll] = box();
    EXPECT_EQ(selectedInside, 0);
    EXPECT_GT(selectedAll, 20);

    m_context.Clear();
    t->SetBoxStyle(0);
    t->Draw();
    EXPECT_GT(box().second, 20);  // selected without a box style: the frame
    m_context.Clear();
    t->m_selected = 0;
    t->Draw();
    EXPECT_EQ(box().second, 0);
}

TEST_F(TextTest, CharacterOutsideTheBlockDrawsThePlaceholder)
{
    CGLTextSet set;
    // Built by count because a literal holding only a null character would convert to an empty
    // string. Code 0 serves as the reference image of the placeholder.
    CGLText* t = set.AddText(Device(), std::wstring(1, L'\0'), 0);
    t->SetPosition(20, 20, 0);
    t->Draw();
    const auto placeholder = Pixels();
    EXPECT_GT(Inked(0, 0, 200, 150), 4);

    // 0x4E2D would become 0x2D, a hyphen, if the code were cut to its low byte, and the comparison
    // would fail. 0x100 is the first code above one byte, and 0xFFFF is the largest 16-bit one.
    for (const wchar_t c : {L'\u4e2d', L'\u0100', L'\uffff'}) {
        m_context.Clear();
        t->SetText(std::wstring(1, c));
        t->Draw();
        EXPECT_EQ(Pixels(), placeholder) << static_cast<int>(c);
    }

    // Outline blocks hold codes 0-254: 255 draws the placeholder too.
    t->SetOutlineFont(1);
    t->SetScale(3.0);
    t->SetText(std::wstring(1, L'\0'));
    m_context.Clear();
    t->Draw();
    const auto outlinePlaceholder = Pixels();
    t->SetText(std::wstring(1, L'\u00ff'));
    m_context.Clear();
    t->Draw();
    EXPECT_EQ(Pixels(), outlinePlaceholder);
}

TEST_F(TextTest, OutlineTextIsScaledToEightPixelCells)
{
    CGLTextSet set;
    CGLText* t = set.AddText(Device(), L"HHHHH", 0);
    t->SetOutlineFont(1);
    t->SetPosition(20, 40, 0);
    t->Draw();
    // Five cells of 8 pixels at scale 1; an H of Helvetica is about three quarters of a
    // cap height of 0.72 em, 10 pixels high.
    EXPECT_GT(Inked(20, 38, 64, 52), 60);
    EXPECT_EQ(Inked(0, 0, 19, 150), 0);
    EXPECT_EQ(Inked(70, 0, 200, 150), 0);
    EXPECT_EQ(Inked(0, 55, 200, 150), 0);

    m_context.Clear();
    t->SetScale(2.0);
    t->Draw();
    // At scale 2 the five cells take 5 * 16 = 80 pixels, from 20 to 100, so ink appears right of
    // 70, where scale 1 left none.
    EXPECT_GT(Inked(70, 38, 110, 62), 60);
}

TEST_F(TextTest, FilledBlockIsNotRebuiltForTheSameFont)
{
    CGLTextSet set;
    const unsigned base = set.GlyphListBase();
    const CGLFontSpec bold{L"HELVETICA", 14, 700}, other{L"HELVETICA", 20, 400};
    // The block remembers one font and one kind of glyph; filling it for another font replaces
    // what it held.
    ASSERT_TRUE(Device()->UseFontBitmaps(bold, base));
    EXPECT_TRUE(GlyphBlockHolds(base, bold, false));
    ASSERT_TRUE(Device()->UseFontBitmaps(other, base));
    EXPECT_FALSE(GlyphBlockHolds(base, bold, false));
    EXPECT_TRUE(GlyphBlockHolds(base, other, false));
    ForgetGlyphBlock(base);
    EXPECT_FALSE(GlyphBlockHolds(base, other, false));

    // Outline blocks are real lists, for code that calls them itself. Spoil one behind the
    // device's back: a refill with the same font leaves it, a refill after another font
    // rebuilds it.
    auto drawA = [&] {
        m_context.Clear();
        SetPixelProjection();
        glColor3f(0, 0, 0);
        glPushMatrix();
        glTranslated(20, 20, 0);
        glScaled(40, 40, 1);
        // A glyph's list number is the base plus its character code.
        glCallList(base + 'A');
        glPopMatrix();
        return Inked(0, 0, 200, 150);
    };
    ASSERT_TRUE(Device()->UseFontOutlines(bold, base));
    EXPECT_TRUE(GlyphBlockHolds(base, bold, true));
    EXPECT_GT(drawA(), 50);
    // Replaces the list of 'A' with an empty one, so a blank drawing afterwards proves that the
    // refill was skipped.
    glNewList(base + 'A', GL_COMPILE);
    glEndList();
    ASSERT_TRUE(Device()->UseFontOutlines(bold, base));
    EXPECT_EQ(drawA(), 0);
    // The lighter weight takes over the block, so asking for bold again has to rebuild it,
    // including the spoiled 'A'.
    ASSERT_TRUE(Device()->UseFontOutlines(CGLFontSpec{L"HELVETICA", 14, 400}, base));
    ASSERT_TRUE(Device()->UseFontOutlines(bold, base));
    EXPECT_GT(drawA(), 50);
}

TEST_F(TextTest, BatchedTextsKeepTheirDrawingOrder)
{
    CGLTextSet set;
    CGLText* first = set.AddText(Device(), L"WWWW", 0);
    first->SetPosition(30, 60, 0);
    first->Draw();
    const auto alone = Pixels();
    m_context.Clear();
    {
        // Glyphs are held back until the batch object is destroyed, so the braces decide when they
        // reach the image.
        CGLGlyphBatch batch;
        first->Draw();
        EXPECT_EQ(Inked(0, 0, 200, 150), 0);  // waits for the end of the batch
    }
    EXPECT_EQ(Pixels(), alone);

    // A later text's filled box covers the glyphs drawn before it.
    m_context.Clear();
    CGLText* cover = set.AddText(Device(), L"        ", 1);
    cover->SetPosition(30, 60, 0);
    cover->SetBoxStyle(2);
    cover->SetFrameColor(0x0000FF);
    {
        // The fill must not overtake the waiting glyphs. Were they all drawn at the end of the
        // batch, the first text would show on top of the box that should cover it.
        CGLGlyphBatch batch;
        first->Draw();
        cover->Draw();
    }
    const int x0 = static_cast<int>(cover->m_boxX[0]) + 2, y0 = static_cast<int>(cover->m_boxY[0]) + 2;
    const int x1 = static_cast<int>(cover->m_boxX[2]) - 2, y1 = static_cast<int>(cover->m_boxY[2]) - 2;
    EXPECT_EQ(Inked(x0, y0, x1, y1), 0);
    EXPECT_GT(Inked(0, 0, 200, 150), 20);  // the frame
}

}
