// The polyline tool (id 10, "折线") and the base of every tool that collects
// a list of vertices: double line, polygon, text line, arrow, edge line,
// railway and the others that derive from it.
//
// The user clicks vertices. A rubber band from the last vertex to the
// pointer shows the next segment; the pointer passes through a chain of
// snaps first (TrackPoint: perpendicular feet, object snap, tangents to
// circles, the tool's own vertices, alignment with earlier vertices,
// perpendicular tracking and the 45° directions). From the first click on,
// a small box beside the pointer takes a typed length and angle for the next
// segment: the keys reach the tool through the window, the tool writes them
// into the box's edits and reads them back. A right click opens the segment
// popup: finish, continue, undo the last vertex or cancel. Finishing builds
// the entity the tool id names (BuildEntity), adds it to the drawing and
// selects it; double lines, text lines, edge lines, railways, arrows and
// roads open the property form on it at once.
//
// Deriving a tool: return the tool's own id from GetCmdType (BuildEntity
// then makes the entity of that id, or replace BuildEntity for an entity it
// does not know), and replace the operations whose behaviour differs, in
// their slot order. Everything else (the snaps, the typed input, the popup,
// the commit) is inherited.
#pragma once

#include "commands/tools/CCommand.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <vector>

class CBreakLine;
class QLineEdit;
class TfmKeyInput;

// Tool ids of the multi-point tools whose entities the base builds.
inline constexpr std::int32_t CmdDBline = 9;
inline constexpr std::int32_t CmdPolygon = 11;
inline constexpr std::int32_t CmdZBreakLine = 12;
inline constexpr std::int32_t CmdArrowdbLine = 14;
inline constexpr std::int32_t CmdBYBreakLine = 17;
inline constexpr std::int32_t CmdTielu = 37;

class CCreateBreakLine : public CCommand {
public:
    CVklPos lastPoint; // the last vertex; before the first click the snapped pointer
    CVklPos curPoint;  // the rubber band's end after all snaps
    std::vector<CVklPos> vertices;
    // The typed-input box, made by the first click; the tool owns it (the
    // view it floats over deletes it first when the view goes away).
    QPointer<TfmKeyInput> keyInput;
    // The last vertex was typed and no mouse move has come since: the
    // rubber band still ends on it, so a click there would repeat it.
    bool atTypedVertex = false;

    CCreateBreakLine();
    // Continues an existing polyline: its vertices, as many steps as it has
    // vertices, and its last vertex as the last point.
    explicit CCreateBreakLine(const CBreakLine& entity);

    // ---- CCommand operations, in their fixed order.
    ~CCreateBreakLine() override;
    std::int32_t GetCmdType() const override;
    // Takes a vertex: the point of the latest mouse move, not the press's.
    // A click that comes after a typed segment without a move (the platform
    // may not let the tool move the pointer off it) takes nothing.
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    // The segment popup and what its choice does.
    std::int32_t OnRButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    // Typed length and angle.
    std::int32_t OnKeyDown(CVklDrawMode dm, TVklGra& document, std::uint16_t& key, int modifier) override;
    std::int32_t OnRButtonUp(CVklDrawMode dm) override;
    std::int32_t OnLButtonUp(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    // The entity of the tool id from the vertices: null below two vertices
    // and for an id the base does not know.
    std::unique_ptr<CEntity> BuildEntity() override;
    // Length and angle of the rubber band.
    void ShowStatus() override;

    // ---- Operations of the multi-point family.
    // Makes the typed-input box over the view of the current event, resets
    // it and shows it.
    virtual TfmKeyInput* ShowKeyInput();
    // BuildEntity, and the entity added to the document; null when none.
    virtual CEntity* CommitEntity(TVklGra& document);
    // Drops the last vertex (1); with fewer than two the tool ends (0).
    virtual std::int32_t UndoLastVertex();
    // The snap chain of the rubber band's end; the first snap that places the
    // point ends it. 1 when perpendicular tracking or the 45° constraint
    // placed it, -1 when nothing but (at most one) alignment did, 0 for the
    // others.
    virtual std::int32_t TrackPoint(const CVklDrawMode& dm, const vkl::EntityPtrList& entities,
                                    const std::vector<CVklPos>& points, int modifier, CVklPos& point);
    // The vertices followed by the point as a temporary polyline.
    virtual void DrawPreview(const CVklPos& point, CVklDrawMode dm);

    // ---- Helpers of the family.
    // Both edits empty, the length stage active; nothing without a box.
    void InitKeyInput(TfmKeyInput* box);
    // A virtual-key code typed into an edit: digits (number pad too), ".",
    // "-", Backspace; other keys do nothing.
    static void TypeKey(std::uint16_t key, QLineEdit* edit);
    // The typed length: the rubber band's for an empty edit. A text that is
    // not a number is refused ("请输入数字!"), the edit emptied: false.
    bool ReadLength(double& length);
    // The typed angle in degrees as radians: the rubber band's for an empty
    // edit; refused like the length.
    bool ReadAngle(double& angle);
    // Pulls the point onto the perpendicular through the last vertex to the
    // segment that ends there (the tool's own last segment, else a segment
    // of an entity through it), with a guide line; false when none applies
    // or the point is within 4.5 pixels of the last vertex.
    bool PerpendicularTracking(const CVklPos& last, CVklPos& point, const CVklDrawMode& dm,
                               const vkl::EntityPtrList& entities);

private:
    bool ReadTypedValue(QLineEdit* edit, double fromRubberBand, double scale, double& value);
    // The segment the typed length and angle give, once the angle stage
    // is confirmed.
    void AddTypedVertex(double length, double angle);
};
