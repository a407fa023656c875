/*
 * Holds the constant table that describes the commands, and the lookups into it. Three small
 * builders make the rows, one builder for each kind, and kCommands lists them in the order of
 * MainCommand, so that RowOf can use an id directly as an index. A compile-time check keeps that
 * order. The remaining functions turn a row's raw fields into Qt values: a key into a shortcut and
 * UTF-8 bytes into a QString.
 */
#include "app/MainCommands.h"

#include <array>
#include <cstddef>

namespace vkl {

namespace {

using Id = MainCommand;
using Kind = MainCommandKind;

// A ctrlKey left at 0 means no shortcut, which CommandShortcut turns into an empty sequence. The
// category may be an empty string, as for SelectTool.
constexpr MainCommandRow Act(Id id, const char* name, const char* caption, const char* category, int ctrlKey = 0)
{
    return {id, Kind::Action, name, caption, category, ctrlKey};
}

// A menu item has neither category nor shortcut here, so those fields get an empty string and 0.
constexpr MainCommandRow Item(Id id, const char* name, const char* caption)
{
    return {id, Kind::MenuItem, name, caption, "", 0};
}

// A tool command; `name` and `caption` are those of its menu item, if any.
constexpr MainCommandRow Tool(Id id, const char* name = nullptr, const char* caption = nullptr)
{
    // The defaults give a row with a null name and a null caption, as for CompoundLine. Code that
    // reads these fields must allow for null, as CommandCaption does.
    return {id, Kind::Tool, name, caption, "", 0};
}

// A new command needs its id in MainCommand and its row at the same position here. FileNew is 0
// and FileSave is 3, for example, so the row of FileSave must be the fourth. Names and captions
// are string literals, so the pointers in the rows stay valid for the whole run.
constexpr MainCommandRow kCommands[] = {
    Act(Id::FileNew, "actFileNew", "新建", "File", Qt::Key_N),
    Act(Id::FileOpen, "actFileOpen", "打开", "File", Qt::Key_O),
    Act(Id::FileClose, "FileClose1", "关闭", "File"),
    Act(Id::FileSave, "actFileSave", "保存", "File", Qt::Key_S),
    Act(Id::FileSaveAs, "actFileSaveAs", "另存为", "File"),
    Act(Id::FileExit, "FileExit1", "E&xit", "File"),
    Act(Id::EditUndo, "actEditUndo", "撤消", "Edit", Qt::Key_Z),
    Act(Id::EditRedo, "actEditRedo", "恢复", "Edit"),
    Act(Id::EditCut, "actEditCut", "剪切", "Edit", Qt::Key_X),
    Act(Id::EditCopy, "actEditCopy", "复制", "Edit", Qt::Key_C),
    Act(Id::EditPaste, "actEditPaste", "粘贴", "Edit", Qt::Key_V),
    Act(Id::WindowCascade, "WindowCascade1", "层叠", "Window"),
    Act(Id::WindowTileHorizontal, "WindowTileHorizontal1", "水平", "Window"),
    Act(Id::WindowTileVertical, "WindowTileVertical1", "垂直", "Window"),
    Act(Id::WindowMinimizeAll, "WindowMinimizeAll1", "全部最小化", "Window"),
    Act(Id::WindowArrangeAll, "WindowArrangeAll1", "排列图标", "Window"),
    Act(Id::HelpAbout, "HelpAbout1", "关于", "Help"),
    Act(Id::SelectTool, "modifymove", "移动", ""),
    Act(Id::MoveCopy, "copymove", "平移复制", ""),
    Act(Id::DrawingSettings, "vklgraset", "总图设置", ""),
    Act(Id::SelectAll, "actAllsel", "全选", "Edit", Qt::Key_A),
    Act(Id::EditDelete, "actEditDelete", "删除", "Edit", Qt::Key_Delete),
    Act(Id::Preview, "actPreview", "预览", "File"),
    Act(Id::Print, "actPrint", "打印", "File"),
    Act(Id::ExportPicture, "actSaveEmf", "导出图片", "File"),
    Act(Id::ZoomIn, "actZoomin", "缩小", "Show"),
    Act(Id::ZoomOut, "actZoomOut", "放大", "Show"),
    Act(Id::FillForm, "actFillformShow", "满屏", "Show"),
    Act(Id::PreviousZoom, "actRedobili", "恢复前一显示比例", "Show"),
    Act(Id::LinkHelp, "acLinkhelp", "联系客服", ""),

    Item(Id::OpenSample, "menuOpenSample", "打开示例文件"),
    Item(Id::OpenAutoSave, "menuOpenAutoSavefile", "打开自动保存文件"),
    Item(Id::CopyAsPicture, "CopyTobmpmenu", "复制为图片"),
    Item(Id::CloseLines, "menuclosebreakline", "闭合"),
    Item(Id::Group, "zuhemenu", "组合"),
    Item(Id::Ungroup, "cancelzuhemenu", "取消组合"),
    Item(Id::Compose, "hechengsubmenu", "合成"),
    Item(Id::Decompose, "fenjiesubmenu", "分解"),
    Item(Id::ConvertEntity, "menutransEntity", "转换"),
    Item(Id::BringToTop, "playtopmenu", "置于顶部"),
    Item(Id::SendToBottom, "playbottommenu", "置于底部"),
    Item(Id::SavePicture, "menusavewmf", "存为图片"),
    Item(Id::EntityProperties, "shuxingmenu", "图元属性"),
    Item(Id::OpenLibrary, "menuOpentk", "打开/关闭图库"),
    Item(Id::ManageLibrary, "menuMangetuku", "图库管理"),
    Item(Id::SaveBlock, "menusavetuku", "存为图块"),
    Item(Id::ManageFillStyles, "mniBrushStyleManage", "填充样式库管理"),
    Item(Id::ExtractFillEntities, "mniGetCusStyleEntity", "提取填充图形"),
    Item(Id::SaveFillStyle, "mniSavebsStyle", "存为填充样式"),
    Item(Id::Pan, "menumove", "平移"),
    Item(Id::FillFormItem, "fillformmenu", "满屏显示"),
    Item(Id::Help, "menuHelp", "帮助"),
    Item(Id::Line, "linemenu", "直线"),
    Item(Id::SlantText, "RMtextmenu", "斜文本"),
    Item(Id::RenameBlock, "renamepop", "重命名"),
    Item(Id::DeleteBlock, "delpop", "删除"),

    Tool(Id::BreakLine, "breaklinemenu", "折线"),
    Tool(Id::DoubleLine, "menudbline", "平行线"),
    Tool(Id::BezierLine, "BezierLinemenu", "贝塞尔曲线"),
    Tool(Id::CompoundLine),
    Tool(Id::Arc, "Arcmenu", "圆弧"),
    Tool(Id::Rectangle, "Rectanglemenu", "矩形"),
    Tool(Id::RoundRect, "RoundRectmenu", "圆角矩形"),
    Tool(Id::Polygon, "Polygonmenu", "多边形"),
    Tool(Id::Circle, "circlemenu", "圆"),
    Tool(Id::Ellipse, "Ellipsemenu", "椭圆"),
    Tool(Id::Chord, "Chordmenu", "弧型"),
    Tool(Id::Pie, "Piemenu", "扇型"),
    Tool(Id::Text, "Mtextmenu", "文本"),
    Tool(Id::Picture),
    Tool(Id::ArrowLine, "arrowlinemenu", "标称线"),
    Tool(Id::ArrowDoubleLine, "ArrowdbLinemenu", "箭头"),
    Tool(Id::Grid),
    Tool(Id::Legend),
    Tool(Id::LetterLine, "ZBreaklinemenu", "字线"),
    Tool(Id::Wall),
    Tool(Id::AxisLine, "ZhouXianmenu", "轴线"),
    Tool(Id::BreakMark, "ZheDuanLinemenu", "折断线"),
    Tool(Id::LevelLine, "BiaoGaoLinemenu", "标高线"),
    Tool(Id::Crane, "Tadiaomenu", "塔吊"),
    Tool(Id::GantryFrame, "Menjiamenu", "门架"),
    Tool(Id::CrossBrace, "JianDaoChengmenu", "剪刀撑"),
    Tool(Id::Beam, "Liangmenu", "梁"),
    Tool(Id::RectangleStirrup, "RectangleGangjinmenu", "矩形钢筋"),
    Tool(Id::Rebar, "Gangjinmenu", "钢筋"),
    Tool(Id::LStirrup, "LGangjinmenu", "L形箍筋"),
    Tool(Id::CircleStirrup, "CircleGangjinmenu", "圆型钢筋"),
    Tool(Id::Road, "menuDBLineArc", "道路线"),
    Tool(Id::Crossroads, "menuCreateDBCross", "十字路口"),
    Tool(Id::Railway, "menuTielu", "铁路线"),
    Tool(Id::ThreeWayJunction, "menuCreateDBThreefork", "三岔路口"),
    Tool(Id::FlowLine),
    Tool(Id::FlowRect),
    Tool(Id::FlowRoundedRect),
    Tool(Id::FlowDiamond),
    Tool(Id::FlowEllipse),
    Tool(Id::FlowRoundRect),
    Tool(Id::FlowCircle),
    Tool(Id::Rotate, "rotatememu", "旋转"),
    Tool(Id::Mirror, "mirrormenu", "镜像"),
    Tool(Id::AddPoint, "addpointmenu", "加点"),
    Tool(Id::DeletePoint, "delpointmenu", "删点"),
    Tool(Id::BreakPoint, "breakpointmenu", "断开"),
    Tool(Id::Fillet, "filletmenu", "圆角"),
    Tool(Id::Link, "linkmenu", "连接"),
};

// The rows are in the order of the enumeration, so that an id is its row.
constexpr bool RowsFollowTheEnumeration()
{
    // Catches a swapped, repeated or missing row: without the row of FileOpen, FileClose (2) would
    // stand at position 1 and the check would fail.
    for (std::size_t i = 0; i < std::size(kCommands); ++i) {
        if (static_cast<std::size_t>(kCommands[i].id) != i)
            return false;
    }
    // Catches rows missing at the end, which the loop can't see because the rows present still
    // match. Link has to stay the last enumerator: MainCommandTable sizes its arrays by it too,
    // and an id after it would index past their end.
    return static_cast<std::size_t>(Id::Link) + 1 == std::size(kCommands);
}
static_assert(RowsFollowTheEnumeration(), "one row per command, in the order of MainCommand");

} // namespace

std::span<const MainCommandRow> MainCommandRows()
{
    // The span looks into static data, so callers may keep it.
    return kCommands;
}

const MainCommandRow& RowOf(MainCommand id)
{
    // There is no search and no range check: id must be one of the enumerators.
    return kCommands[static_cast<std::size_t>(id)];
}

QKeySequence CommandShortcut(const MainCommandRow& row)
{
    // EditRedo, for instance, has no key and gets an empty sequence.
    if (row.ctrlKey == 0)
        return {};
    // The row keeps the key as a plain int, so it is cast back before Ctrl is added: Qt::Key_S
    // gives Ctrl+S.
    return QKeySequence(Qt::CTRL | static_cast<Qt::Key>(row.ctrlKey));
}

QString CommandCaption(const MainCommandRow& row)
{
    // A null caption becomes a null QString, which counts as empty.
    return row.caption ? QString::fromUtf8(row.caption) : QString();
}

} // namespace vkl
