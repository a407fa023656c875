// The edge line, type code 25, display name "边缘线": the edge of an area (an
// excavation, a site boundary) drawn as a polyline with short ticks on the
// left of every segment at a regular interval, alternating between two tick
// lengths, and optional rectangles beyond its first and last points.
//
// Hit tests, grips, point editing, the box and the transforms are the
// polyline's and take only the line itself into account; the ticks and end
// figures exist only while the line is drawn (BuildParts).
#pragma once

#include "entities/core/CBreakLine.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBYBreakLine : public CBreakLine {
public:
    // Which ends carry an end figure (stored values).
    enum EndFigures : std::int32_t {
        FiguresBothEnds = 0,
        FiguresFirstEnd = 1,
        FiguresLastEnd = 2,
        FiguresNone = 3,
    };

    // Distance between tick bases along a segment (world mm). Values of 0 or
    // less, or so small that a segment would need more than
    // MaxTicksPerSegment ticks, draw no ticks.
    double interval = 4.0;
    double tickLength1 = 2.0;
    // Stored, copied and compared; not used otherwise.
    double reserved1 = 0.0;
    double tickLength2 = 2.0;
    double reserved2 = 0.0;
    // Angle of each tick against its segment, counter-clockwise (radians);
    // a quarter turn by default.
    double tickAngle = 1.5707963267948966;
    // An EndFigures value; any other value draws none.
    std::int32_t endFigures = FiguresBothEnds;
    // Size of the figure at the first point: along the line, across it.
    double startFigureWidth = 1.0;
    double startFigureHeight = 4.0;
    // The same at the last point.
    double endFigureWidth = 1.0;
    double endFigureHeight = 4.0;

    // A segment never carries more ticks than this.
    static constexpr std::int64_t MaxTicksPerSegment = 20000;

    // No vertices, type 25, "边缘线", the defaults above.
    CBYBreakLine();
    // The default state, then the given points in order.
    explicit CBYBreakLine(const std::vector<CVklPos>& points);
    CBYBreakLine(const CBYBreakLine& other);
    // Style, vertices and every own field; the type code stays.
    CBYBreakLine& operator=(const CBYBreakLine& other) = default;

    // The tick bases and ends of one segment from S to T, in drawing order:
    // the odd bases (a, 3a, …) carry tick length 1, the even ones length 2,
    // and no base lies within one interval of T.
    struct Tick {
        CVklPos base;
        CVklPos end;
    };
    std::vector<Tick> SegmentTicks(const CVklPos& s, const CVklPos& t) const;
    // The temporary parts of the drawing in drawing order, each with this
    // line's whole style: every segment followed by its ticks, then the end
    // figures (rectangles behind the first and beyond the last point).
    void BuildParts(vkl::EntityList& segments, vkl::EntityList& figures) const;

    // ---- CEntity operations, in their fixed order ----
    ~CBYBreakLine() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;

private:
    // The older records hold an entity after the end-figure value and after
    // the start figure's size: read and dropped here.
    void SkipEmbeddedFigure(vkl::FileStream* stream, double& width, double& height);
};
