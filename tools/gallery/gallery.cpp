// Paints a sampler of the drawing layer onto one PNG at 96 dpi: the pen
// styles, the 53 hatch styles, the editing symbols, a turned Chinese text
// and a wrapped text in a box.
#include "foundation/draw/DrawingLayer.h"
#include "foundation/draw/GdipLines.h"
#include "foundation/draw/GdipShapes.h"
#include "foundation/draw/Markers.h"
#include "foundation/draw/TCanvasProp.h"
#include "foundation/draw/ZCanvas.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/text/FontSubstitutions.h"
#include "foundation/text/GdipText.h"
#include "foundation/text/TFontRec.h"

#include <QGuiApplication>
#include <QImage>

#include <cmath>
#include <cstdio>

namespace {

// Lays out its samples in pixels of a 1000 by 620 image and converts each position to millimetres
// with `Mm`, because the drawing calls take millimetres. `main` starts the drawing layer, lets the
// four paint functions draw in turn on one canvas, and saves the image once that canvas is gone.
// This one resolution feeds the conversion, the drawing layer and the image's own dots per metre;
// if they differed, the samples would no longer land on the pixels given here.
constexpr double kDpi = 96.0;
// About 0.2646 mm, so 240 px are 63.5 mm.
constexpr double kMmPerPx = 25.4 / kDpi;

double Mm(double px)
{
    return px * kMmPerPx;
}

TFontRec Font(float points)
{
    TFontRec font;
    font.pointSize = points;
    return font;
}

void Label(const ZCanvas* canvas, double xPx, double yPx, const QString& text)
{
    DrawRotatedTextAt(canvas, Font(8), Mm(xPx), Mm(yPx), 0.0, text);
}

// Nine rows 22 px apart, from y = 34 for style 0 to y = 210 for style 8. The left line has width
// 0, the right one 1 mm, about 3.8 px; the colour is set between the two, so only the right line
// gets it.
void PaintPens(const ZCanvas* canvas)
{
    Label(canvas, 20, 8, QStringLiteral("线型 0-8，细线与 1 mm"));
    for (int style = 0; style <= 8; ++style) {
        const double y = 34 + style * 22;
        Label(canvas, 20, y - 8, QString::number(style));
        TCanvasProp prop;
        prop.penStyle = static_cast<std::uint8_t>(style);
        prop.penWidthMm = 0;
        DrawLine(canvas, prop, Mm(40), Mm(y), Mm(240), Mm(y));
        prop.penWidthMm = 1.0;
        prop.penColor = 0x804000;
        DrawLine(canvas, prop, Mm(260), Mm(y), Mm(560), Mm(y));
    }
}

void PaintHatches(const ZCanvas* canvas)
{
    Label(canvas, 20, 238, QStringLiteral("填充 0-54"));
    // 55 codes, two more than there are hatch styles, in 11 columns and 5 rows. Code 54 falls in
    // column 10, row 4, at x = 540, y = 504.
    for (int code = 0; code <= 54; ++code) {
        const int col = code % 11;
        const int row = code / 11;
        const double x = 20 + col * 52;
        const double y = 256 + row * 62;
        TCanvasProp prop;
        prop.brushStyle = static_cast<std::uint8_t>(code);
        prop.brushColor = 0x000000;
        // The position is the centre of the rectangle, hence the 22 px added to the corner of a 44
        // px square.
        DrawRectangle(canvas, prop, Mm(x + 22), Mm(y + 22), Mm(44), Mm(44), 0.0);
        Label(canvas, x, y + 46, QString::number(code));
    }
}

void PaintMarkers(const ZCanvas* canvas)
{
    Label(canvas, 600, 8, QStringLiteral("标记"));
    const double y = Mm(40);
    DrawMoveMarker(canvas, {Mm(620), y});
    DrawCrossMarker(canvas, {Mm(660), y});
    DrawWhiteSquareMarker(canvas, {Mm(700), y});
    DrawRedXMarker(canvas, {Mm(740), y});
    DrawHourglassMarker(canvas, {Mm(780), y});
    TViewMapping mapping;
    // Unlike its neighbours this marker takes a view mapping, and its y is negated where the
    // others use a y that grows downwards.
    DrawRotateMarker(canvas, mapping, {Mm(820), -y});
    DrawTextMarker(canvas, 0x0000FF, {Mm(860), y});
}

void PaintTexts(const ZCanvas* canvas)
{
    TFontRec font = Font(14);
    font.color = 0x800000;
    DrawRotatedTextAt(canvas, font, Mm(640), Mm(300), Pi / 6, QStringLiteral("施工现场平面布置图"));

    TCanvasProp frame;
    frame.brushStyle = 1;
    frame.penColor = 0x808080;
    // The frame is given by its centre and the text below by its top-left corner: 760 - 220 / 2 =
    // 650 and 420 - 140 / 2 = 350, so both cover the same box. A change to one needs the matching
    // change to the other.
    DrawRectangle(canvas, frame, Mm(760), Mm(420), Mm(220), Mm(140), 0.0);
    DrawRotatedText(canvas, Font(11), Mm(650), Mm(350), Mm(220), Mm(140), 0.0, 1, 1, false, false,
                    QStringLiteral("说明：本图尺寸以毫米计，标高以米计。塔吊位置见详图。"));
    DrawTextLinesInRect(canvas, Font(10), Mm(600), Mm(520), Mm(360), Mm(80), 0.0, 0, 0, false, 2.0,
                        {QStringLiteral("第一行 line one"), QStringLiteral("第二行"), QStringLiteral("第三行")});

    TCanvasProp curve;
    curve.brushStyle = 20;
    curve.brushColor = 0x008000;
    DrawCurve(canvas, curve, {{Mm(620), Mm(150)}, {Mm(700), Mm(90)}, {Mm(780), Mm(170)}, {Mm(860), Mm(100)}}, false);
    TCanvasProp round;
    round.brushStyle = 46;
    round.brushColor = 0x0000A0;
    DrawRoundRect(canvas, round, Mm(900), Mm(210), Mm(100), Mm(60), Mm(30), Mm(30), 0.3);
    DrawEllipseArc(canvas, TCanvasProp(), Mm(700), Mm(220), Mm(120), Mm(60), 0.0, 225.0, 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    // Only a default: a platform already chosen in the environment is kept. It has to happen
    // before the application object is created.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: vkl_gallery output.png\n");
        return 2;
    }
    vkl::RegisterFontSubstitutions();
    vkl::StartDrawingLayer(kDpi);
    QImage image(1000, 620, QImage::Format_ARGB32_Premultiplied);
    // 96 / 0.0254 is 3779.53, rounded to 3780 because the image stores whole dots per metre.
    const int dotsPerMetre = static_cast<int>(std::lround(kDpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    {
        // The scope destroys the canvas before the drawing layer is stopped and the image saved.
        ZCanvas canvas(&image);
        PaintPens(&canvas);
        PaintHatches(&canvas);
        PaintMarkers(&canvas);
        PaintTexts(&canvas);
    }
    vkl::StopDrawingLayer();
    // The format is named outright, so the file is a PNG whatever its extension.
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
