// Which pages of the property form edit an entity kind, by type code: one
// row per kind in kKinds of PropertyPageRegistry.cpp. A row names what the
// general page's size and outline block shows and writes for the kind, and
// the kind's own page, if it has one. The form builds each kind page once,
// the first time the table names it, in the order of the table, and asks the
// table for the pages of a type code; a code without a row edits the
// general style only.
#pragma once

#include <cstdint>
#include <span>

struct QMetaObject;
class TShuxingPage;
class Tshuxingfm;

namespace vkl {

// What the general page's size and outline block does for a kind.
enum class SizeBlock {
    None,        // the general page takes no part in the kind's fields
    Box,         // rectangle, flow-chart shape: width and height
    Round,       // circle: radius
    ArcRadius,   // arc, chord, pie: radius through the ends
    FramedBox,   // ellipse, rounded rectangle, picture frames: length and width
    Scaffold,    // portal scaffold: width, height, pole diameter
    Brace,       // scissor brace: width, height, strut width
    DoubleLine,  // parallel line: spacing, closed, end caps
    Spline,      // spline: closed
    Compound,    // compound polyline: closed
    BreakMark,   // break-mark line: spacing, single line
    RoadSpacing, // road, crossroads, three-way junction: spacing
    KindPage,    // the kind's own page fills the block's length field itself
};

using PageMaker = TShuxingPage* (*)(Tshuxingfm& form);

struct PropertyKind {
    std::int32_t type = 0;
    SizeBlock block = SizeBlock::None;
    // The kind's own page (its class, and how to build it), or null.
    const QMetaObject* page = nullptr;
    PageMaker makePage = nullptr;

    // The general page is among the kind's pages (before its own page).
    bool UsesGeneralPage() const { return block != SizeBlock::None; }
};

// The row of a type code; a code without one has no block and no page.
const PropertyKind& PropertyKindOf(std::int32_t type);
// Every row, in the order of the table.
std::span<const PropertyKind> PropertyKinds();

} // namespace vkl
