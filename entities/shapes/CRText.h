// The slanted text, type code 15, display name "斜文本": one line of its own
// drawn from the top-left corner of its box along the direction of the top
// side, at any angle.
//
// The inherited lines are not drawn; the inherited hit, grip, frame and drag
// operations still lay them out (two lines "文本" after default
// construction), so the hit area of a slanted text is that of its lines.
// The own text is never set empty: the setters store one space instead, and
// an empty text read from a record is measured, drawn and compared as one
// space.
#pragma once

#include "entities/shapes/CMText.h"

#include <QString>

#include <memory>

class CRText : public CMText {
public:
    QString ownText = QStringLiteral("斜文本");

    CRText();
    CRText(const CRText& other);
    // The four corners in storage order.
    CRText(const CVklPos& tl, const CVklPos& br, const CVklPos& bl, const CVklPos& tr, const QString& text,
           const TFontRec& textFont);
    CRText& operator=(const CRText& other);

    CRText& Assign(const CRText& other);
    void SetText(const QString& text);
    QString GetText() const;
    void SetTopRight(const CVklPos& point) { topRight = point; }
    // Width and height of the own text in the context's device millimetres.
    double GetTextWidthDevice(const CVklDrawMode& dm) const;
    double GetTextHeightDevice(const CVklDrawMode& dm) const;
    // The target takes the box, lines, font and layout fields, and then the
    // own text as its only line.
    void CopyToMText(CMText& target) const;
    // The box of the string from topLeft along the top side, one line high.
    CRectangle GetTextBox(const CVklDrawMode& dm, const QString& text) const;
    void DrawOwnText(const CVklDrawMode& dm, const CVklPos& point, double angle) const;

    // ---- CEntity operations, in their fixed order ----
    ~CRText() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    bool IsInsideRect(double minX, double minY, double maxX, double maxY) const override;
    void GetBoundRect(CBoundRect& box) const override;
    void Scale(const CVklPos& centre, double factorX, double factorY) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;
};
