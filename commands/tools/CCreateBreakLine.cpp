/*
 * Vertices that are clicked or typed become one entity, chosen by GetCmdType. OnMouseMove sends
 * the pointer through TrackPoint, draws the preview and stores the snapped end in curPoint, which
 * OnLButtonDown then takes, so a move has to come before a click. OnKeyDown fills the input box in
 * two stages, length and then angle, and AddTypedVertex appends the resulting point. The popup of
 * OnRButtonDown undoes, cancels or finishes, the last through CommitEntity and BuildEntity.
 * lastPoint follows the newest vertex and is the origin of snaps, readouts and typed segments.
 */
#include "commands/tools/CCreateBreakLine.h"

#include "commands/dialogs/TfmKeyInput.h"
#include "commands/dialogs/TfmTransformCmd.h"
#include "commands/snap/SnapIndex.h"
#include "commands/tools/ShowEntityProperties.h"
#include "commands/tools/ToolReadouts.h"
#include "commands/tools/ToolView.h"
#include "document/TVklGra.h"
#include "document/forms/FormSupport.h"
#include "entities/annotation/CArrowDBLine.h"
#include "entities/construction/CBYBreakLine.h"
#include "entities/construction/CTielu.h"
#include "entities/construction/CZBreakLine.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CDBbreakLine.h"
#include "entities/core/CLine.h"
#include "entities/core/CPolygon.h"
#include "entities/core/EntityListHelpers.h"
#include "entities/core/EntityTypes.h"
#include "entities/lists/EntityPicking.h"
#include "entities/shapes/CCircle.h"
#include "foundation/base/Numbers.h"
#include "foundation/base/Prompt.h"
#include "foundation/geometry/Geometry.h"

#include <QCursor>
#include <QLineEdit>
#include <QWidget>

#include <cmath>

namespace {

// Keys of the typed input (Windows virtual-key codes).
constexpr std::uint16_t KeyBackspace = 8;
constexpr std::uint16_t KeyEnter = 13;
constexpr std::uint16_t KeyEscape = 27;
constexpr std::uint16_t KeySpace = 32;
constexpr std::uint16_t KeyPadPoint = 110;
constexpr std::uint16_t KeyPoint = 190;
constexpr std::uint16_t KeyPadMinus = 109;
constexpr std::uint16_t KeyMinus = 189;
// Windows reports this code when an input method has handled the key, so the real key is unknown;
// TypeKey takes it as a minus sign.
constexpr std::uint16_t KeyImeProcessed = 229;

// Within this many pixels of the last vertex the pointer is not tracked
// perpendicularly: its direction is not yet telling.
constexpr double TrackingDeadZonePx = 4.5;
// After a typed segment the pointer moves on by this much, and the box then
// stands this far from it.
const QPoint TypedSegmentNudge(20, 20);
constexpr int BoxGapAfterTypedSegment = 5;

// The kinds whose new entity opens the property form at once.
bool OpensPropertiesWhenMade(std::int32_t type)
{
    // A kind not listed here is still added and selected, but no form opens.
    switch (type) {
    case vkl::TypeZBreakLine:
    case vkl::TypeDBbreakLine:
    case vkl::TypeBYBreakLine:
    case vkl::TypeTielu:
    case vkl::TypeArrowDBLine:
    case vkl::TypeDBLineArc:
        return true;
    default:
        return false;
    }
}

} // namespace

CCreateBreakLine::CCreateBreakLine()
{
    kind = CmdBreakLine;
}

CCreateBreakLine::CCreateBreakLine(const CBreakLine& entity) : CCreateBreakLine()
{
    vertices = entity.GetPointList();
    // A non-zero step makes the next click append curPoint instead of starting a new list. That
    // click makes no input box either, as OnLButtonDown creates one only at step 0.
    step = static_cast<std::int32_t>(std::min<std::size_t>(vertices.size(), INT32_MAX));
    if (!vertices.empty())
        lastPoint = vertices.back();
}

CCreateBreakLine::~CCreateBreakLine()
{
    // The box is a child of the view; when the view went first, it took the
    // box with it and the pointer is null.
    const std::unique_ptr<TfmKeyInput> box(keyInput.data());
}

std::int32_t CCreateBreakLine::GetCmdType() const
{
    return kind;
}

std::int32_t CCreateBreakLine::OnLButtonDown(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    // The click is dropped without raising step; the next mouse move clears the flag and clicks
    // count again.
    if (step > 0 && atTypedVertex)
        return 0;
    const bool first = step == 0;
    ++step;
    if (first) {
        keyInput = ShowKeyInput();
        // The moves at step 0 have already put the snapped pointer into lastPoint, so it needs no
        // update in this branch.
        vertices.push_back(lastPoint);
    } else {
        vertices.push_back(curPoint);
        lastPoint = curPoint;
    }
    return 0;
}

std::int32_t CCreateBreakLine::OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point)
{
    atTypedVertex = false;
    CVklPos q = point;
    if (step == 0) {
        SnapPoint(dm, document, q);
        curPoint = q;
        lastPoint = q;
        return 0;
    }
    const vkl::EntityPtrList entities = vkl::EntityPointers(document);
    // q goes in as the raw pointer and comes out as the snapped end; the result code is not needed
    // here.
    TrackPoint(dm, entities, vertices, modifier, q);
    DrawPreview(q, dm);
    if (keyInput) {
        if (QWidget* view = vkl::ToolView()) {
            if (keyInput->parentWidget() != view)
                keyInput->setParent(view);
            keyInput->PlaceNear(vkl::ToolViewPointer());
            // Qt hides a widget when its parent changes, so the box has to be shown again after a
            // move to another view.
            keyInput->show();
        }
    }
    // Stored before ShowStatus, which measures from lastPoint to curPoint.
    curPoint = q;
    ShowStatus();
    return 0;
}

std::int32_t CCreateBreakLine::OnRButtonDown(CVklDrawMode, TVklGra& document, int, const CVklPos&)
{
    QWidget* view = vkl::ToolView();
    // Without a view the popup has no parent window and opens at the mouse cursor.
    TfmTransformCmd popup(view ? view->window() : nullptr, TfmTransformCmd::PolylineSegment);
    popup.PlaceAt(view ? vkl::ToolViewPointerGlobal() : QCursor::pos());
    switch (popup.exec()) {
    case TfmTransformCmd::ResultUndo:
        UndoLastVertex();
        break;
    case TfmTransformCmd::ResultCancel:
        finished = true;
        break;
    case TfmTransformCmd::ResultFinish: {
        // Set before the commit, so the tool ends even when BuildEntity returns null, as it does
        // with a single vertex.
        step = 0;
        finished = true;
        CEntity* entity = CommitEntity(document);
        if (!entity)
            break;
        document.ClearSelection();
        document.selection.push_back(entity);
        document.SetModified(1);
        if (OpensPropertiesWhenMade(entity->GetType()))
            ShowEntityProperties({entity});
        break;
    }
    // Continue lands here: nothing changes and the drawing goes on.
    default:
        break;
    }
    return 0;
}

std::int32_t CCreateBreakLine::OnKeyDown(CVklDrawMode, TVklGra&, std::uint16_t& key, int)
{
    if (!keyInput)
        return 0;
    // Escape empties both edits and goes back to the length stage; the tool and its vertices stay.
    if (key == KeyEscape) {
        InitKeyInput(keyInput);
        return 0;
    }
    // The read-only flag tells the stage: while the angle edit is read-only, keys go to the
    // length.
    QLineEdit* active = keyInput->edtAngle->isReadOnly() ? keyInput->edtLength : keyInput->edtAngle;
    TypeKey(key, active);
    if (key != KeySpace && key != KeyEnter)
        return 0;
    double length = 0.0;
    double angle = 0.0;
    // Both values are read at either stage. During the length stage the angle edit is empty, so
    // ReadAngle gives the rubber band's direction. After a refused length the box may be gone, and
    // this return keeps the code below from touching it.
    if (!ReadLength(length) || !ReadAngle(angle))
        return -1;
    if (!keyInput->edtLength->isReadOnly()) {
        // The length is taken: the angle's turn.
        TfmKeyInput::SetStageActive(keyInput->edtLength, false);
        TfmKeyInput::SetStageActive(keyInput->edtAngle, true);
        // Without this return the same key press would run into the test below, find the angle
        // edit just opened and confirm the angle too.
        return -1;
    }
    if (!keyInput->edtAngle->isReadOnly())
        AddTypedVertex(length, angle);
    return 0;
}

std::int32_t CCreateBreakLine::OnRButtonUp(CVklDrawMode)
{
    step = 0;
    finished = true;
    HideInputBox();
    return 0;
}

std::int32_t CCreateBreakLine::OnLButtonUp(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    HideInputBox();
    return 0;
}

std::unique_ptr<CEntity> CCreateBreakLine::BuildEntity()
{
    if (vertices.size() < 2)
        return nullptr;
    // The virtual id is asked rather than kind, so a derived tool that replaces only GetCmdType
    // gets its own entity from this switch.
    switch (GetCmdType()) {
    case CmdDBline:
        return std::make_unique<CDBbreakLine>(vertices);
    case CmdBreakLine:
        return std::make_unique<CBreakLine>(vertices);
    case CmdPolygon:
        return std::make_unique<CPolygon>(vertices);
    case CmdZBreakLine:
        return std::make_unique<CZBreakLine>(vertices);
    case CmdArrowdbLine:
        return std::make_unique<CArrowDBLine>(vertices);
    case CmdBYBreakLine:
        return std::make_unique<CBYBreakLine>(vertices);
    case CmdTielu:
        return std::make_unique<CTielu>(vertices);
    default:
        return nullptr;
    }
}

void CCreateBreakLine::ShowStatus()
{
    // Lengths are in drawing units and PosAngle is in radians, hence the conversion to degrees for
    // the readout.
    const double length = PosDistance(lastPoint, curPoint);
    const double degrees = PosAngle(lastPoint, curPoint) * 180.0 / Pi;
    ShowInputBox(QStringLiteral("长度：") + vkl::ReadoutNumber(length) + QStringLiteral("，") +
                 QStringLiteral("与水平线夹角：") + vkl::ReadoutNumber(degrees));
    ShowPrompt(QStringLiteral("按下Shift键以任意角度绘制"));
}

TfmKeyInput* CCreateBreakLine::ShowKeyInput()
{
    QWidget* view = vkl::ToolView();
    auto* box = new TfmKeyInput(view);
    // Reset before it is shown, so the box appears empty and at the length stage.
    InitKeyInput(box);
    // Without a view (a tool driven on its own) the box only holds the
    // typed text.
    if (view) {
        box->PlaceNear(vkl::ToolViewPointer());
        box->show();
    }
    return box;
}

CEntity* CCreateBreakLine::CommitEntity(TVklGra& document)
{
    std::unique_ptr<CEntity> entity = BuildEntity();
    if (!entity)
        return nullptr;
    // The address is read first, because the move below gives the ownership away.
    CEntity* added = entity.get();
    document.AddEntity(std::move(entity));
    return added;
}

std::int32_t CCreateBreakLine::UndoLastVertex()
{
    if (vertices.size() < 2) {
        finished = true;
        return 0;
    }
    // step keeps its value: this class only tests it against 0, and at least one vertex is still
    // there. The first vertex is never dropped; undoing it ends the tool instead.
    vertices.pop_back();
    lastPoint = vertices.back();
    return 1;
}

// The early returns set the priority: a later snap runs only when the earlier ones did not place
// the point. point stays the raw pointer until a snap wins, so each stage works on copies or
// outputs of its own and a failed one leaves no trace in it.
std::int32_t CCreateBreakLine::TrackPoint(const CVklDrawMode& dm, const vkl::EntityPtrList& entities,
                                          const std::vector<CVklPos>& points, int modifier, CVklPos& point)
{
    // 1. The foot of the perpendicular from the last vertex on a segment
    //    under the pointer.
    {
        vkl::EntityPtrList narrowed;
        // near may refer to narrowed, which therefore has to live as long as near is used.
        const vkl::EntityPtrList& near = vkl::SnapCandidates(entities, dm, point, narrowed);
        CVklPos foot;
        if (SnapPerpendicularInList(lastPoint, point, near, dm, PickTolerancePx, foot)) {
            // The mark appears as soon as a foot is found, but the foot is taken only when the
            // pointer is close to it; otherwise the chain goes on.
            DrawRedXMarkerAt(foot, dm);
            if (IsNearInPixels(foot, dm, point, PickTolerancePx)) {
                point = foot;
                DrawWhiteSquareMarkerAt(point, dm);
                return 0;
            }
        }
    }
    // 2. and 3. Object snap, and the tangents to a circle it lands on.
    CVklPos snapped = point;
    if (CEntity* entity = SnapPointFrom(lastPoint, snapped, dm, entities)) {
        const auto* circle = entity->GetType() == vkl::TypeCircle ? dynamic_cast<const CCircle*>(entity) : nullptr;
        CVklPos t1;
        CVklPos t2;
        // Both tangents are shown as guides. One is taken only when the raw pointer, not the
        // snapped point, is near its touching point; otherwise the object snap found above stands.
        if (circle && circle->TangentPoints(lastPoint, t1, t2)) {
            DrawRedXMarkerAt(t1, dm);
            DrawRedXMarkerAt(t2, dm);
            CVklDrawMode guide = dm;
            CLine(lastPoint, t1).DrawGuideLine(guide);
            // A fresh copy, so nothing the first call leaves in guide reaches the second line.
            guide = dm;
            CLine(lastPoint, t2).DrawGuideLine(guide);
            for (const CVklPos& tangent : {t1, t2}) {
                if (IsNearInPixels(tangent, dm, point, PickTolerancePx)) {
                    point = tangent;
                    DrawWhiteSquareMarkerAt(point, dm);
                    return 0;
                }
            }
        }
        point = snapped;
        return 0;
    }
    // 4. The tool's own vertices and segment midpoints.
    {
        // points is the caller's list: this tool passes its vertices, the Bézier tool the anchors
        // of its curve.
        const CBreakLine own(points);
        CVklPos vertex;
        if (own.GetVertexAt(dm, point, vertex, PickTolerancePx)) {
            point = vertex;
            DrawWhiteSquareMarkerAt(point, dm);
            return 0;
        }
    }
    // 5. Alignment with earlier vertices, then the direction constraints
    //    (not while Shift or Ctrl is held).
    CVklPos aligned = point;
    // A result of 0 ends the chain here. Any other result still leaves aligned, perhaps already
    // shifted, as the input of the direction constraints.
    if (AlignToVertices(dm, points, aligned, PickTolerancePx) == 0) {
        point = aligned;
        return 0;
    }
    std::int32_t result = -1;
    if (modifier == ModifierNone) {
        // The 45° directions are tried only when no perpendicular applies. With Shift or Ctrl held
        // both are skipped, the result stays -1 and the point still takes the aligned position.
        if (PerpendicularTracking(lastPoint, aligned, dm, entities) || SnapDirection45(lastPoint, aligned))
            result = 1;
    }
    point = aligned;
    return result;
}

void CCreateBreakLine::DrawPreview(const CVklPos& point, CVklDrawMode dm)
{
    // The pointer is added to a copy, so the real vertex list grows only by clicks and typed
    // segments. dm is a copy as well, and the mode change ends with this call.
    std::vector<CVklPos> points = vertices;
    points.push_back(point);
    CBreakLine preview(points);
    dm.mode = DrawModeGuide;
    preview.Draw(dm);
}

void CCreateBreakLine::InitKeyInput(TfmKeyInput* box)
{
    if (!box)
        return;
    box->edtLength->clear();
    box->edtAngle->clear();
    // The angle is closed before the length is opened, so the box starts with a single active
    // edit.
    TfmKeyInput::SetStageActive(box->edtAngle, false);
    TfmKeyInput::SetStageActive(box->edtLength, true);
}

void CCreateBreakLine::TypeKey(std::uint16_t key, QLineEdit* edit)
{
    if (!edit)
        return;
    // Digit row codes equal their characters; number pad codes are shifted, for example 0x65 -
    // 0x60 + 0x30 = 0x35, the digit 5. Points and minus signs are accepted at any place, as the
    // text is checked only when ReadTypedValue reads it.
    QString text = edit->text();
    if (key >= 0x30 && key <= 0x39)
        text += QChar(key);
    else if (key >= 0x60 && key <= 0x69)
        text += QChar(key - 0x60 + 0x30);
    else if (key == KeyBackspace)
        text.chop(1);
    else if (key == KeyPadPoint || key == KeyPoint)
        text += QLatin1Char('.');
    else if (key == KeyPadMinus || key == KeyMinus || key == KeyImeProcessed)
        text += QLatin1Char('-');
    else
        return;
    edit->setText(text);
}

bool CCreateBreakLine::ReadLength(double& length)
{
    return keyInput && ReadTypedValue(keyInput->edtLength, std::fabs(PosDistance(lastPoint, curPoint)), 1.0, length);
}

bool CCreateBreakLine::ReadAngle(double& angle)
{
    // The scale applies to typed text alone: 90 becomes 90 * Pi / 180, about 1.5708, while the
    // rubber band's angle is in radians already.
    return keyInput && ReadTypedValue(keyInput->edtAngle, PosAngle(lastPoint, curPoint), Pi / 180.0, angle);
}

bool CCreateBreakLine::ReadTypedValue(QLineEdit* edit, double fromRubberBand, double scale, double& value)
{
    const QString text = edit->text().trimmed();
    // Blanks count as empty. The fallback is returned unscaled, so it has to come in the unit the
    // caller wants.
    if (text.isEmpty()) {
        value = fromRubberBand;
        return true;
    }
    // "." and "-." pass the character test but are no number yet.
    const std::optional<double> number = IsNumericUStr(text) ? vkl::ReadRealNumber(text) : std::nullopt;
    if (number) {
        value = *number * scale;
        return true;
    }
    vkl::ShowMessage(QStringLiteral("请输入数字!"), QStringLiteral("警告"), vkl::PromptIcon::Warning);
    // The message may have run the event loop; the box may be gone.
    if (keyInput)
        edit->clear();
    // value is left unset here, so callers must not use it after false.
    return false;
}

void CCreateBreakLine::AddTypedVertex(double length, double angle)
{
    // The angle is in radians and measured from the horizontal, not from the previous segment:
    // from (2,3), length 10 and angle 0 give (12,3).
    const CVklPos p = PolarPos(lastPoint, length, angle);
    curPoint = p;
    vertices.push_back(p);
    lastPoint = p;
    atTypedVertex = true;
    InitKeyInput(keyInput);
    // The pointer moves on, off the new vertex, where the platform allows it;
    // the box follows it.
    QWidget* view = vkl::ToolView();
    // The vertex is complete by now; only the pointer and the box remain. A box that does not sit
    // in the current view is left where it is, and so is the pointer.
    if (!keyInput || !view || keyInput->parentWidget() != view)
        return;
    // The box is placed by the position returned, which need not be the one asked for.
    const QPoint pointer = vkl::NudgePointer(view, TypedSegmentNudge, vkl::ToolViewPointer());
    keyInput->PlaceNear(pointer, BoxGapAfterTypedSegment);
}

bool CCreateBreakLine::PerpendicularTracking(const CVklPos& last, CVklPos& point, const CVklDrawMode& dm,
                                             const vkl::EntityPtrList& entities)
{
    if (IsNearInPixels(point, dm, last, TrackingDeadZonePx))
        return false;
    // Tries one segment: makes its perpendicular through last and lets SnapToLineThrough pull the
    // point onto it. On false no guide is drawn and the caller can try another segment.
    const auto trackAcross = [&](const CVklPos& s1, const CVklPos& s2) {
        CLine perpendicular;
        CLine(s1, s2).GetPerpendicularLine(last, perpendicular);
        if (!SnapToLineThrough(perpendicular.GetStartPoint(), perpendicular.GetEndPoint(), point, dm))
            return false;
        CVklDrawMode guide = dm;
        CLine(last, point).DrawGuideLine(guide);
        return true;
    };
    CVklPos s1;
    CVklPos s2;
    // The tool's own segments come first. If none passes through last, or the point does not snap
    // to its perpendicular, the search goes on among the entities.
    if (vertices.size() >= 2) {
        const CBreakLine own(vertices);
        if (own.HitSegment(dm, last, PickTolerancePx, s1, s2) && trackAcross(s1, s2))
            return true;
    }
    vkl::EntityPtrList narrowed;
    // Candidates are sought around last, not around the pointer, because the segment to be
    // perpendicular to must pass through the last vertex.
    const vkl::EntityPtrList& near = vkl::SnapCandidates(entities, dm, last, narrowed);
    return PickSegmentInList(near, dm, last, PickTolerancePx, s1, s2) && trackAcross(s1, s2);
}
