// One row of a document's layer table: a layer number and its state, kept as
// text: "可编辑" (editable, code 0), "只显示" (display only, code 1) or "隐藏"
// (hidden, code 2). An entity's row is the first row with its layer number;
// an entity without a row counts as editable and visible.
//
// Stored record: int32 layer number, then the state text as a narrow string
// (code page 936).
#pragma once

#include <QString>

#include <cstdint>

namespace vkl {
struct FileStream;
} // namespace vkl

inline constexpr std::int32_t LayerEditable = 0;
inline constexpr std::int32_t LayerDisplayOnly = 1;
inline constexpr std::int32_t LayerHidden = 2;

struct TLayerItem {
    QString state = QStringLiteral("可编辑");
    std::int32_t number = 0;

    bool operator==(const TLayerItem&) const = default;
};

// The state code of the row's text; any text but the three gives 0.
std::int32_t LayerStateFromText(const TLayerItem& row);
// The text of a state code: 1 "只显示", 2 "隐藏", anything else "可编辑".
QString LayerStateText(std::int32_t code);
void SetLayerItemText(TLayerItem& row, const QString& text);

void WriteLayerItem(const TLayerItem& row, vkl::FileStream* stream);
// Fills the row; a record cut short leaves the fields it lacks (the stream
// has failed).
void ReadLayerItem(TLayerItem& row, vkl::FileStream* stream);

namespace vkl {

// The smallest stored row: the number and an empty text's count.
inline constexpr std::int64_t MinLayerItemBytes = 8;

} // namespace vkl
