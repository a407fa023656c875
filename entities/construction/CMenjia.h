// The portal scaffold frame, type code 29, display name "门架": the
// elevation of one door-shaped scaffold frame inside its box, drawn as tube
// bands of constant width:
//   - two posts centred on the left and right sides;
//   - a crossbar just below the top;
//   - on each half a hanger from the crossbar that curves down into the
//     post (the bent reinforcing tube), filled as one compound outline;
//   - one or two rungs between post and hanger, a foot stub near the bottom
//     of each post;
//   - a middle bar between the hangers with a short strut up to the crossbar.
// The frame is symmetric about the box's vertical centre line: the left half
// is built and mirrored.
//
// Only drawing is the frame's own: it builds the temporary bands (double
// lines) and compound outlines of its four drawing steps anew at every draw.
// Hit tests, grips, the box, window tests and editing are the rectangle's.
#pragma once

#include "entities/construction/SymbolParts.h"
#include "entities/shapes/CRectangle.h"

#include <memory>
#include <vector>

class CDBbreakLine;

class CMenjia : public CRectangle {
public:
    // Half the width of every band but the crossbar (world mm).
    double postRadius = 0.5;
    // A second horizontal size, kept with the frame (stored, copied,
    // compared and scaled) but not drawn.
    double spareWidth = 0.5;
    // Half the width of the crossbar band.
    double barRadius = 0.5;
    // A second vertical size, kept like spareWidth.
    double spareHeight = 0.5;

    CMenjia();
    // The corners and the style of the box, then the frame's defaults.
    explicit CMenjia(const CRectangle& box);
    CMenjia(const CMenjia& other);
    CMenjia& operator=(const CMenjia& other);

    // ---- CEntity operations, in their fixed order ----
    ~CMenjia() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    // Type code, display name and the four sizes; the style and the corners
    // stay as they are.
    void InitDefaults() override;
    // The posts, the crossbar, the braces and the middle bar, in this order.
    void Draw(const CVklDrawMode& dm) override;
    // The box scales; the horizontal sizes with the horizontal factor, the
    // crossbar and the spare height with the vertical one.
    void Scale(const CVklPos& centre, double factorX, double factorY) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;

    // The four drawing steps.
    void DrawPosts(const CVklDrawMode& dm) const;
    void DrawCrossbar(const CVklDrawMode& dm) const;
    void DrawBraces(const CVklDrawMode& dm) const;
    void DrawMiddleBar(const CVklDrawMode& dm) const;
    // The temporary parts each step draws, in drawing order, and all of them.
    void BuildPostParts(vkl::PartList& parts) const;
    void BuildCrossbarParts(vkl::PartList& parts) const;
    // Both filled brace outlines, then the rungs and the foot stubs, each
    // band followed by its mirror image; nothing without a hanger length.
    void BuildBraceParts(vkl::PartList& parts) const;
    void BuildMiddleBarParts(vkl::PartList& parts) const;
    void BuildParts(vkl::PartList& parts) const;

    // The crossbar's centre line between the posts' inner faces, 0.06 × the
    // height below the top.
    void GetCrossbarSegment(CVklPos& p, CVklPos& q) const;
    // How far the hanger reaches down from the crossbar; not positive when
    // the frame is too wide for braces.
    double GetHangerLength() const;
    // The centre lines of the left brace: the hanger (two points) and the
    // four control points of the curve into the post.
    void GetBraceCentreLines(std::vector<CVklPos>& hanger, std::vector<CVklPos>& curve) const;
    // The left brace as the pieces of one contour from the post up round the
    // hanger and back down: the curve's upper side, the hanger, the curve's
    // lower side, in the frame's style. Empty without a hanger length.
    void BuildBracePieces(vkl::PartList& pieces) const;

private:
    // The measures every drawing step starts from.
    struct Measures {
        double width;
        double height;
        // The directions of the top side (TL → TR) and the left side (TL → BL).
        double right;
        double down;
        // The crossbar's left end, on the left post's inner face.
        CVklPos crossbarStart;
    };
    Measures Measure() const;
    // Builds the parts of one drawing step and draws them.
    void DrawStep(void (CMenjia::*build)(vkl::PartList&) const, const CVklDrawMode& dm) const;
    // A new band through the centre points in the frame's style, `spacing` wide.
    std::unique_ptr<CDBbreakLine> MakeBand(const std::vector<CVklPos>& centre, double spacing) const;
    // Appends the band and its mirror image about the vertical centre line.
    void AddMirroredBands(vkl::PartList& parts, const std::vector<CVklPos>& centre) const;
    // A new compound outline of the pieces in the frame's style: its joined
    // outline is filled, each piece outlined.
    std::unique_ptr<CEntity> MakeBraceOutline(const vkl::PartList& pieces) const;
    void MirrorAboutCentreLine(CEntity& entity) const;
};
