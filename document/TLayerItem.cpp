/*
 * Translates a layer's state between text and code, and stores the row. Row and record hold the
 * text, so the code is worked out at each request and an unknown text stays in the row.
 */
#include "document/TLayerItem.h"

#include "foundation/base/TextCodec.h"
#include "foundation/io/StreamIO.h"

namespace {

QString EditableText()
{
    return QStringLiteral("可编辑");
}

QString DisplayOnlyText()
{
    return QStringLiteral("只显示");
}

QString HiddenText()
{
    return QStringLiteral("隐藏");
}

} // namespace

std::int32_t LayerStateFromText(const TLayerItem& row)
{
    if (row.state == EditableText())
        return LayerEditable;
    if (row.state == DisplayOnlyText())
        return LayerDisplayOnly;
    if (row.state == HiddenText())
        return LayerHidden;
    // An empty or unknown text ends here and counts as editable; the row itself is not changed.
    return LayerEditable;
}

QString LayerStateText(std::int32_t code)
{
    switch (code) {
    case LayerDisplayOnly:
        return DisplayOnlyText();
    case LayerHidden:
        return HiddenText();
    default:
        return EditableText();
    }
}

void SetLayerItemText(TLayerItem& row, const QString& text)
{
    row.state = text;
}

void WriteLayerItem(const TLayerItem& row, vkl::FileStream* stream)
{
    vkl::WriteValue(stream, row.number);
    WriteNarrowString(stream, WStrToStr(row.state));
}

void ReadLayerItem(TLayerItem& row, vkl::FileStream* stream)
{
    vkl::ReadValue(stream, row.number);
    // Read into a local, so that a text cut short leaves the old state even though the number may
    // already be new.
    const QByteArray state = ReadNarrowString(stream);
    if (!vkl::StreamFailed(stream))
        row.state = StrToWStr(state);
}
