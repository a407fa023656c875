/*
 * Draws button and action pictures from a table of text outlines on a 24 x 24 grid. Glyphs()
 * builds the table once; OutlineReader turns a layer's text into a QPainterPath; PaintGlyph looks
 * the name up, fits the grid into the target and paints the layers in table order, so a later
 * layer covers an earlier one. GlyphIconEngine stores just a name and calls PaintGlyph whenever Qt
 * asks for the icon, so nothing is rasterised ahead and the picture follows the requested size. An
 * unknown name paints nothing, and GlyphIcon returns a null icon for it.
 */
#include "app/ToolGlyphs.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <vector>

namespace vkl {

namespace {

// One stroke-and-fill layer of a glyph. The outline is written in a small
// path language on the 24 x 24 grid:
//   M x y / L x y / Q cx cy x y / C c1x c1y c2x c2y x y / Z   (path steps)
//   R x y w h, P x y w h r (rounded), O cx cy r, E cx cy rx ry  (closed figures)
//   A x y w h start span   (an arc of the ellipse in the box, as a new figure)
//   a x y w h start span   (the same arc joined to the current point)
struct Layer {
    // Has to point at text that lives as long as the table, as a string literal does, because the
    // outline is parsed again at each paint.
    const char* outline;
    // The outline is stroked in this colour in any case, as there is no value for "no pen"; a
    // layer that should look unstroked repeats its fill colour here.
    QRgb pen;
    float width;
    QRgb fill; // 0: no fill
    bool dashed = false;
};

// Colours are 0xAARRGGBB and reach QColor::fromRgba with their alpha, so a new one needs the
// leading ff; 0x2b2b2b alone would be fully transparent.
constexpr QRgb kInk = 0xff2b2b2b;
constexpr QRgb kBlue = 0xff1d5fbf;
constexpr QRgb kLight = 0xffd7e7fb;
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kRed = 0xffc62828;
constexpr QRgb kGreen = 0xff2e8b3e;
constexpr QRgb kYellow = 0xfff2c14e;
constexpr QRgb kBrown = 0xff8a6420;
constexpr QRgb kGrey = 0xff8c8c8c;

using Glyph = std::vector<Layer>;

// Returns the one shared table. Its keys are compared with case, so a caller has to give the name
// exactly as it is inserted here, as in actZoomOut beside actZoomin.
const QHash<QString, Glyph>& Glyphs()
{
    // Built by the lambda on the first call and const from then on, so the iterator PaintGlyph
    // holds while painting stays valid.
    static const QHash<QString, Glyph> glyphs = [] {
        QHash<QString, Glyph> g;
        const Glyph page = {{"M5 2 L14 2 L19 7 L19 22 L5 22 Z", kInk, 1.2f, kWhite},
                            {"M14 2 L14 7 L19 7", kInk, 1.2f, 0}};
        const Glyph floppy = {{"M3 3 L18 3 L21 6 L21 21 L3 21 Z", kInk, 1.2f, kBlue},
                              {"R7 3 9 6", kInk, 1.0f, kWhite},
                              {"R6 13 12 8", kInk, 1.0f, kWhite}};
        const Glyph picture = {{"R3 4 18 16", kInk, 1.2f, 0xffeaf3ff},
                               {"M3 19 L9 11 L13 15 L16 12 L21 18 L21 20 L3 20 Z", kGreen, 1.0f, 0xff8fcf7f},
                               {"O16 8 2", kBrown, 1.0f, kYellow}};
        const Glyph selectArrow = {{"M6 3 L6 19 L10 15 L13 21 L15.5 20 L12.5 14 L18 14 Z", kInk, 1.2f, kInk}};
        const Glyph moveArrows = {{"M12 3 L12 21 M3 12 L21 12", kInk, 1.6f, 0},
                                  {"M12 1 L15.5 5 L8.5 5 Z M12 23 L8.5 19 L15.5 19 Z M1 12 L5 8.5 L5 15.5 Z "
                                   "M23 12 L19 15.5 L19 8.5 Z",
                                   kInk, 1.0f, kInk}};
        const Glyph magnifier = {{"O10 10 6.5", kInk, 1.6f, kWhite}, {"M15 15 L21 21", kInk, 3.0f, 0}};

        // Takes the base by value, so the shared piece stays as it is, and appends the extra
        // layers at the end, where they are painted over it.
        auto with = [](Glyph base, std::initializer_list<Layer> more) {
            base.insert(base.end(), more);
            return base;
        };

        // Top tool bar.
        g.insert("actFileNew", with(page, {{"M12 10 L12 18 M8 14 L16 14", kGreen, 1.8f, 0}}));
        g.insert("actFileOpen", {{"M2 6 L9 6 L11 8 L21 8 L21 20 L2 20 Z", kBrown, 1.2f, kYellow},
                                 {"M2 20 L5 11 L23 11 L21 20 Z", kBrown, 1.2f, 0xfff7d98a}});
        g.insert("actFileSave", floppy);
        g.insert("actFileSaveAs", with(floppy, {{"M13 23 L23 13", kRed, 2.4f, 0}}));
        g.insert("actPreview",
                 with(page, {{"O12 13 4.5", kBlue, 1.5f, kLight}, {"M15.5 16.5 L20 21", kBlue, 2.4f, 0}}));
        g.insert("actPrint", {{"R7 3 10 7", kInk, 1.2f, kWhite},
                              {"R3 9 18 9", kInk, 1.2f, 0xffb9c3cf},
                              {"R7 14 10 7", kInk, 1.2f, kWhite},
                              {"M9 17 L15 17 M9 19 L13 19", kGrey, 1.0f, 0}});
        g.insert("actSaveEmf", picture);
        g.insert("actEditCut", {{"O7 18 3 O17 18 3", kInk, 1.5f, 0}, {"M9 15.5 L16 3 M15 15.5 L8 3", kInk, 1.5f, 0}});
        g.insert("actEditCopy", {{"R4 3 11 14", kInk, 1.2f, kWhite},
                                 {"R9 7 11 14", kInk, 1.2f, kWhite},
                                 {"M12 11 L17 11 M12 14 L17 14 M12 17 L15 17", kGrey, 1.0f, 0}});
        g.insert("actEditPaste", {{"R4 4 15 18", kBrown, 1.2f, 0xffd9b16f},
                                  {"R8 2 7 4", kInk, 1.2f, kGrey},
                                  {"R10 9 11 13", kInk, 1.2f, kWhite}});
        g.insert("actEditUndo", {{"M8 8 L16 8 Q21 8 21 13 Q21 18 16 18 L9 18", kBlue, 2.0f, 0},
                                 {"M3 8 L9 3.5 L9 12.5 Z", kBlue, 1.0f, kBlue}});
        g.insert("actEditRedo", {{"M16 8 L8 8 Q3 8 3 13 Q3 18 8 18 L15 18", kBlue, 2.0f, 0},
                                 {"M21 8 L15 3.5 L15 12.5 Z", kBlue, 1.0f, kBlue}});
        // The plus belongs to actZoomOut and the minus to actZoomin. ViewPrintController likewise
        // has ZoomOut enlarge the drawing, so pictures and handlers have to be changed together.
        g.insert("actZoomOut", with(magnifier, {{"M7 10 L13 10 M10 7 L10 13", kBlue, 1.8f, 0}}));
        g.insert("actZoomin", with(magnifier, {{"M7 10 L13 10", kBlue, 1.8f, 0}}));
        g.insert("actFillformShow",
                 {{"R7 7 10 10", kBlue, 1.2f, kLight},
                  {"M3 8 L3 3 L8 3 M16 3 L21 3 L21 8 M21 16 L21 21 L16 21 M8 21 L3 21 L3 16", kInk, 1.8f, 0}});
        g.insert("butEntitysx",
                 {{"R4 3 16 18", kInk, 1.2f, kWhite},
                  {"M7 8 L10 8 M12 8 L17 8 M7 12 L10 12 M12 12 L17 12 M7 16 L10 16 M12 16 L17 16", kBlue, 1.4f, 0}});
        g.insert(
            "butvklShuxing",
            {{"R3 4 18 16", kInk, 1.2f, kWhite}, {"R5 6 14 12", kBlue, 1.0f, 0}, {"R12 14 7 4", kBlue, 1.0f, kLight}});
        g.insert("butPicktext", {{"R3 4 15 12", kBlue, 1.3f, 0, true},
                                 {"M12 10 L12 22 L15 19 L17 23 L19 22 L17 18 L21 18 Z", kInk, 1.0f, kInk}});
        g.insert("butSavetk", {{"R3 8 12 12", kInk, 1.2f, kLight},
                               {"O15 8 5", kBlue, 1.2f, kWhite},
                               {"M17 15 L17 23 M13 19 L21 19", kGreen, 2.0f, 0}});
        // Three line samples. The second relies on the dashed flag, whose pattern is measured in
        // pen widths; the third spells out its dashes as separate strokes 2 units long, which
        // fixes their length whatever the pen.
        g.insert("btnpenstyle", {{"M3 6 L21 6", kInk, 2.0f, 0},
                                 {"M3 12 L21 12", kInk, 2.0f, 0, true},
                                 {"M3 18 L5 18 M8 18 L10 18 M13 18 L15 18 M18 18 L20 18", kInk, 2.0f, 0}});
        g.insert("btnPencl",
                 {{"M4 17 L15 6 L18 9 L7 20 L3 21 Z", kInk, 1.2f, kYellow}, {"R3 21 18 2.5", kRed, 0.5f, kRed}});
        g.insert("brushstylebut", {{"R4 4 16 16", kInk, 1.2f, kWhite},
                                   {"M4 10 L10 4 M4 16 L16 4 M8 20 L20 8 M14 20 L20 14", kBlue, 1.2f, 0}});
        g.insert("clbrushbut", {{"M5 11 L12 4 L19 11 L12 18 Z", kInk, 1.2f, kWhite},
                                {"M19 13 Q21 16 21 18 Q21 20 19.5 20 Q18 20 18 18 Q18 16 19 13 Z", kBlue, 1.0f, kBlue},
                                {"R3 21 18 2.5", kBlue, 0.5f, kBlue}});
        g.insert("fontbut", {{"M4 20 L10 4 L12 4 L18 20 M6.5 14 L15.5 14", kInk, 2.0f, 0}});

        // Left palette.
        g.insert("movebut", selectArrow);
        g.insert("Breaklinebut", {{"M3 19 L9 7 L15 16 L21 5", kBlue, 1.8f, 0}});
        g.insert("dblinebut", {{"M3 14 L9 5 L21 5 M3 20 L11 9 L21 9", kBlue, 1.6f, 0}});
        g.insert("BezierLinebut",
                 {{"M3 19 C8 1 16 23 21 5", kBlue, 1.8f, 0}, {"M3 19 L8 1 M21 5 L16 23", kGrey, 0.8f, 0, true}});
        g.insert("AllEntitybut", {{"M3 19 L10 19 Q16 19 16 12 L16 5 L21 5", kBlue, 1.8f, 0}});
        // The box has its centre at 12 15 and gives radius 9. Angles are in degrees,
        // counter-clockwise from three o'clock, so 170 with span -160 runs clockwise from the left
        // over the top to 10 degrees on the right.
        g.insert("arcbut", {{"A3 6 18 18 170 -160", kBlue, 1.8f, 0}});
        g.insert("Rectanglebut", {{"R4 6 16 12", kBlue, 1.6f, kLight}});
        g.insert("RoundRectbut", {{"P4 6 16 12 4", kBlue, 1.6f, kLight}});
        g.insert("Polygonbut", {{"M12 3 L21 10 L17.5 21 L6.5 21 L3 10 Z", kBlue, 1.6f, kLight}});
        g.insert("Circlebut", {{"O12 12 8", kBlue, 1.6f, kLight}});
        g.insert("Ellipsebut", {{"E12 12 9.5 6", kBlue, 1.6f, kLight}});
        // A opens a new figure at 20 degrees and runs to 160; Z then closes it with a straight
        // line, the chord. The line is level because 20 and 160 degrees mirror each other.
        g.insert("Chordbut", {{"A3 4 18 18 20 140 Z", kBlue, 1.6f, kLight}});
        // The box from -3 5 with sides of 30 is centred on 12 20, where M starts. The joined arc
        // adds a line from there to its start at 55 degrees and sweeps to 125, and Z returns to
        // the centre. With A in place of a, the two straight sides would be lost and a chord shape
        // would remain.
        g.insert("Piebut", {{"M12 20 a-3 5 30 30 55 70 Z", kBlue, 1.6f, kLight}});
        g.insert("MTextbut", {{"M5 20 L11 4 L13 4 L19 20 M7.5 14 L16.5 14", kInk, 2.0f, 0}});
        g.insert("picturebut", picture);
        g.insert("btnCreateGrid", {{"R3 5 18 14", kInk, 1.3f, kWhite},
                                   {"M3 10 L21 10 M3 14.5 L21 14.5 M9 5 L9 19 M15 5 L15 19", kBlue, 1.0f, 0}});
        g.insert("arrowlinebut", {{"M3 6 L3 18 M21 6 L21 18", kInk, 1.0f, 0},
                                  {"M3 12 L21 12", kBlue, 1.3f, 0},
                                  {"M3 12 L8 9.5 L8 14.5 Z M21 12 L16 9.5 L16 14.5 Z", kBlue, 1.0f, kBlue}});
        g.insert("ArrowdbLinebut", {{"M3 9 L13 9 L13 4 L21 12 L13 20 L13 15 L3 15 Z", kBlue, 1.4f, kLight}});
        g.insert("tulibut", {{"R3 3 18 18", kInk, 1.2f, kWhite},
                             {"R6 6 4 3 R6 11 4 3 R6 16 4 3", kBlue, 1.0f, kLight},
                             {"M12 7.5 L18 7.5 M12 12.5 L18 12.5 M12 17.5 L18 17.5", kInk, 1.0f, 0}});
        g.insert("ZBreaklinebut",
                 {{"M2 12 L8 12 M16 12 L22 12", kBlue, 1.6f, 0}, {"M9.5 8 L14.5 8 M12 8 L12 16", kInk, 1.6f, 0}});
        g.insert("BYBreaklinebut", {{"M3 17 L21 17", kBlue, 1.8f, 0},
                                    {"M4 17 L7 11 M8 17 L11 11 M12 17 L15 11 M16 17 L19 11", kBlue, 1.2f, 0}});
        g.insert("ZhouXianbut", {{"M2 12 L14 12", kRed, 1.3f, 0, true}, {"O18.5 12 3.5", kInk, 1.3f, kWhite}});
        g.insert("ZheDuanLinebut", {{"M2 13 L9 13 L11 6 L13 19 L15 13 L22 13", kBlue, 1.6f, 0}});
        g.insert("BiaoGaoLinebut", {{"M3 15 L21 15", kInk, 1.3f, 0},
                                    {"M6 9 L10 15 L14 9 Z", kBlue, 1.3f, kLight},
                                    {"M14 9 L21 9", kBlue, 1.3f, 0}});
        g.insert("tadiaobut", {{"O12 12 9", kGrey, 1.0f, 0, true},
                               {"M12 12 L21 12 M12 12 L6 12", kInk, 1.8f, 0},
                               {"R10 10 4 4", kRed, 1.0f, kRed}});
        g.insert("Menjiabut", {{"M5 21 L5 4 M19 21 L19 4 M5 8 L19 8 M5 4 L19 4", kBlue, 1.6f, 0},
                               {"M9 8 L9 4 M15 8 L15 4", kBlue, 1.0f, 0}});
        g.insert("JianDaoChengbut",
                 {{"M3 4 L3 20 M21 4 L21 20", kInk, 1.4f, 0}, {"M3 4 L21 20 M3 20 L21 4", kBlue, 1.6f, 0}});
        g.insert("Liangbut", {{"R3 9 18 6", kBlue, 1.4f, kLight}, {"M6 12 L18 12", kInk, 1.0f, 0, true}});
        g.insert("RectangleGangjinbut", {{"P5 5 14 14 2", kRed, 1.8f, 0}, {"M8 5 L5 2 M5 8 L2 5", kRed, 1.4f, 0}});
        g.insert("Gangjinbut", {{"M4 9 Q4 15 8 15 L16 15 Q20 15 20 9", kRed, 2.0f, 0}});
        g.insert("LGangjinbut", {{"M6 3 L6 19 L20 19", kRed, 2.0f, 0}, {"M6 3 L9 6 M20 19 L17 16", kRed, 1.4f, 0}});
        g.insert("CircleGangjinbut", {{"O12 13 7.5", kRed, 1.8f, 0}, {"M12 5.5 L15.5 2", kRed, 1.4f, 0}});
        g.insert("btnCreateDBCross",
                 {{"M9 2 L9 9 L2 9 M15 2 L15 9 L22 9 M2 15 L9 15 L9 22 M22 15 L15 15 L15 22", kInk, 1.5f, 0},
                  {"M12 2 L12 22 M2 12 L22 12", kGrey, 0.8f, 0, true}});
        // The dashed middle line takes the averages of the two edge curves' points: starts 2 15
        // and 2 22 give 2 18.5, controls 11 3 and 12 10 give 11.5 6.5, ends 22 6 and 22 13 give 22
        // 9.5. If an edge moves, these have to move too.
        g.insert("btnCreateDBLineArc", {{"M2 15 Q11 3 22 6 M2 22 Q12 10 22 13", kInk, 1.5f, 0},
                                        {"M2 18.5 Q11.5 6.5 22 9.5", kGrey, 0.8f, 0, true}});
        g.insert("btnCreateDBThreefork", {{"M2 9 L22 9 M2 15 L9 15 L9 22 M22 15 L15 15 L15 22", kInk, 1.5f, 0},
                                          {"M2 12 L22 12 M12 12 L12 22", kGrey, 0.8f, 0, true}});
        g.insert("btnCreateTielu", {{"M2 10 L22 10 M2 14 L22 14", kInk, 1.3f, 0},
                                    {"M4 7 L4 17 M9 7 L9 17 M14 7 L14 17 M19 7 L19 17", kInk, 1.6f, 0}});
        g.insert("btnCreateFlowLine", {{"R2 3 8 5 R14 16 8 5", kBlue, 1.2f, kLight},
                                       {"M6 8 L6 18.5 L12 18.5", kInk, 1.3f, 0},
                                       {"M14 18.5 L11 16.5 L11 20.5 Z", kInk, 1.0f, kInk}});
        g.insert("btnCreateRectFlowChart", {{"R3 6 18 12", kBlue, 1.6f, kLight}});
        g.insert("btnCreateDiamondFlowChart", {{"M12 4 L21 12 L12 20 L3 12 Z", kBlue, 1.6f, kLight}});
        g.insert("btnCreateRRectFlowChart", {{"P3 6 18 12 3", kBlue, 1.6f, kLight}});
        g.insert("btnCreateEllipseFlowChart", {{"E12 12 9.5 6", kBlue, 1.6f, kLight}});
        g.insert("btnCreateRoudRectFlowChart", {{"P3 6 18 12 6", kBlue, 1.6f, kLight}});
        g.insert("btnCrtCircleFlowChart", {{"O12 12 8", kBlue, 1.6f, kLight}});

        // Bottom strip.
        g.insert("movebut1", moveArrows);
        g.insert("btnMovecopy", {{"R2 2 10 10", kInk, 1.2f, kWhite},
                                 {"R12 12 10 10", kBlue, 1.2f, kLight},
                                 {"M8 14 L8 18 L11 18", kInk, 1.2f, 0}});
        g.insert("rotatebut", {{"A4 4 16 16 40 -300", kBlue, 1.8f, 0},
                               {"M18.5 6.5 L21 1.5 L14 3 Z", kBlue, 1.0f, kBlue},
                               {"O12 12 1.5", kInk, 1.0f, kInk}});
        g.insert("btnMirrorCmd", {{"M12 2 L12 22", kRed, 1.2f, 0, true},
                                  {"M10 6 L3 19 L10 19 Z", kBlue, 1.2f, kBlue},
                                  {"M14 6 L21 19 L14 19 Z", kBlue, 1.2f, kLight}});
        g.insert("addpointbut", {{"M3 19 L11 9 L21 17", kBlue, 1.6f, 0},
                                 {"R9 7 4 4", kInk, 1.0f, kWhite},
                                 {"M18 2 L18 10 M14 6 L22 6", kGreen, 2.0f, 0}});
        g.insert("delpointbut", {{"M3 19 L11 9 L21 17", kBlue, 1.6f, 0},
                                 {"R9 7 4 4", kInk, 1.0f, kWhite},
                                 {"M15 3 L21 9 M21 3 L15 9", kRed, 2.0f, 0}});
        g.insert("filletbut",
                 {{"M4 12 L4 4 L12 4", kGrey, 1.0f, 0, true}, {"M4 21 L4 13 Q4 4 13 4 L21 4", kBlue, 1.8f, 0}});
        g.insert("breakposbut", {{"M2 14 L9 14 M15 14 L22 14", kBlue, 1.8f, 0}, {"M10 20 L14 6", kRed, 1.4f, 0}});
        g.insert("closebreaklinebut",
                 {{"M5 19 L8 5 L19 8 L18 19", kBlue, 1.8f, 0}, {"M18 19 L5 19", kRed, 1.6f, 0, true}});
        g.insert("linkbut", {{"M2 14 L10 14", kBlue, 1.8f, 0},
                             {"M14 14 L22 14", kBlue, 1.8f, 0},
                             {"M10 14 L14 14", kRed, 1.8f, 0},
                             {"O10 14 1.6 O14 14 1.6", kRed, 1.0f, kRed}});
        // The squares overlap between 9 and 15, so the layer order alone decides which one is in
        // front: here the white one, in playtopbut the blue one.
        g.insert("playbottombut", {{"R9 9 12 12", kBlue, 1.2f, kBlue}, {"R3 3 12 12", kInk, 1.2f, kWhite}});
        g.insert("playtopbut", {{"R9 9 12 12", kInk, 1.2f, kWhite}, {"R3 3 12 12", kBlue, 1.2f, kBlue}});
        g.insert("zuhebut", {{"R2 2 20 20", kGrey, 1.0f, 0, true},
                             {"R5 5 8 8", kBlue, 1.2f, kLight},
                             {"O15.5 15.5 4.5", kBlue, 1.2f, kLight}});

        // The update notice's hand-over to the updater: a package arriving
        // in the tray.
        g.insert("btnAutpSoft", {{"M3 14 L3 21 L21 21 L21 14", kInk, 1.6f, 0},
                                 {"R6 15 12 3", kBlue, 1.0f, kLight},
                                 {"M9.5 2 L14.5 2 L14.5 8 L18 8 L12 14 L6 8 L9.5 8 Z", kGreen, 1.2f, 0xff8fcf7f}});

        // The program's own picture: a sheet with a building and a crane.
        g.insert("ProgramIcon", {{"P1 1 22 22 4", kBlue, 1.0f, kBlue},
                                 {"R4.5 4.5 15 15", kWhite, 1.0f, kWhite},
                                 {"R6.5 10 6 7.5", kBlue, 1.0f, kLight},
                                 {"M15.5 18 L15.5 7 M11 7 L19 7", kRed, 1.4f, 0}});
        return g;
    }();
    return glyphs;
}

// Reads the outline language into a path; unknown letters end the outline.
class OutlineReader {
public:
    explicit OutlineReader(const char* text) : tokens_(QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts)) {}

    // Runs through the tokens once and adds each step to the path. pos_ only moves forward and is
    // never reset, so a second call would return an empty path; PaintGlyph makes a new reader for
    // each layer.
    QPainterPath Read()
    {
        QPainterPath path;
        while (pos_ < tokens_.size()) {
            const QString command = tokens_[pos_++];
            if (command.isEmpty())
                break;
            switch (command[0].toLatin1()) {
            case 'M': {
                // The numbers go into named variables because declarators are evaluated from left
                // to right; Next() calls written straight into the argument list could run in
                // another order and mix up the coordinates. The other cases do the same.
                const double x = Next(command, 1), y = Next();
                path.moveTo(x, y);
                break;
            }
            case 'L': {
                const double x = Next(command, 1), y = Next();
                path.lineTo(x, y);
                break;
            }
            case 'Q': {
                const double cx = Next(command, 1), cy = Next(), x = Next(), y = Next();
                path.quadTo(cx, cy, x, y);
                break;
            }
            case 'C': {
                const double c1x = Next(command, 1), c1y = Next(), c2x = Next(), c2y = Next(), x = Next(), y = Next();
                path.cubicTo(c1x, c1y, c2x, c2y, x, y);
                break;
            }
            case 'Z':
                path.closeSubpath();
                break;
            case 'R': {
                const double x = Next(command, 1), y = Next(), w = Next(), h = Next();
                path.addRect(x, y, w, h);
                break;
            }
            case 'P': {
                const double x = Next(command, 1), y = Next(), w = Next(), h = Next(), r = Next();
                path.addRoundedRect(x, y, w, h, r, r);
                break;
            }
            case 'O': {
                const double cx = Next(command, 1), cy = Next(), r = Next();
                path.addEllipse(QPointF(cx, cy), r, r);
                break;
            }
            case 'E': {
                const double cx = Next(command, 1), cy = Next(), rx = Next(), ry = Next();
                path.addEllipse(QPointF(cx, cy), rx, ry);
                break;
            }
            // Both letters take the same six numbers. Only A first moves to the arc's start;
            // without that move arcTo() draws a line from the current point to the start, which is
            // how a gets the side of a pie.
            case 'A':
            case 'a': {
                const double x = Next(command, 1), y = Next(), w = Next(), h = Next();
                const double start = Next(), span = Next();
                const QRectF box(x, y, w, h);
                if (command[0] == u'A')
                    path.arcMoveTo(box, start);
                path.arcTo(box, start, span);
                break;
            }
            // What was built so far is still returned and drawn. A surplus number ends the outline
            // too: "M3 4 5 L6 7" stops at 5 and loses the line.
            default:
                return path;
            }
        }
        return path;
    }

private:
    // The number glued to the command letter ("M3") or the next token.
    double Next(const QString& command, int skip)
    {
        // "M3" is longer than the skipped letter and gives 3; a lone "M" falls through to the
        // token after it, so "M3 4" and "M 3 4" mean the same.
        if (command.size() > skip)
            return command.mid(skip).toDouble();
        return Next();
    }
    // Past the last token this yields 0 and leaves pos_ alone, and text that is no number also
    // reads as 0, so a mistyped outline shows as a misplaced point and not as an error.
    double Next() { return pos_ < tokens_.size() ? tokens_[pos_++].toDouble() : 0.0; }

    QStringList tokens_;
    qsizetype pos_ = 0;
};

// Keeps the colour of an enabled glyph. For a disabled one the grey value from 0 to 255 is pressed
// into the range 160 to 223, so the layers stay distinguishable but look pale: kInk has grey 43
// and becomes 170, white becomes 223. The alpha is carried over.
QColor LayerColour(QRgb rgb, bool disabled)
{
    if (!disabled)
        return QColor::fromRgba(rgb);
    const int grey = qGray(rgb);
    return QColor(160 + grey / 4, 160 + grey / 4, 160 + grey / 4, qAlpha(rgb));
}

class GlyphIconEngine : public QIconEngine {
public:
    explicit GlyphIconEngine(QString name) : name_(std::move(name)) {}

    // Only the disabled mode changes the drawing; selected and active icons look like normal ones,
    // and the on/off state is ignored, so a checked button gets no picture of its own.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        PaintGlyph(*painter, name_, rect, mode == QIcon::Disabled);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // A new QPixmap has undefined contents and a glyph need not cover the whole square, so the
        // rest has to be cleared to transparent first.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // Written with this-> because the local variable hides the method of the same name. Size
        // 16 x 16 with scale 2 gives 32 x 32 pixels, and the ratio set below makes them count as
        // 16 x 16 again.
        QPixmap pixmap = this->pixmap(size * scale, mode, state);
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

    // The caller owns the new engine; QIcon asks for one when a shared icon has to be detached.
    QIconEngine* clone() const override { return new GlyphIconEngine(name_); }
    QString key() const override { return QStringLiteral("vklglyph"); }

private:
    QString name_;
};

} // namespace

bool HasGlyph(const QString& name)
{
    return Glyphs().contains(name);
}

// Fits the grid into the target as a centred square and paints each layer's fill before its
// stroke, so the outline lies over the edge of its own fill. The painter's state is restored at
// the end, which leaves the caller's transform, pen and hints as they were.
void PaintGlyph(QPainter& painter, const QString& name, const QRectF& target, bool disabled)
{
    const auto found = Glyphs().constFind(name);
    if (found == Glyphs().constEnd() || target.isEmpty())
        return;
    // Square, centred in the target.
    const double side = std::min(target.width(), target.height());
    // A target of 40 x 24 gives side 24, scale 1 and an origin shifted by 8 to the right.
    const double scale = side / 24.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The shift comes before the scaling because it is in target units; afterwards it would be
    // multiplied by the scale as well.
    painter.translate(target.center().x() - side / 2, target.center().y() - side / 2);
    painter.scale(scale, scale);
    for (const Layer& layer : *found) {
        const QPainterPath path = OutlineReader(layer.outline).Read();
        // The path's default odd-even rule applies, so figures overlapping within one layer would
        // cut holes in each other; overlapping shapes belong in separate layers.
        if (layer.fill)
            painter.fillPath(path, LayerColour(layer.fill, disabled));
        QPen pen(LayerColour(layer.pen, disabled), layer.width, layer.dashed ? Qt::DashLine : Qt::SolidLine,
                 Qt::RoundCap, Qt::RoundJoin);
        // Lengths count in pen widths: with a pen of 2.0 the dashes are 5 units and the gaps 4, of
        // which the round caps take 1 at each end.
        if (layer.dashed)
            pen.setDashPattern({2.5, 2.0});
        painter.setPen(pen);
        // drawPath() also fills with the current brush, so a brush set by the caller would spill
        // into layers that have no fill.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    painter.restore();
}

QIcon GlyphIcon(const QString& name)
{
    // An icon holding an engine of this class is not null, even if it would paint nothing, so the
    // name has to be checked before one is made.
    if (!HasGlyph(name))
        return {};
    // The icon takes ownership of the engine.
    return QIcon(new GlyphIconEngine(name));
}

} // namespace vkl
