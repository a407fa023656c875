// The abstract base of every drawing entity: the style every entity carries
// (type code, outline pen, fill, display name, layer, an optional pattern
// brush) and the one fixed list of virtual operations that every entity class
// implements.
//
// The order of the virtual operations is part of the design: a class replaces
// an operation in place and declares operations of its own only after the
// last one (DescribeCrossingChain). Each base version gives the neutral answer
// (false, 0, none, an empty list, (0, 0) or nothing) so that a class only
// overrides what it supports.
//
// Shape of an entity class (CLine is the model):
// - constructors build the members, then call the class's own InitDefaults,
//   which runs the base class's version first and then sets the type code,
//   the display name (vkl::EntityTypeDisplayName) and the default geometry;
// - IsEqual runs the base version, then compares the geometry (points with
//   SamePos);
// - geometry questions go to the value shapes of foundation/geometry
//   (Shapes.h, ShapeQueries.h, Crossings.h) and the vertex-chain queries of
//   entities/core/PolylineGeometry.h: no entity is built to answer one;
// - crossings: the class states its CrossingRole (usually inherited) and
//   describes its outline as value shapes in DescribeOutline; the one kernel
//   (entities/core/EntityIntersections.h) answers IntersectionsWith and
//   IntersectionsWithInfiniteLine from that, so no class overrides them;
// - SaveToStream writes the class's int32 marker, calls the base class's
//   SaveToStream, then writes its own fields; LoadFromStream reads the marker,
//   steps back 4 bytes (FileIOTable.FileSeek(stream, -4, 1)) when it is 0 or
//   more and the class has an older layout without one, calls the base
//   class's LoadFromStream, then reads its own fields, presetting each so
//   that a short record keeps the defaults; points go through WritePos and
//   ReadPos, lists of entities through EntityListIO;
// - the class registers its type code with one line in the table of
//   entities/EntityFactory.cpp;
// - modes and styles are named: MoveMode, GripKind, the pen and fill style
//   codes of foundation/draw/StyleCodes.h; the spare slot (SpareHook) is not
//   overridden.
//
// Copies, one recipe for every class:
// - the copy constructor makes the copy: the base class's copy constructor
//   (CEntity's copies the style once: pen, fill, display name, layer and a
//   deep copy of the pattern brush), then the class's own members, then the
//   class's own type code. It never runs InitDefaults or AssignStyle:
//       CArc::CArc(const CArc& other)
//           : CEntity(other), startPoint(other.startPoint), ... { typeCode = vkl::TypeArc; }
// - Clone is the copy constructor behind an owning pointer:
//       return std::make_unique<CArc>(*this);
// - AssignStyle copies the style only, never the type code or the geometry;
// - operator= (and the classes' Assign) copies style and geometry into an
//   existing entity; the type code stays. A class whose assignment copies
//   every member declares it `= default` (CEntity's copies the style and the
//   brush, a deep copy through the brush's holder);
// - a conversion to another class is a named function (CBreakLine::ToPolygon,
//   CArc::ToPlainArc, CRectangle::ToPolygon), never a copy through a base
//   class (no `const CRectangle box(*this)`).
// The exceptions are the ones the classes' own rules ask for: the Bezier
// curve's copy constructor starts from the default style and copies only the
// control points (its Clone keeps the style), and a copy of a polygon made
// through the polyline's copy constructor is a polyline (type code 9).
#pragma once

#include "entities/core/CBoundRect.h"
#include "entities/core/CVklPos.h"
#include "entities/core/EntityOutline.h"

#include "foundation/base/ClonedPtr.h"
#include "foundation/draw/TCanvasProp.h"
#include "foundation/text/TFontRec.h"

#include <QBrush>
#include <QPainterPath>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace vkl {
struct FileStream;
} // namespace vkl

class CVklDrawMode;
class CLine;
class CZqCusBrush;

// A new brush with the default colours and clones of the source's tiles (CZqCusBrush.h).
std::unique_ptr<CZqCusBrush> CloneCusBrush(const CZqCusBrush& source);

// Kinds of grip that GetGripAt reports (as its int result).
enum GripKind : int {
    GripNone = 0,
    GripShape = 1,
    GripRotate = 2,
    GripText = 3,
};

// The int mode of MoveOrStretch: 1 (or less) drags the grip under the from
// point and the shape follows; 2 or more moves the whole entity.
enum MoveMode : int {
    MoveGrip = 1,
    MoveWhole = 2,
};

class CEntity {
public:
    // Style fields: public data. Other code reads them directly and changes
    // them through the virtual setters, so that containers can forward a
    // change to their members.
    std::int32_t typeCode = 0;
    std::int32_t penColor = 0;
    std::int32_t penStyle = vkl::PenStyleSolid;
    float penWidth = 0.5f;
    std::int32_t fillStyle = vkl::FillStyleNone;
    std::int32_t fillColor = 0;
    QString displayName;
    std::int32_t layer = 0;
    // Owned exclusively; every brush that enters or leaves is deep-copied
    // (copying the holder clones the brush).
    vkl::ClonedPtr<CZqCusBrush, &CloneCusBrush> cusBrush;

    CEntity();
    // Copies the style and gives the copy its own brush; the type code stays 0
    // (derived copy constructors set it).
    CEntity(const CEntity& other);
    // The same copy as AssignStyle.
    CEntity& operator=(const CEntity& other);

    // Copies pen, fill, name and layer from another entity and gives this one
    // a copy of its brush; the type code and the geometry are left alone.
    void AssignStyle(const CEntity& other);
    void ClearFill();
    void ClearOutline();
    // Pen width in device pixels of the context's canvas, at least 1.
    int GetPenDeviceWidth(const CVklDrawMode& dm) const;
    // The entity's own brush (not a copy) or nullptr; the caller must not keep it.
    CZqCusBrush* GetCusBrushPtr() const { return cusBrush.get(); }
    // A world point in device pixels (not rounded).
    CVklPos WorldToScreenPoint(const CVklDrawMode& dm, const CVklPos& world) const;
    // Drawing attributes built from the style.
    TCanvasProp GetCanvasProp() const;
    // Sets the brush's foreground to fillColor and returns its texture for the
    // context's canvas. Only to be called when the entity has a brush.
    QBrush CreateCusBrushTexture(const CVklDrawMode& dm);

    // ---- Virtual operations, in their fixed order ----
    /* 1 */ virtual ~CEntity();
    /* 2 */ virtual std::unique_ptr<CEntity> Clone() const = 0;
    /* 3 */ virtual bool IsEqual(const CEntity& other) const;
    /* 4 */ virtual void InitDefaults();
    /* 5 */ virtual std::int32_t GetType() const;
    /* 6 */ virtual void SetType(std::int32_t code);
    /* 7 */ virtual void SetPenWidth(float points);
    /* 8 */ virtual void SetLayer(std::int32_t number);
    /* 9 */ virtual void SetPenColor(std::int32_t color);
    /* 10 */ virtual void SetPenStyle(std::int32_t style);
    /* 11 */ virtual void SetFillStyle(std::int32_t style);
    /* 12 */ virtual void SetFillColor(std::int32_t color);
    /* 13 */ virtual void SetCusBrush(const CZqCusBrush* brush);
    /* 14 */ virtual std::unique_ptr<CZqCusBrush> GetCusBrush() const;
    /* 15 */ virtual TFontRec GetFont() const;
    /* 16 */ virtual void SetFont(const TFontRec& font);
    /* 17 */ virtual void Draw(const CVklDrawMode& dm) = 0;
    /* 18 */ virtual void AddOutlineToPath(const CVklDrawMode& dm, QPainterPath& path) const;
    /* 19 */ virtual void DrawOutlinePath(const CVklDrawMode& dm);
    /* 20 */ virtual void FillOutlinePath(const CVklDrawMode& dm);
    /* 21 */ virtual bool FillWithCusBrush(const CVklDrawMode& dm, int unused, const QPainterPath& path);
    /* 22 */ virtual void DrawGrips(const CVklDrawMode& dm);
    /* 23 */ virtual void DrawPickFrame(const CVklDrawMode& dm);
    /* 24 */ virtual bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const;
    /* 25 */ virtual int GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const;
    /* 26 */ virtual bool GetVertexAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& vertex,
                                      double tolerance) const;
    /* 27 */ virtual bool GetMidpointAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& midpoint,
                                        double tolerance) const;
    /* 28 */ virtual bool HitSegment(const CVklDrawMode& dm, const CVklPos& point, double tolerance, CVklPos& first,
                                     CVklPos& second) const;
    /* 29 */ virtual bool HitSegmentIndex(const CVklDrawMode& dm, const CVklPos& point, double tolerance,
                                          int& index) const;
    /* 30 */ virtual bool NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const;
    /* 31 */ virtual bool PerpendicularFoot(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& picked,
                                            CVklPos& foot) const;
    /* 32 */ virtual void IntersectionsWith(const CEntity& other, std::vector<CVklPos>& points) const;
    /* 33 */ virtual void IntersectionsWithInfiniteLine(const vkl::Segment& line, std::vector<CVklPos>& points) const;
    /* 34 */ virtual bool FindSegment(const vkl::Segment& line, int& firstIndex, int& secondIndex) const;
    /* 35 */ virtual bool IsInsideRect(double minX, double minY, double maxX, double maxY) const;
    /* 36 */ virtual void GetBoundRect(CBoundRect& box) const;
    /* 37 */ virtual bool IntersectsRect(const CBoundRect& rect, const CVklDrawMode& dm) const;
    /* 38 */ virtual CVklPos GetStartPoint() const;
    /* 39 */ virtual CVklPos GetEndPoint() const;
    /* 40 */ virtual void MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode);
    /* 41 */ virtual void Rotate(const CVklPos& centre, double angle);
    /* 42 */ virtual void Mirror(const CVklPos& axis1, const CVklPos& axis2);
    /* 43 */ virtual void Scale(const CVklPos& centre, double factorX, double factorY);
    /* 44 */ virtual bool AddPoint(const CVklDrawMode& dm, CVklPos& point);
    /* 45 */ virtual void DeletePoint(const CVklDrawMode& dm, const CVklPos& point);
    /* 46 */ virtual std::unique_ptr<CEntity> BreakAt(const CVklDrawMode& dm, const CVklPos& point);
    /* 47 */ virtual std::unique_ptr<CEntity> BreakBetween(const CVklDrawMode& dm, const CVklPos& a, const CVklPos& b);
    /* 48 */ virtual std::vector<std::unique_ptr<CEntity>> FilletCorner(const CVklDrawMode& dm, const CVklPos& a,
                                                                        const CVklPos& b, const CVklPos& third);
    /* 49 */ virtual void SpareHook();
    /* 50 */ virtual bool SnapKeyPoint(CVklPos& point) const;
    /* 51 */ virtual void SaveToStream(vkl::FileStream* stream) const;
    /* 52 */ virtual void LoadFromStream(vkl::FileStream* stream);

    // ---- The entity as the crossing kernel sees it (EntityIntersections.h) ----
    // The part the entity takes as the first operand of IntersectionsWith;
    // None meets nothing.
    /* 53 */ virtual vkl::CrossingRole GetCrossingRole() const;
    // The outline as value shapes in outline order; IntersectionsWith and
    // IntersectionsWithInfiniteLine are answered from it. Describes nothing.
    /* 54 */ virtual void DescribeOutline(vkl::OutlineSink& sink) const;
    // For the Polyline, Polygon and Box roles: the chain walked as the first
    // operand and given as edges as the second (a polyline's vertices, a box's
    // corners in outline order). The outline unless a class says otherwise.
    /* 55 */ virtual void DescribeCrossingChain(vkl::OutlineSink& sink) const;
};

// Reads the style record of the oldest layout (no marker): narrow name, type
// code, pen colour, pen style, pixel pen width, fill style, fill colour, layer.
void LoadLegacyStyle(CEntity& entity, vkl::FileStream* stream);

namespace vkl {

// An owning list of entities in drawing order (document, group, brush tiles).
using EntityList = std::vector<std::unique_ptr<CEntity>>;
// A non-owning list of entities (a selection, a set of candidates).
using EntityPtrList = std::vector<CEntity*>;

} // namespace vkl
