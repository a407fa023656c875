// The picture tool (id 26, "图片"): a picture placed in a box of two clicked
// corners (the raw points; the preview and the read-out are the rectangle
// tool's), its image read from a file the user chooses in an open-file
// dialog. Two clicks on one spot give a 5 × 5 box to the lower right of the
// click. The picture keeps the file's bytes as they are; an EMF file is
// marked as such. A cancelled dialog or an unreadable file adds nothing; the
// tool ends after the second click either way.
#pragma once

#include "commands/tools/CCreateRect.h"

#include <QString>

class CGraphic;

inline constexpr std::int32_t CmdPic = 26;

class CCreatepic : public CCreateRect {
public:
    // The side of the box of a picture placed by a click on one spot.
    static constexpr double ClickBoxSide = 5.0;

    CCreatepic();

    // ---- CCommand operations, in their fixed order.
    ~CCreatepic() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;

    // ---- The tool's own operations.
    // Asks for the picture file and reads it into the picture; false when
    // the dialog was cancelled or the file could not be opened.
    bool LoadPictureFile(CGraphic& picture);
    // Reads the whole file into the picture ("emf" format for a .emf file);
    // false when the file cannot be opened.
    static bool ReadPictureFile(const QString& path, CGraphic& picture);
};
