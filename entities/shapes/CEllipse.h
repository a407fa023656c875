// The ellipse, type code 8, display name "椭圆": the ellipse inscribed in a
// rectangle's box. The first half axis lies along the top side
// (topLeft → topRight), the second along the left side; the ellipse turns
// with the box. Grips, drags, transformations and the record are the
// rectangle's.
#pragma once

#include "entities/shapes/CRectangle.h"

#include "foundation/geometry/Shapes.h"

#include <utility>

class CEllipse : public CRectangle {
public:
    CEllipse();
    // Unsorted, as the rectangle's four-value constructor.
    CEllipse(double x1, double y1, double x2, double y2);
    // topLeft = p1, bottomRight = p2, unsorted: p1 right of p2 gives rotation π.
    CEllipse(const CVklPos& p1, const CVklPos& p2);
    CEllipse(const CVklPos& centre, double width, double height, double angle);
    CEllipse(const CEllipse& other);
    CEllipse& operator=(const CEllipse& other);

    // The elliptic region in device pixels, turned with the box.
    QPainterPath CreateRegion(const CVklDrawMode& dm) const;
    // The ellipse's outline in device pixels, built in its own frame and
    // turned about its centre.
    QPainterPath DevicePath(const CVklDrawMode& dm) const;
    // The ellipse as a value shape: centre, half axes and turn of its box.
    vkl::Ellipse GetEllipseShape() const;

    // ---- CEntity operations, in their fixed order ----
    ~CEllipse() override;
    std::unique_ptr<CEntity> Clone() const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    void AddOutlineToPath(const CVklDrawMode& dm, QPainterPath& path) const override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    bool HitSegment(const CVklDrawMode& dm, const CVklPos& point, double tolerance, CVklPos& first,
                    CVklPos& second) const override;
    bool NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const override;
    void DescribeOutline(vkl::OutlineSink& sink) const override;

    // ---- Added after CEntity's operations ----
    // Two elliptic arcs from the curve point under A to the one under B, one
    // each way round; both null when a pick misses the curve. The pieces
    // carry this ellipse's style.
    virtual std::pair<std::unique_ptr<CEntity>, std::unique_ptr<CEntity>>
    BreakClosedBetween(const CVklDrawMode& dm, const CVklPos& a, const CVklPos& b);

protected:
    // The first crossing, in list order, of the curve (the virtual crossings,
    // so an arc keeps only its own) with the line through the point and the
    // centre that lies strictly closer than the world tolerance to the point.
    bool RadialCrossingNear(const CVklPos& point, double tolerance, CVklPos& crossing) const;
    // Device centre, half axes and screen rotation (degrees, Qt's sense) of
    // the box in pixels.
    struct DeviceFrame {
        QPointF centre;
        double width = 0.0;
        double height = 0.0;
        double rotationDeg = 0.0;
    };
    DeviceFrame GetDeviceFrame(const CVklDrawMode& dm) const;
};
