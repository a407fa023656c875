/*
 * Sets a dialog's font, centres a window and parses text into numbers. The functions keep no
 * state, and the two readers answer an empty optional for text they refuse, so the caller decides
 * what a bad entry means.
 */
#include "document/forms/FormSupport.h"

#include "foundation/base/Numbers.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace vkl {

void SetDialogFont(QWidget* dialog, const QString& face, int pixels)
{
    QFont font(face);
    font.setPixelSize(pixels);
    dialog->setFont(font);
}

void CentreOnScreen(QWidget* window)
{
    const QWidget* parent = window->parentWidget();
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The window must have its final size by now: a later resize keeps the top left corner and
    // puts it off centre.
    const QRect area = screen->availableGeometry();
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

std::optional<double> ReadRealNumber(const QString& text)
{
    if (!IsRealNumberText(text))
        return std::nullopt;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> ReadInteger(const QString& text)
{
    bool ok = false;
    // The base is fixed at 10, so "010" reads as ten and "0x10" is refused.
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace vkl
