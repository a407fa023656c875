// The railway, type code 39, display name "铁路": the plan symbol of a track.
// A double line whose band between the two side outlines is filled with
// alternating black and white sections of one length along every segment.
//
// Only the drawing is the railway's own; grips, hit tests, drags, the box,
// transforms, point editing and breaking are the double line's and work on
// the centre line and its spacing (the track width). Scaling changes the
// width, never the section length.
#pragma once

#include "entities/core/CDBbreakLine.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CTielu : public CDBbreakLine {
public:
    // Length of each black or white section along the track (world mm).
    // Values of 0 or less, or so small that a segment would need more than
    // MaxSectionsPerSegment sections, draw no sections.
    double sectionLength = 6.0;

    // A segment never carries more sections than this.
    static constexpr std::int64_t MaxSectionsPerSegment = 20000;

    // One section of the band: its four corners a, a', b', b and whether it
    // is black (the first of every segment is).
    struct Section {
        std::array<CVklPos, 4> corners;
        bool black = true;
    };

    // Empty centre line, type 39, "铁路", width 1.5, open, no caps, sections 6.
    CTielu();
    // The default state, then the centre-line points in order.
    explicit CTielu(const std::vector<CVklPos>& points);
    CTielu(const CTielu& other);
    // Style, centre line, width, flags and section length; the type code stays.
    CTielu& operator=(const CTielu& other) = default;

    // The sections of the band, segment by segment in drawing order.
    std::vector<Section> GetSections() const;

    // ---- CEntity operations, in their fixed order ----
    ~CTielu() override;
    std::unique_ptr<CEntity> Clone() const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;
};
