// The pictures of the main window's buttons and actions, drawn as vector
// glyphs on a 24 x 24 grid so that they stay sharp at every size and screen
// resolution. A glyph is named after the control or action it belongs to.
#pragma once

#include <QIcon>
#include <QRectF>
#include <QString>

class QPainter;

namespace vkl {

bool HasGlyph(const QString& name);
// Draws the glyph into `target`; a disabled glyph is drawn in grey.
void PaintGlyph(QPainter& painter, const QString& name, const QRectF& target, bool disabled = false);
// An icon over the glyph; a null icon when there is no glyph of that name.
QIcon GlyphIcon(const QString& name);

} // namespace vkl
