/*
 * Draws one line of text that starts at the top-left corner of an inherited box and runs along its
 * top side. The text enters through the constructors, assignment and SetText, which turn an empty
 * string into a space, or comes raw from a record and is guarded again by GetText. Drawing and
 * bounds go through GetTextBox, which measures the text afresh, so of the stored corners they use
 * only topLeft and the direction towards topRight. Records start with a marker that tells the
 * current layout from older ones, and saving and loading must keep the same field order.
 */
#include "entities/shapes/CRText.h"

#include "entities/core/EntityTypes.h"
#include "entities/shapes/OldTextRecords.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/ZScrCanvas.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/io/StreamIO.h"

namespace {

constexpr std::int32_t RTextMarker = -2;
const QString OneSpace = QStringLiteral(" ");

QString NeverEmpty(const QString& text)
{
    return text.isEmpty() ? OneSpace : text;
}

} // namespace

CRText::CRText()
{
    InitDefaults();
    topLeft.Clear();
    topRight.Clear();
}

CRText::CRText(const CRText& other) : CMText(other), ownText(NeverEmpty(other.ownText))
{
    // The base copy constructors run first, and CRectangle's sets its own type code, so the code
    // is set again here.
    typeCode = vkl::TypeRText;
}

CRText::CRText(const CVklPos& tl, const CVklPos& br, const CVklPos& bl, const CVklPos& tr, const QString& text,
               const TFontRec& textFont)
    : CRText()
{
    ownText = NeverEmpty(text);
    font = textFont;
    SetCorners(tl, br, bl, tr);
}

CRText& CRText::operator=(const CRText& other)
{
    return Assign(other);
}

CRText::~CRText() = default;

CRText& CRText::Assign(const CRText& other)
{
    CMText::Assign(other);
    ownText = NeverEmpty(other.ownText);
    return *this;
}

void CRText::SetText(const QString& text)
{
    ownText = NeverEmpty(text);
}

QString CRText::GetText() const
{
    return NeverEmpty(ownText);
}

double CRText::GetTextWidthDevice(const CVklDrawMode& dm) const
{
    return TextWidthDevice(dm, GetText());
}

double CRText::GetTextHeightDevice(const CVklDrawMode& dm) const
{
    return LineHeightDevice(dm);
}

void CRText::CopyToMText(CMText& target) const
{
    target.CMText::Assign(*this);
    // This must follow Assign, which would otherwise put the inherited lines back over the own
    // text.
    target.lines = {GetText()};
}

// Measured device sizes times dm.scale give world lengths. The negative distance at a + π/2 leads
// to the bottom side: with topLeft (10, 20), angle 0, w 30 and h 5, tr is (40, 20), bl (10, 15)
// and br (40, 15).
CRectangle CRText::GetTextBox(const CVklDrawMode& dm, const QString& text) const
{
    const double a = PosAngle(topLeft, topRight);
    const double k = dm.scale;
    const double w = TextWidthDevice(dm, text) * k;
    const double h = LineHeightDevice(dm) * k;
    const CVklPos tr = PolarPos(topLeft, w, a);
    const CVklPos bl = PolarPos(topLeft, -h, a + Pi * 0.5);
    const CVklPos br = PolarPos(bl, w, a);
    return CRectangle(topLeft, br, bl, tr);
}

void CRText::DrawOwnText(const CVklDrawMode& dm, const CVklPos& point, double angle) const
{
    DrawTextLine(dm, GetText(), point, angle);
}

std::unique_ptr<CEntity> CRText::Clone() const
{
    return std::make_unique<CRText>(*this);
}

bool CRText::IsEqual(const CEntity& other) const
{
    if (!CMText::IsEqual(other))
        return false;
    const auto* text = dynamic_cast<const CRText*>(&other);
    return text != nullptr && text->GetText() == GetText();
}

void CRText::InitDefaults()
{
    CMText::InitDefaults();
    typeCode = vkl::TypeRText;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeRText);
    ownText = QStringLiteral("斜文本");
}

void CRText::Draw(const CVklDrawMode& dm)
{
    const CRectangle box = GetTextBox(dm, GetText());
    const CVklPos tl = box.GetTopLeft();
    DrawOwnText(dm, tl, PosAngle(tl, box.GetTopRight()));
}

bool CRText::IsInsideRect(double minX, double minY, double maxX, double maxY) const
{
    return CMText::IsInsideRect(minX, minY, maxX, maxY);
}

void CRText::GetBoundRect(CBoundRect& box) const
{
    // No drawing context is passed in, so the text is measured on a temporary screen canvas with
    // fixed settings. The canvas is declared before dm, which holds its address, and so outlives
    // it.
    ZScrCanvas screen;
    CVklDrawMode dm;
    dm.Set(&screen, DrawModeOrdinary, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0);
    GetTextBox(dm, GetText()).CRectangle::GetBoundRect(box);
}

void CRText::Scale(const CVklPos& centre, double factorX, double factorY)
{
    CMText::Scale(centre, factorX, factorY);
}

void CRText::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteValue(stream, RTextMarker);
    CMText::SaveToStream(stream);
    // The field is written as it stands, not through GetText, so an empty text that was loaded
    // goes back empty.
    TStreamIO().WriteWString(stream, ownText);
}

void CRText::LoadFromStream(vkl::FileStream* stream)
{
    std::int32_t marker = RTextMarker;
    vkl::ReadValue(stream, marker);
    if (vkl::StreamFailed(stream))
        return;
    // Any value above -2, for example 0, belongs to an older record. It has already been taken
    // from the stream, so it is handed on to the reader of old records.
    if (marker > RTextMarker) {
        ReadOldRTextRecord(*this, marker, stream);
        return;
    }
    CMText::LoadFromStream(stream);
    const QString text = TStreamIO().ReadWString(stream);
    // After a failed read the previous own text stays, although the inherited fields may already
    // have been loaded.
    if (!vkl::StreamFailed(stream))
        ownText = text;
}
