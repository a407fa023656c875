/*
 * Passes read-outs to the main window through the host interface, looked up anew on each call, and
 * formats the numbers shown there.
 */
#include "commands/tools/ToolReadouts.h"

#include "commands/tools/IDocumentWindowHost.h"
#include "document/TVklGra.h"
#include "foundation/base/Numbers.h"

void ShowPrompt(const QString& text)
{
    if (vkl::IDocumentWindowHost* host = vkl::DocumentWindowHost())
        host->ShowPrompt(text);
}

void ShowInputBox(const QString& text)
{
    if (vkl::IDocumentWindowHost* host = vkl::DocumentWindowHost())
        host->ShowInputBox(text);
}

void HideInputBox()
{
    if (vkl::IDocumentWindowHost* host = vkl::DocumentWindowHost())
        host->HideInputBox();
}

void ShowLineWidth(const TVklGra& document)
{
    vkl::IDocumentWindowHost* host = vkl::DocumentWindowHost();
    if (!host)
        return;
    // The reset precedes the selection test, so with nothing selected the stepper is still cleared
    // while the width text is left alone.
    host->ResetLineWidthStepper();
    if (document.selection.empty() || !document.selection.front())
        return;
    const double width = RoundDecimals(document.selection.front()->penWidth, 2);
    // Fifteen significant digits hide the binary error of the rounded value; seventeen would show
    // 0.35 as 0.34999999999999998.
    host->SetLineWidthText(QString::number(width, 'g', 15));
}

namespace vkl {

QString ReadoutNumber(double value)
{
    return QString::number(value, 'f', 2);
}

QString ReadoutLength(double value, const QString& unit)
{
    if (unit.isEmpty())
        return ReadoutNumber(value);
    return ReadoutNumber(value) + QLatin1Char(' ') + unit;
}

} // namespace vkl
