/*
 * Turns a drawing into a picture, either the whole sheet written to a file or the selection placed
 * on the clipboard. Both routes fix a pixel size, create a surface, set up draw modes that map
 * drawing units to its pixels, and send the entities through RenderEntities. That walk skips
 * hidden layers and gives polylines, alone or directly inside a group, their own output form. A
 * failure the code detects is shown to the user here before false is returned, so a caller need
 * not report it again.
 */
#include "document/PictureExport.h"

#include "document/BitmapClipboard.h"
#include "document/TVklBitmap.h"
#include "document/TVklGra.h"

#include "entities/annotation/CZuhe.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/EntityListHelpers.h"
#include "entities/core/EntityTypes.h"

#include "foundation/base/Prompt.h"
#include "foundation/base/Units.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdipLines.h"
#include "foundation/image/TGdipImageFile.h"
#include "foundation/metafile/TGdipEmfFile.h"

#include <QFileInfo>

#include <cmath>

namespace {

constexpr std::int32_t White = 0xFFFFFF;
// White space around the clipboard picture of the selection, each side.
constexpr double ClipboardMarginMm = 5.0;

const QString& WarningCaption()
{
    static const QString caption = QStringLiteral("警告");
    return caption;
}

void ReportTooLarge()
{
    vkl::ShowMessage(QStringLiteral("生成失败，检查图片是否太大!"), WarningCaption(), vkl::PromptIcon::Warning);
}

void ReportNotWritten(const QString& path)
{
    vkl::ShowMessage(QStringLiteral("图片文件写入失败：\n%1\n请检查文件名、写入权限和磁盘空间！").arg(path),
                     WarningCaption(), vkl::PromptIcon::Warning);
}

// Screen pixels of a length in paper millimetres.
double ScreenPixels(double mm)
{
    // The horizontal resolution serves heights as well, so width and height scale alike.
    return vkl::MmToPixels(mm, ScreenDpiX);
}

// A polyline's output form; false for anything else.
bool RenderAsPolyline(const CEntity& entity, const CVklDrawMode& dm)
{
    // Both the type tag and the class must fit; when either does not, the caller falls back to the
    // ordinary drawing.
    if (entity.GetType() != vkl::TypeBreakLine)
        return false;
    const auto* polyline = dynamic_cast<const CBreakLine*>(&entity);
    if (!polyline)
        return false;
    RenderPolylineForOutput(*polyline, CVklDrawMode(dm));
    return true;
}

void RenderOne(const TVklGra& doc, CEntity& entity, const CVklDrawMode& dm)
{
    if (RenderAsPolyline(entity, dm))
        return;
    // A group is opened up here so that its polylines get the output form too; DrawOneEntity would
    // receive it whole.
    if (entity.GetType() == vkl::TypeZuhe) {
        if (const auto* group = dynamic_cast<const CZuhe*>(&entity)) {
            RenderGroupForOutput(*group, CVklDrawMode(dm));
            return;
        }
    }
    doc.DrawOneEntity(entity, dm);
}

// The two contexts of a picture of the sheet: paper millimetres for the
// frame, drawing units for the entities, the sheet's centre in the middle.
struct SheetContexts {
    CVklDrawMode frame;
    CVklDrawMode entities;
};

SheetContexts CentredContexts(ZCanvas* canvas, int width, int height, double drawingScale)
{
    SheetContexts contexts;
    // The centre in whole pixels, the half pixel of an odd size dropped.
    // NOLINTBEGIN(bugprone-integer-division)
    const double cx = static_cast<double>(width / 2);
    const double cy = static_cast<double>(height / 2);
    // NOLINTEND(bugprone-integer-division)
    contexts.frame.Set(canvas, DrawModeOrdinary, 1.0, 1.0, cx, cy, 0.0, 0.0);
    // Differs from the frame's context only in the scale; the shared centre keeps entities and
    // frame aligned. A width of 795 gives a cx of 397 in both.
    contexts.entities.Set(canvas, DrawModeOrdinary, drawingScale, 1.0, cx, cy, 0.0, 0.0);
    return contexts;
}

void DrawSheetContent(const TVklGra& doc, const SheetContexts& contexts)
{
    // The frame goes first, so entities are painted over it where they overlap.
    doc.DrawFrame(contexts.frame);
    RenderEntities(doc, doc.Entities(), contexts.entities);
}

bool ExportMetafile(const TVklGra& doc, const QString& path, int width, int height)
{
    TGdipEmfFile emf(path, QSize(width, height));
    DrawSheetContent(doc, CentredContexts(emf.GetCanvas(), width, height, doc.settings.DrawingScale()));
    // Close must follow the last drawing call, and its result alone decides whether the export
    // succeeded.
    if (emf.Close())
        return true;
    ReportNotWritten(path);
    return false;
}

bool ExportRaster(const TVklGra& doc, const QString& path, const QString& extension, int width, int height)
{
    TGdipImageFile picture(width, height, path, extension);
    // A missing device context means the picture could not be created, so this is tested before
    // anything is drawn.
    if (picture.GetCanvas()->GetHdc() == nullptr) {
        ReportTooLarge();
        return false;
    }
    // Filled before the content, which it would otherwise cover.
    picture.FillBackground(doc.paperWidth, doc.paperHeight, White);
    DrawSheetContent(doc, CentredContexts(picture.GetCanvas(), width, height, doc.settings.DrawingScale()));
    if (picture.SaveToFile())
        return true;
    ReportNotWritten(path);
    return false;
}

} // namespace

void RenderPolylineForOutput(const CBreakLine& polyline, const CVklDrawMode& dm)
{
    std::vector<TPos2D> pixels;
    const std::vector<CVklPos> vertices = polyline.GetPointList();
    pixels.reserve(vertices.size());
    for (const CVklPos& vertex : vertices)
        pixels.push_back(dm.WorldToDevice(vertex));
    DrawPolylinePx(dm.canvas, polyline.GetCanvasProp(), pixels);
}

void RenderGroupForOutput(const CZuhe& group, const CVklDrawMode& dm)
{
    // Only the group's direct members are looked at: a group inside it draws itself through Draw.
    // Layers are not tested here, only that of the outer group in RenderEntities.
    for (const auto& member : group.members) {
        if (member && !RenderAsPolyline(*member, dm))
            member->Draw(CVklDrawMode(dm));
    }
}

void RenderEntities(const TVklGra& doc, const vkl::EntityPtrList& list, const CVklDrawMode& dm)
{
    // The display unit is set on a copy, so the caller's draw mode stays as it was.
    CVklDrawMode view(dm);
    view.name = doc.GetDisplayUnit();
    // The caller's list may change while entities draw (a legend reads the
    // drawing): walk a copy.
    const vkl::EntityPtrList walked = list; // NOLINT(performance-unnecessary-copy-initialization)
    // The copy holds pointers only: it survives changes to the list, but the entities themselves
    // must stay alive during the walk.
    for (CEntity* entity : walked) {
        if (entity && doc.IsLayerVisible(entity->layer))
            RenderOne(doc, *entity, CVklDrawMode(view));
    }
}

void RenderEntities(const TVklGra& doc, const vkl::EntityList& list, const CVklDrawMode& dm)
{
    // Borrowed pointers in list order; ownership stays with the list.
    vkl::EntityPtrList pointers;
    pointers.reserve(list.size());
    for (const auto& entity : list)
        pointers.push_back(entity.get());
    RenderEntities(doc, pointers, dm);
}

bool ExportPictureFile(const TVklGra& doc, const QString& path)
{
    const int width = vkl::TruncatedBitmapSide(ScreenPixels(doc.paperWidth));
    const int height = vkl::TruncatedBitmapSide(ScreenPixels(doc.paperHeight));
    // Lower case makes "Plan.EMF" choose the metafile; every other suffix goes to the raster
    // export.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("emf"))
        return ExportMetafile(doc, path, width, height);
    return ExportRaster(doc, path, suffix, width, height);
}

bool CopyBitmapToClipboard(const TVklGra& doc, vkl::IBitmapClipboard& clipboard)
{
    CBoundRect box;
    GetEntitiesBoundRect(doc.selection, box);
    // The picture holds the selection as drawn at the drawing scale, so its
    // size is the box's extent in paper millimetres plus the margins.
    const double n = doc.settings.DrawingScale();
    // For example, a box 1000 units wide at a drawing scale of 100 takes 10 mm, and with two
    // margins of 5 mm the picture is 20 mm wide before conversion to pixels.
    const double width = ScreenPixels(std::abs(box.maxX - box.minX) / n + 2 * ClipboardMarginMm);
    const double height = ScreenPixels(std::abs(box.maxY - box.minY) / n + 2 * ClipboardMarginMm);
    TVklBitmap bitmap(width, height);
    if (bitmap.Image() == nullptr) {
        ReportTooLarge();
        return false;
    }
    const double centreX = (box.minX + box.maxX) / 2.0;
    const double centreY = (box.minY + box.maxY) / 2.0;
    // Pairs the middle of the bitmap with the middle of the box. Unlike the extents above, the box
    // centre is not divided by n, which is passed as its own argument.
    bitmap.SetMapping(n, 1.0, width / 2.0, height / 2.0, ScreenPixels(centreX), ScreenPixels(centreY));
    RenderEntities(doc, doc.GetSelection(), bitmap.GetDrawMode(DrawModeOrdinary));
    // Comes after the last drawing call and before the image is handed to the clipboard; keep that
    // order.
    bitmap.canvas.Detach();
    if (clipboard.SetBitmap(*bitmap.Image()))
        return true;
    vkl::ShowMessage(QStringLiteral("无法把图片放到剪贴板上！"), WarningCaption(), vkl::PromptIcon::Warning);
    return false;
}
