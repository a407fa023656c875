// The axis line, type code 37, display name "轴线": a dash-dot line from its
// start to a circle centred on its end, the axis number written in the
// circle and cut to it.
//
// Only the line is stored as geometry; the circle and the number follow the
// end point because they are built on every draw. Grips, snapping and the
// move, rotate and mirror operations are the line's; the circle is not hit.
#pragma once

#include "entities/core/CLine.h"
#include "entities/shapes/CRText.h"

#include <memory>

class CZhouXian : public CLine {
public:
    // The axis number: its own string (a single blank when empty) and font.
    CRText number;
    // Radius of the number circle, drawing units.
    double circleRadius = 4.0;

    CZhouXian();
    CZhouXian(const CVklPos& start, const CVklPos& end);
    CZhouXian(const CZhouXian& other);
    // Ends, style, radius and number; the type code stays.
    CZhouXian& operator=(const CZhouXian& other);

    // ---- CEntity operations, in their fixed order ----
    ~CZhouXian() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    TFontRec GetFont() const override;
    void SetFont(const TFontRec& font) override;
    void Draw(const CVklDrawMode& dm) override;
    void GetBoundRect(CBoundRect& box) const override;
    void Scale(const CVklPos& centre, double factorX, double factorY) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;

private:
    // The number centred in the circle's square, cut to the circle.
    void DrawNumber(const CVklDrawMode& dm) const;
};
