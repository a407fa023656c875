// The fill-style library: blocks whose members serve as the tiles of custom
// fill patterns. It has no categories: one list file "ZqBrushList.lst" in the
// folder "填充图库" of the data folder, with block files "Tuku" + n + ".ztk"
// beside it, in the forms of the symbol library. The program never makes the
// folder; while it or the list is missing the library reads as empty.
//
// What the style chooser needs: the list path for its TSymbolPanel, the
// manager for its management button, and the pattern brush of a chosen
// block.
#pragma once

#include <QString>

#include <memory>

class CZqCusBrush;
class CZuhe;
class QWidget;

// The list file: the data folder + "填充图库/ZqBrushList.lst".
QString GetBrushListFileName();

// Opens the library manager on the list (caption "填充样式库管理", no block
// to store), modally, then tells the user that a reload is needed to see the
// changes ("如导入或修改了填充库，需重新载入才能显示!"), whatever was done.
void ManageBrushLibrary(const QString& listPath, QWidget* owner = nullptr);

namespace vkl {

// The list file of the fill-style library in a given data folder.
QString BrushListFileName(const QString& appDir);

// A pattern brush whose tiles are copies of the block's members, in member
// order, with the brush's default colours (foreground 0, background white).
std::unique_ptr<CZqCusBrush> MakeCusBrushFromBlock(const CZuhe& block);

} // namespace vkl
