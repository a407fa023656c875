// Draws the program's seven tool cursors, 32 x 32 pixels each: black shapes
// with a white rim, so that they show on the white sheet and on the grey
// workspace alike. The hot spot of each cursor is stored in the PNG text keys
// "HotSpotX" and "HotSpotY", which the program reads when it loads them.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

constexpr int kSize = 32;

// Strokes and fills `path` as a cursor shape: a white rim first, then the
// black shape on top.
void DrawShape(QPainter& painter, const QPainterPath& path, bool filled, qreal width = 1.5)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, width + 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    if (filled)
        painter.fillPath(path, Qt::white);
    painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    painter.drawPath(path);
}

// The ordinary arrow pointer with its tip at (1, 1).
QPainterPath ArrowPointer()
{
    QPainterPath path;
    path.moveTo(1.5, 1.5);
    path.lineTo(1.5, 19.5);
    path.lineTo(6, 15.5);
    path.lineTo(9.5, 23);
    path.lineTo(12.5, 21.5);
    path.lineTo(9, 14.5);
    path.lineTo(15, 14.5);
    path.closeSubpath();
    return path;
}

void DrawRotate(QPainter& p)
{
    // Most of a circle, running clockwise round the centre mark; the arrow
    // head at the top points along it.
    QPainterPath arc;
    arc.arcMoveTo(QRectF(5, 5, 22, 22), 30);
    arc.arcTo(QRectF(5, 5, 22, 22), 30, -300);
    DrawShape(p, arc, false, 2.0);
    const QPointF end(16, 5);
    const QPointF along(1, 0);
    const QPointF across(0, 1);
    QPainterPath head;
    head.moveTo(end + along * 6);
    head.lineTo(end - along * 2 + across * 3.5);
    head.lineTo(end - along * 2 - across * 3.5);
    head.closeSubpath();
    DrawShape(p, head, true, 1.0);
    QPainterPath cross;
    cross.moveTo(16, 12);
    cross.lineTo(16, 20);
    cross.moveTo(12, 16);
    cross.lineTo(20, 16);
    DrawShape(p, cross, false, 1.5);
}

// Two thick strokes in the lower right corner: the badge of a point tool.
void DrawBadge(QPainter& p, const QLineF& first, const QLineF& second)
{
    QPainterPath badge;
    badge.moveTo(first.p1());
    badge.lineTo(first.p2());
    badge.moveTo(second.p1());
    badge.lineTo(second.p2());
    DrawShape(p, badge, false, 2.5);
}

void DrawAddPoint(QPainter& p)
{
    DrawShape(p, ArrowPointer(), true, 1.0);
    DrawBadge(p, QLineF(24, 18, 24, 30), QLineF(18, 24, 30, 24));
}

void DrawDeletePoint(QPainter& p)
{
    DrawShape(p, ArrowPointer(), true, 1.0);
    DrawBadge(p, QLineF(19, 19, 29, 29), QLineF(29, 19, 19, 29));
}

void DrawMovePoint(QPainter& p)
{
    // Four arrows out of a small grip square.
    QPainterPath lines;
    lines.moveTo(16, 3);
    lines.lineTo(16, 29);
    lines.moveTo(3, 16);
    lines.lineTo(29, 16);
    DrawShape(p, lines, false, 1.5);
    QPainterPath heads;
    heads.moveTo(16, 1);
    heads.lineTo(20, 6);
    heads.lineTo(12, 6);
    heads.closeSubpath();
    heads.moveTo(16, 31);
    heads.lineTo(12, 26);
    heads.lineTo(20, 26);
    heads.closeSubpath();
    heads.moveTo(1, 16);
    heads.lineTo(6, 12);
    heads.lineTo(6, 20);
    heads.closeSubpath();
    heads.moveTo(31, 16);
    heads.lineTo(26, 20);
    heads.lineTo(26, 12);
    heads.closeSubpath();
    DrawShape(p, heads, true, 1.0);
    QPainterPath grip;
    grip.addRect(QRectF(12.5, 12.5, 7, 7));
    p.fillRect(QRectF(12.5, 12.5, 7, 7), Qt::white);
    DrawShape(p, grip, false, 1.5);
}

void DrawLink(QPainter& p)
{
    DrawShape(p, ArrowPointer(), true, 1.0);
    // Two chain links across each other.
    QPainterPath links;
    links.addRoundedRect(QRectF(15.5, 19.5, 10, 6), 3, 3);
    links.addRoundedRect(QRectF(21.5, 23.5, 9, 6), 3, 3);
    DrawShape(p, links, false, 1.6);
}

void DrawFillet(QPainter& p)
{
    DrawShape(p, ArrowPointer(), true, 1.0);
    // A corner whose tip is rounded off.
    QPainterPath corner;
    corner.moveTo(17, 18);
    corner.lineTo(23, 18);
    corner.quadTo(30, 18, 30, 25);
    corner.lineTo(30, 31);
    DrawShape(p, corner, false, 2.0);
}

void DrawText(QPainter& p)
{
    // The text I-beam, centred on the hot spot.
    QPainterPath beam;
    beam.moveTo(12, 5);
    beam.quadTo(16, 5, 16, 8);
    beam.quadTo(16, 5, 20, 5);
    beam.moveTo(16, 8);
    beam.lineTo(16, 24);
    beam.moveTo(12, 27);
    beam.quadTo(16, 27, 16, 24);
    beam.quadTo(16, 27, 20, 27);
    beam.moveTo(13, 16);
    beam.lineTo(19, 16);
    DrawShape(p, beam, false, 1.5);
}

struct CursorDesign {
    const char* name;
    QPoint hotSpot;
    std::function<void(QPainter&)> draw;
};

bool WriteCursor(const QString& folder, const CursorDesign& design)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        design.draw(painter);
    }
    image.setText(QStringLiteral("HotSpotX"), QString::number(design.hotSpot.x()));
    image.setText(QStringLiteral("HotSpotY"), QString::number(design.hotSpot.y()));
    const QString path = QDir(folder).filePath(QString::fromLatin1(design.name) + QStringLiteral(".png"));
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const CursorDesign designs[] = {
        {"Rotate", {16, 16}, DrawRotate},       {"addpoint", {1, 1}, DrawAddPoint},
        {"movepoint", {16, 16}, DrawMovePoint}, {"delpoint", {1, 1}, DrawDeletePoint},
        {"LINKCUR", {1, 1}, DrawLink},          {"FILLET", {1, 1}, DrawFillet},
        {"Text", {16, 16}, DrawText},
    };
    bool ok = true;
    for (const CursorDesign& design : designs)
        ok = WriteCursor(folder, design) && ok;
    return ok ? 0 : 1;
}
