// The link tool (id 53, "连接"): joins two polylines of one kind into one.
// The user presses on an end vertex of one polyline, drags to an end vertex
// of another of the same kind (polyline, double line, Bézier curve or text
// line) and releases: the polyline released on keeps its style and takes
// the other's vertices, the shared end once; the pressed one is deleted.
// Hovering, the press, the drag preview and its snapping, Delete, the right
// button and the double click are the select tool's; nothing moves at the
// release. The tool ends after every release, linked or not.
#pragma once

#include "commands/tools/CMove.h"

inline constexpr std::int32_t CmdLink = 53;

class CLinkbreakline : public CMove {
public:
    CLinkbreakline() = default;

    // ---- CCommand operations, in their fixed order.
    ~CLinkbreakline() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonUp(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;

    // ---- The tool's own operations.
    // The join of the pressed end (drag origin) with the released end (the
    // current point), the grips found anew: the first entity under the
    // release other than the hot entity, the first under the origin. True
    // when two polylines were linked.
    bool LinkAtRelease(TVklGra& document, const CVklDrawMode& dm);
    // Which ends meet (CBreakLine::LinkMode): -1 unless both indices are end
    // vertices. `target` is the index in the polyline kept.
    static std::int32_t LinkModeFor(std::int32_t target, std::int32_t targetCount, std::int32_t source,
                                    std::int32_t sourceCount);
};
