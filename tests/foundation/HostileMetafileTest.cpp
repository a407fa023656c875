// Metafiles from other programs that once broke the player: text under a
// sheared or wildly stretched mapping, clip rectangles far beyond the device,
// sharp miter joins, and records that paint far beyond the frame. Each is
// drawn as a picture in a box; nothing may crash, take unbounded time or put
// ink outside the box.
#include "foundation/draw/TCanvasProp.h"
#include "foundation/draw/ZCanvas.h"
#include "foundation/image/DrawEmfImage.h"
#include "foundation/metafile/EmfPlayer.h"
#include "foundation/metafile/EmfRecordWriter.h"
#include "support/HandMadeEmf.h"
#include "support/TestCanvas.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <uemf.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

using vkl::test::HandMadeEmf;
using vkl::test::MakeImage;

constexpr double kPi = 3.14159265358979323846;
// Texts under a far clip: once these cost minutes together.
constexpr int kFarClipTexts = 400;

// A picture drawn on a 400 × 400 canvas of 96 dpi, 40 × 40 mm from
// (30, 30) mm, turned by `angle`; `outline` receives the box in pixels.
QImage DrawPicture(const QByteArray& emf, double angle, QPolygonF* outline = nullptr)
{
    QImage image = MakeImage(400, 400);
    ZCanvas canvas(&image);
    DrawEmfImage(&canvas, TCanvasProp(), emf, QStringLiteral("emf"), 30, 30, 40, 40, angle);
    canvas.Detach();
    if (outline) {
        const double perMm = 96.0 / 25.4;
        QTransform placed;
        placed.translate(30 * perMm, 30 * perMm);
        placed.rotate(-angle * 180.0 / kPi);
        *outline = placed.map(QPolygonF(QRectF(0, 0, 40 * perMm, 40 * perMm)));
    }
    return image;
}

// Pixels with ink farther than `margin` pixels outside the polygon.
int InkOutside(const QImage& image, const QPolygonF& box, double margin = 1.5)
{
    QPainterPath inside;
    inside.addPolygon(box);
    inside.closeSubpath();
    QPainterPathStroker rim;
    rim.setWidth(2 * margin);
    inside = inside.united(rim.createStroke(inside));
    int outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (vkl::test::PixelRgb(image, x, y) != 0xFFFFFFu && !inside.contains(QPointF(x + 0.5, y + 0.5)))
                ++outside;
    return outside;
}

int InkInside(const QImage& image, const QPolygonF& box)
{
    const QRect area = box.boundingRect().toAlignedRect();
    return vkl::test::CountDifferent(image, area);
}

// Text whose glyphs a shear or a stretch of the mapping blows up to
// thousands of pixels: the determinant stays small, the largest stretch does
// not. Such text is skipped; ordinary text around it is still drawn.
TEST(HostileMetafile, HugelyShearedOrStretchedTextIsSkipped)
{
    HandMadeEmf sheared;
    sheared.Font(1, -20).Text(10, 30, QStringLiteral("ok"));
    sheared.World(1, 0, 2000, 1, 0, 60).Text(10, 0, QStringLiteral("WWWW"));
    sheared.World(1, 0.5F, -3000, 1, 0, 80).Text(0, 0, QStringLiteral("Mg"));

    HandMadeEmf stretched;
    stretched.Font(1, -20).Text(10, 30, QStringLiteral("ok"));
    stretched.Add(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    stretched.Add(U_EMRSETWINDOWEXTEX_set(sizel_set(1, 1000000)));
    stretched.Add(U_EMRSETVIEWPORTEXTEX_set(sizel_set(1000000, 1)));
    stretched.Text(0, 0, QStringLiteral("WWWW"));
    stretched.Add(U_EMRSETWINDOWEXTEX_set(sizel_set(1000000, 1)));
    stretched.Add(U_EMRSETVIEWPORTEXTEX_set(sizel_set(1, 1000000)));
    stretched.Text(0, 0, QStringLiteral("WWWW"));

    for (const QByteArray& emf : {sheared.Bytes(), stretched.Bytes()}) {
        for (const double angle : {0.0, 0.5}) {
            QPolygonF box;
            const QImage image = DrawPicture(emf, angle, &box);
            EXPECT_EQ(InkOutside(image, box), 0);
            EXPECT_GT(InkInside(image, box), 20); // the plain "ok"
        }
    }
}

// A clip far beyond the device (logical coordinates near 1e9, a million
// pixels on the device) before many texts of a turned picture: each text
// once cost the better part of a second, for the clip was set again before
// each one and Qt's rasteriser walks the whole of a turned clip's edges. The
// clip is held to the device's range and set only when it changes.
TEST(HostileMetafile, FarClipRectanglesUnderATurnStayCheap)
{
    HandMadeEmf emf;
    emf.World(0.001F, 0, 0, 0.001F, 0, 0).Font(1, -8000);
    emf.Add(U_EMRINTERSECTCLIPRECT_set(U_RECTL{-1000000000, -1000000000, 1000000000, 1000000000}));
    U_RECTL farRect{-999000000, -999000000, 999000000, 999000000};
    PU_RGNDATA region = rgndata_set(rgndataheader_set(1, farRect), &farRect);
    for (int i = 0; i < kFarClipTexts; ++i) {
        if (i % 50 == 0)
            emf.Add(U_EMREXTSELECTCLIPRGN_set(U_RGN_COPY, region));
        emf.Text((5 + (i % 8) * 11) * 1000, (5 + (i / 8) * 2) * 1000, QStringLiteral("ab"), i % 2 ? &farRect : nullptr);
        if (i % 20 == 0)
            emf.Add(U_EMRSAVEDC_set()).Add(U_EMRRESTOREDC_set(-1));
    }
    std::free(region);
    QPolygonF box;
    const QImage image = DrawPicture(emf.Bytes(), 0.5, &box);
    EXPECT_EQ(InkOutside(image, box), 0);
    EXPECT_GT(InkInside(image, box), 100);
}

// The ink to the right of x = `right` reference pixels, in a picture drawn
// upright and 1:1 on the reference pixels (100 × 100 pixels at 96 dpi).
int InkRightOf(const QImage& image, double right)
{
    const double perRef = 40.0 * 96.0 / 25.4 / 100.0; // canvas pixels per reference pixel
    const int from = static_cast<int>(std::ceil((30.0 * 96.0 / 25.4) + right * perRef));
    return vkl::test::CountDifferent(image, QRect(from, 0, 400 - from, 400));
}

// A join sharper than the miter limit is bevelled, as GDI does, instead of
// growing a spike cut off at the limit; joins within the limit keep their
// miter; the limit set by the metafile counts.
TEST(HostileMetafile, MiterJoinsBeyondTheLimitAreBevelled)
{
    // Two legs of width 8 meeting at (60, 50) under about 6° (a miter ratio
    // of about 19): beyond the default limit of 10.
    HandMadeEmf sharp;
    sharp.Pen(1, 8, U_PS_JOIN_MITER).Polyline({{10, 47}, {60, 50}, {10, 53}});
    EXPECT_EQ(InkRightOf(DrawPicture(sharp.Bytes(), 0), 60 + 4 + 1), 0);

    // Under a limit of 25 the same join keeps its miter: a tip about 75
    // reference pixels beyond the join, inside the frame up to its edge.
    HandMadeEmf allowed;
    allowed.Add(U_EMRSETMITERLIMIT_set(25)).Pen(1, 8, U_PS_JOIN_MITER).Polyline({{10, 47}, {60, 50}, {10, 53}});
    EXPECT_GT(InkRightOf(DrawPicture(allowed.Bytes(), 0), 60 + 10), 0);

    // A right angle (ratio 1.41) keeps its corner under a limit of 2 and is
    // bevelled under the limit of 1.
    HandMadeEmf corner;
    corner.Add(U_EMRSETMITERLIMIT_set(2)).Pen(1, 10, U_PS_JOIN_MITER).Polyline({{20, 20}, {60, 20}, {60, 60}});
    const QImage kept = DrawPicture(corner.Bytes(), 0);
    const double perRef = 40.0 * 96.0 / 25.4 / 100.0;
    const QPoint tip(static_cast<int>(30.0 * 96.0 / 25.4 + 64 * perRef),
                     static_cast<int>(30.0 * 96.0 / 25.4 + 16 * perRef));
    EXPECT_NE(vkl::test::PixelRgb(kept, tip.x(), tip.y()), 0xFFFFFFu);
    HandMadeEmf bevelled;
    bevelled.Add(U_EMRSETMITERLIMIT_set(1)).Pen(1, 10, U_PS_JOIN_MITER).Polyline({{20, 20}, {60, 20}, {60, 60}});
    EXPECT_EQ(vkl::test::PixelRgb(DrawPicture(bevelled.Bytes(), 0), tip.x(), tip.y()), 0xFFFFFFu);
}

// Records that paint far beyond the frame are cut at the picture's box,
// upright and turned.
TEST(HostileMetafile, NothingIsDrawnOutsideThePictureBox)
{
    HandMadeEmf emf;
    emf.SolidBrush(1, colorref_set(255, 0, 0));
    emf.Add(U_EMRRECTANGLE_set(U_RECTL{-5000, -5000, 5000, 5000}));
    emf.Pen(2, 30, U_PS_JOIN_MITER).Polyline({{-400, 50}, {50, 50}, {-400, 52}});
    for (const double angle : {0.0, 0.5, kPi}) {
        QPolygonF box;
        const QImage image = DrawPicture(emf.Bytes(), angle, &box);
        EXPECT_EQ(InkOutside(image, box), 0) << angle;
        EXPECT_GT(InkInside(image, box), 1000) << angle;
    }
}

// Canvas pixel of a reference pixel of a picture drawn upright by DrawPicture.
QPoint CanvasPixel(double x, double y)
{
    const double perRef = 40.0 * 96.0 / 25.4 / 100.0;
    const double origin = 30.0 * 96.0 / 25.4;
    return {static_cast<int>(origin + x * perRef), static_cast<int>(origin + y * perRef)};
}

// Glyphs under a mapping that does not keep their shape (axes stretched
// unequally) are filled from their outlines: the font engine never sees
// the distorted transform. A stretch of diag(36, 0.028) at 42 pixels once
// crashed it; a milder one shows the outlines' ink.
TEST(HostileMetafile, TextUnderUnequalStretchIsFilledFromOutlines)
{
    HandMadeEmf crushed;
    crushed.Add(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    crushed.Add(U_EMRSETWINDOWEXTEX_set(sizel_set(96, 3456)));
    crushed.Add(U_EMRSETVIEWPORTEXTEX_set(sizel_set(3456, 96)));
    crushed.Font(1, -42).Text(1, 1000, QStringLiteral("WWWW"));
    HandMadeEmf wide;
    wide.Add(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    wide.Add(U_EMRSETWINDOWEXTEX_set(sizel_set(100, 100)));
    wide.Add(U_EMRSETVIEWPORTEXTEX_set(sizel_set(300, 100)));
    wide.Font(1, -30).Text(0, 30, QStringLiteral("WW"));
    for (const double angle : {0.0, 0.5}) {
        QPolygonF box;
        const QImage image = DrawPicture(crushed.Bytes(), angle, &box);
        EXPECT_EQ(InkOutside(image, box), 0);
        const QImage shown = DrawPicture(wide.Bytes(), angle, &box);
        EXPECT_EQ(InkOutside(shown, box), 0);
        EXPECT_GT(InkInside(shown, box), 200) << angle;
    }
}

// A world transform with a factor that is not finite is refused where it is
// set, as GDI refuses it: the transform before it stays, so the clip and the
// shapes after it are placed as without it. (A NaN factor once reached the
// clipper and crashed it.)
TEST(HostileMetafile, NonFiniteWorldTransformsAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const bool modify : {true, false}) {
        SCOPED_TRACE(modify ? "modify" : "set");
        HandMadeEmf emf;
        if (modify)
            emf.Add(U_EMRMODIFYWORLDTRANSFORM_set(xform_set(1, 0, 0, nan, 0, 0), U_MWT_LEFTMULTIPLY));
        else
            emf.World(inf, 0, 0, 1, 0, 0);
        emf.Add(U_EMREXCLUDECLIPRECT_set(U_RECTL{0, 0, 50, 50}));
        emf.SolidBrush(1, colorref_set(0, 0, 255));
        emf.Add(U_EMRRECTANGLE_set(U_RECTL{0, 0, 100, 100}));
        const QImage image = DrawPicture(emf.Bytes(), 0);
        const QPoint excluded = CanvasPixel(25, 25);
        const QPoint filled = CanvasPixel(75, 75);
        EXPECT_EQ(vkl::test::PixelRgb(image, excluded.x(), excluded.y()), 0xFFFFFFu);
        EXPECT_EQ(vkl::test::PixelRgb(image, filled.x(), filled.y()), 0x0000FFu);
    }
}

// Pens of widths near 2^28-2^30 once made one stroke take up to a minute and
// a half; a pen is held to twice the diagonal of what the device shows, which
// paints the same. Vertices far beyond the device under a turn stay cheap.
TEST(HostileMetafile, HugePensAndFarVerticesAreHeldToTheDevice)
{
    HandMadeEmf extPen;
    extPen.Pen(1, 1u << 29, U_PS_JOIN_ROUND).Polyline({{10, 10}, {90, 20}, {20, 90}, {80, 80}});
    HandMadeEmf plainPen;
    plainPen.Add(U_EMRCREATEPEN_set(1, logpen_set(U_PS_SOLID, U_POINT{1 << 28, 0}, colorref_set(0, 0, 0))));
    plainPen.Add(U_EMRSELECTOBJECT_set(1)).Polyline({{10, 10}, {90, 20}, {20, 90}});
    HandMadeEmf farVertex;
    farVertex.World(0.8660254F, 0.5F, -0.5F, 0.8660254F, 0, 0).SolidBrush(1, colorref_set(0, 128, 0));
    const U_POINTL vertices[] = {{10, 10}, {1000000000, 40}, {60, 90}, {10, 80}};
    farVertex.Add(U_EMRPOLYGON_set(U_RECTL{0, 0, 100, 100}, 4, vertices));
    for (const QByteArray& emf : {extPen.Bytes(), plainPen.Bytes(), farVertex.Bytes()}) {
        for (const double angle : {0.0, 0.5}) {
            QPolygonF box;
            const QImage image = DrawPicture(emf, angle, &box);
            EXPECT_EQ(InkOutside(image, box), 0);
            EXPECT_GT(InkInside(image, box), 1000) << angle;
        }
    }
}

} // namespace
