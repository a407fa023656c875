// The entity point: the foundation's plane point with the vector arithmetic,
// tolerant equality, angles, rotation, mirroring, stream form and grip
// drawing that all entity code uses. World millimetres, y axis up, angles in
// radians counter-clockwise.
#pragma once

#include "foundation/geometry/TPos2D.h"

#include <vector>

namespace vkl {
struct FileStream;
} // namespace vkl

class CVklDrawMode;

// Two points are the same when they lie closer than this (world mm).
constexpr double SamePosTolerance = 1e-6 * 100;
// Vectors shorter than this have no direction.
constexpr double DirectionTolerance = 1e-6;
// Stored coordinates beyond this magnitude are read as 0.
constexpr double StoredCoordinateLimit = 2e30;

class CVklPos : public TPos2D {
public:
    CVklPos() : TPos2D(0.0, 0.0) {}
    CVklPos(double px, double py) : TPos2D(px, py) {}
    CVklPos(const TPos2D& p) : TPos2D(p) {}
    CVklPos(const CVklPos&) = default;
    CVklPos& operator=(const CVklPos&) = default;
    ~CVklPos() = default;

    void Clear()
    {
        x = 0.0;
        y = 0.0;
    }
};

CVklPos operator+(const CVklPos& a, const CVklPos& b);
CVklPos operator-(const CVklPos& a, const CVklPos& b);
CVklPos operator*(const CVklPos& p, const double& k);
// Point equality of all entity code: distance strictly below SamePosTolerance.
bool operator==(const CVklPos& a, const CVklPos& b);
bool operator!=(const CVklPos& a, const CVklPos& b);

CVklPos OffsetPos(const CVklPos& point, const CVklPos& vector);
double PosDistance(const CVklPos& a, const CVklPos& b);
bool SamePos(const CVklPos& a, const CVklPos& b);
bool IsNearPos(const CVklPos& a, const CVklPos& b, double tolerance);
// Tolerance in screen pixels, turned into world units with the context's scale.
bool IsNearInPixels(const CVklPos& point, const CVklDrawMode& dm, const CVklPos& other, double tolerancePx);
// rect = minimum x, minimum y, maximum x, maximum y; edges count as outside.
bool IsPosInRect(const CVklPos& point, const double rect[4]);
CVklPos PolarPos(const CVklPos& base, double distance, double angle);
CVklPos RotatePos(const CVklPos& point, const CVklPos& centre, double angle);
CVklPos MirrorPos(const CVklPos& point, const CVklPos& axis1, const CVklPos& axis2);
// Direction of a→b in [0, 2π); 0 for points closer than DirectionTolerance.
double PosAngle(const CVklPos& a, const CVklPos& b);
// Drops each point that repeats its predecessor in the input.
std::vector<CVklPos> RemoveDuplicatePos(const std::vector<CVklPos>& points);

// Intersection of the unbounded lines a1–a2 and b1–b2 (for parallel lines the
// midpoint of a2 and b1, as the plane geometry defines it).
CVklPos PosLineIntersection(const CVklPos& a1, const CVklPos& a2, const CVklPos& b1, const CVklPos& b2);
// Centre of the circle through three points; start and end may be exchanged
// so that the counter-clockwise arc from start to end passes the third point.
CVklPos PosCircleFrom3Points(CVklPos& start, CVklPos& end, const CVklPos& third);
// True when c lies outside the counter-clockwise sweep from a to b (ends inside).
bool IsAngleOutsideSweep(double a, double b, double c);
// Signed sweep of the arc from start to end through third: positive clockwise.
double GetArcSweep(const CVklPos& centre, const CVklPos& start, const CVklPos& end, const CVklPos& third);
// Sweep from start to end in the given sense: clockwise positive, else negative.
double GetSweepAngle(const CVklPos& centre, const CVklPos& start, const CVklPos& end, bool clockwise);

// Stream form: x then y, two doubles.
void WritePos(const CVklPos& point, vkl::FileStream* stream);
// Coordinates beyond StoredCoordinateLimit and non-finite ones are read as 0.
void ReadPos(CVklPos& point, vkl::FileStream* stream);

// Grips and markers drawn at a world point on the context's canvas.
void DrawGripSquare(const CVklPos& point, const CVklDrawMode& dm);
void DrawGripCircle(const CVklPos& point, const CVklDrawMode& dm);
void DrawGripCircleSized(const CVklPos& point, const CVklDrawMode& dm, double radiusPx);
void DrawCircleXMarker(const CVklPos& point, const CVklDrawMode& dm);
void DrawCirclePlusMarker(const CVklPos& point, const CVklDrawMode& dm);
void DrawCrossMarkerAt(const CVklPos& point, const CVklDrawMode& dm);
void DrawMoveMarkerAt(const CVklPos& point, const CVklDrawMode& dm);
void DrawWhiteSquareMarkerAt(const CVklPos& point, const CVklDrawMode& dm);
void DrawRedXMarkerAt(const CVklPos& point, const CVklDrawMode& dm);
void DrawHourglassMarkerAt(const CVklPos& point, const CVklDrawMode& dm);
void DrawTextMarkerAt(const CVklPos& point, const CVklDrawMode& dm);
void DrawRotateMarkerAt(const CVklPos& point, const CVklDrawMode& dm);
