/*
 * Words the library's warnings and shows them in one kind of message box. Failures of a single
 * write or load are shown at once by the Report functions. Problems with lists and categories are
 * first built as text, which ReportLibraryProblem shows later; an empty text stands for no
 * problem, so callers can pass results on unchecked.
 */
#include "library/LibraryMessages.h"

#include "foundation/base/Prompt.h"

#include <QDir>

namespace vkl {

namespace {

const QString& WarningCaption()
{
    static const QString caption = QStringLiteral("警告");
    return caption;
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Two names a and b become “a”、“b”; an empty list gives an empty string.
QString Quoted(const QStringList& names)
{
    QStringList quoted;
    for (const QString& name : names)
        quoted << QStringLiteral("“") + name + QStringLiteral("”");
    return quoted.join(QStringLiteral("、"));
}

} // namespace

void ReportLibraryWriteFailure(const QString& path, const QString& reason)
{
    QString text = QStringLiteral("无法保存图库文件：\n") + Shown(path);
    if (!reason.isEmpty())
        text += QStringLiteral("\n") + reason;
    ShowMessage(text, WarningCaption(), PromptIcon::Warning);
}

void ReportTukuFileLoad(const QString& path, TukuFileLoad result, const QString& reason, int blocksRead)
{
    QString text;
    // The path is inserted last, so a "%1" inside it is never taken for a place marker.
    if (result == TukuFileLoad::Damaged)
        text = QStringLiteral("图库文件已损坏，只读出了其中的 %1 个图块：\n%2").arg(blocksRead).arg(Shown(path));
    else if (result == TukuFileLoad::Unreadable)
        text = QStringLiteral("无法打开图库文件：\n") + Shown(path);
    else
        return;
    if (!reason.isEmpty())
        text += QStringLiteral("\n") + reason;
    ShowMessage(text, WarningCaption(), PromptIcon::Warning);
}

QString UnusableListEntriesText(const QString& listPath, const QStringList& fileNames)
{
    if (fileNames.isEmpty())
        return {};
    // One arg call fills both markers in a single pass, which keeps a "%2" in the path from being
    // replaced by the names.
    return QStringLiteral("图库列表 %1 中的文件名 %2 不是图库文件名（应为 Tuku 加数字加 .ztk），这些图库按空图库处理。")
        .arg(Shown(listPath), Quoted(fileNames));
}

QString DamagedListText(const QString& listPath, int rowsRead)
{
    return QStringLiteral("图库列表文件已损坏，只读出了其中的 %1 个图库：\n%2").arg(rowsRead).arg(Shown(listPath));
}

QString UnusableCategoriesText(const QStringList& names)
{
    if (names.isEmpty())
        return {};
    return QStringLiteral(
               "图库类别 %1 不能用作文件夹名（不能含有路径分隔符、冒号或控制字符，也不能是“.”或“..”），已略过。")
        .arg(Quoted(names));
}

void ReportLibraryProblem(const QString& text)
{
    if (!text.isEmpty())
        ShowMessage(text, WarningCaption(), PromptIcon::Warning);
}

} // namespace vkl
