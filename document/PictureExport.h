// Getting a drawing out of the program: the output drawing of a list of
// entities (printing, picture files, the clipboard picture), the export of
// the sheet's frame and entities as a picture file, and the picture of the
// selection copied to the clipboard.
//
// Output carries no sheet outline, no grid, no grips, no pick frames, and
// nothing of a hidden layer.
#pragma once

#include "entities/core/CEntity.h"

#include <QString>

class CBreakLine;
class CVklDrawMode;
class CZuhe;
class TVklGra;

namespace vkl {
class IBitmapClipboard;
} // namespace vkl

// Draws the listed entities in list order with the document's display unit,
// without visible-area tests: open polylines in their output form, groups
// member by member, every other entity as the document draws it (a legend
// gets its entries).
// Absent entries and entities of hidden layers are passed over.
void RenderEntities(const TVklGra& doc, const vkl::EntityPtrList& list, const CVklDrawMode& dm);
void RenderEntities(const TVklGra& doc, const vkl::EntityList& list, const CVklDrawMode& dm);
// A polyline as one open stroke through its vertices in device pixels.
void RenderPolylineForOutput(const CBreakLine& polyline, const CVklDrawMode& dm);
// A group member by member, in member order, whatever the members' layers:
// polylines in their output form, the others as they draw themselves.
void RenderGroupForOutput(const CZuhe& group, const CVklDrawMode& dm);

// Writes the frame, both blocks and every entity into a picture of the
// sheet's size at the screen's resolution, centred on the sheet's centre.
// The extension (any case) chooses: ".emf" a metafile; "bmp", "jpg"/"jpeg",
// "png", "tiff" and "gif" those formats, anything else BMP under the given
// name, on a white background. A picture too large to make, or a file that
// cannot be written, is reported with a warning and gives false.
bool ExportPictureFile(const TVklGra& doc, const QString& path);

// Puts a picture of the selected entities on the clipboard: their box at the
// drawing scale with 5 mm of white around it (an empty selection gives a
// white 10 × 10 mm picture). A picture too large to make, or a clipboard that
// does not take it, is reported with a warning and gives false.
bool CopyBitmapToClipboard(const TVklGra& doc, vkl::IBitmapClipboard& clipboard);
