// The text line, type code 10, display name "字线": a polyline interrupted at
// a fixed interval by a short text, such as a pipe or cable run whose kind is
// written into the line. Every full interval of every segment is drawn as a
// labelled piece (a line, a copy of the label centred in a gap, a line); the
// rest of the segment is a plain line.
//
// The label is a slanted text owned by the line; only its string and font
// are used. Hit tests, grips, point editing, the box, the transforms and the
// comparison are the polyline's (neither the interval nor the label takes
// part in IsEqual).
#pragma once

#include "entities/core/CBreakLine.h"
#include "entities/shapes/CRText.h"

#include <cstdint>
#include <memory>
#include <vector>

class CZBreakLine : public CBreakLine {
public:
    // Length of each labelled piece along a segment (world mm). Values of 0
    // or less, or so small that a segment would need more than
    // MaxLabelsPerSegment pieces, draw the segment without labels.
    double labelInterval = 15.0;
    // The label template: its text and font.
    CRText label;

    // A segment never carries more labels than this.
    static constexpr std::int64_t MaxLabelsPerSegment = 20000;

    // No vertices, type 10, "字线", interval 15, the label "字线" in 9 pt.
    CZBreakLine();
    // The default state, then the given points in order.
    explicit CZBreakLine(const std::vector<CVklPos>& points);
    CZBreakLine(const CZBreakLine& other);
    // Style, vertices, interval and label; the type code stays.
    CZBreakLine& operator=(const CZBreakLine& other) = default;

    // The label's text (a single blank for an empty one).
    QString GetText() const;
    void SetText(const QString& text);
    // How many labelled pieces the segment from s to t carries.
    std::int64_t LabelCount(const CVklPos& s, const CVklPos& t) const;
    // The temporary parts of one drawing in this context, in drawing order:
    // per segment the labelled pieces (line, label copy, line) and the
    // plain rest. The lines carry the text line's whole style.
    void BuildParts(const CVklDrawMode& dm, vkl::EntityList& parts) const;

    // ---- CEntity operations, in their fixed order ----
    ~CZBreakLine() override;
    std::unique_ptr<CEntity> Clone() const override;
    void InitDefaults() override;
    TFontRec GetFont() const override;
    void SetFont(const TFontRec& font) override;
    void Draw(const CVklDrawMode& dm) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;

private:
    void AddLabelledPiece(const CVklDrawMode& dm, const CVklPos& a, const CVklPos& b, vkl::EntityList& parts) const;
    void AddStyledLine(const CVklPos& a, const CVklPos& b, vkl::EntityList& parts) const;
};
