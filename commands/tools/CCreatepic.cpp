/*
 * Collects two corner clicks, counted in step, and turns them into a CGraphic that is committed
 * only once its file has been opened and read. OnLButtonDown sorts the corners and builds the
 * picture first; LoadPictureFile then runs the dialog and hands the chosen path to
 * ReadPictureFile, which fills that same object. Until the commit the picture is a local, so a
 * failure on the way just drops it.
 */
#include "commands/tools/CCreatepic.h"

#include "commands/tools/ToolCommit.h"
#include "commands/tools/ToolReadouts.h"
#include "commands/tools/ToolView.h"
#include "entities/annotation/CGraphic.h"
#include "entities/core/CVklPos.h"
#include "foundation/io/FileStream.h"
#include "foundation/io/StreamIO.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

#include <algorithm>

CCreatepic::CCreatepic()
{
    kind = CmdPic;
}

CCreatepic::~CCreatepic() = default;

std::int32_t CCreatepic::GetCmdType() const
{
    return CmdPic;
}

std::int32_t CCreatepic::OnLButtonDown(CVklDrawMode, TVklGra& document, int, const CVklPos& point)
{
    const std::int32_t taken = step++;
    if (taken == 0) {
        firstCorner = point;
        secondCorner = point;
        return 0;
    }
    // step is already 2 while the modal dialog runs, so a click delivered in that time ends here.
    if (taken != 1)
        return 0;
    HideInputBox();
    secondCorner = point;
    // y grows upward, so lower right means +x and -y: two clicks on (10, 20) give the second
    // corner (15, 15).
    if (SamePos(firstCorner, secondCorner))
        secondCorner = CVklPos(secondCorner.x + ClickBoxSide, secondCorner.y - ClickBoxSide);
    // The clicks may come in any order: (8, 2) and (3, 9) give top left (3, 9) and bottom right
    // (8, 2).
    const CVklPos topLeft(std::min(firstCorner.x, secondCorner.x), std::max(firstCorner.y, secondCorner.y));
    const CVklPos bottomRight(std::max(firstCorner.x, secondCorner.x), std::min(firstCorner.y, secondCorner.y));
    auto picture = std::make_unique<CGraphic>(topLeft, bottomRight);
    if (LoadPictureFile(*picture))
        vkl::CommitNewEntity(document, std::move(picture));
    step = 0;
    finished = true;
    return 0;
}

bool CCreatepic::LoadPictureFile(CGraphic& picture)
{
    QWidget* view = vkl::ToolView();
    QFileDialog dialog(view ? view->window() : nullptr);
    // The program's own dialog, so that it looks and answers the same on
    // every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("All(*.jpg *.jpeg *.bmp *.ico *.png *.gif *.emf *.wmf)"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList files = dialog.selectedFiles();
    return !files.isEmpty() && ReadPictureFile(files.front(), picture);
}

bool CCreatepic::ReadPictureFile(const QString& path, CGraphic& picture)
{
    const vkl::FileStreamPtr stream(FileIOTable.OpenFileStreamMode(path, FileModeRead));
    if (!stream)
        return false;
    ReadFileToStream(stream.get(), picture.imageData);
    // Only the suffix is looked at, in any letter case, not the bytes; for other files format
    // keeps its initial value.
    if (QFileInfo(path).suffix().toLower() == QLatin1String("emf"))
        picture.format = QStringLiteral("emf");
    return true;
}
