/*
 * Keeps a list file that pairs library names with block file names, and carries out the operations
 * on whole libraries: adding, renaming, deleting, backing up and importing. Nothing is cached:
 * each operation reads the list from disk, changes the rows in memory and writes the whole list
 * back. Library names are made unique when a row is added, while file names are picked so that
 * they clash with no row and no file in the list's folder. Block files are loaded and saved
 * through TSymbolLibrary, and a failed load or save is reported to the user where it happens.
 */
#include "library/TTukuList.h"

#include "entities/annotation/CZuhe.h"
#include "foundation/base/Prompt.h"
#include "foundation/io/FileStream.h"
#include "foundation/io/StreamIO.h"
#include "library/LibraryMessages.h"
#include "library/LibraryNames.h"
#include "library/TSymbolLibrary.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The smallest row: two empty wide strings, their counts alone.
constexpr std::int64_t MinRowBytes = 8;

const QString& InfoCaption()
{
    static const QString caption = QStringLiteral("提示");
    return caption;
}

// Ignores case, so two names that differ only in case count as one file, as they do on a file
// system that ignores case.
bool FileNameUsedByRows(const TTukuListItems& rows, const QString& fileName)
{
    for (const TTukuListItem& row : rows) {
        if (row.fileName.compare(fileName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Loads a block file for an operation that writes it back or copies it: a
// damaged file is told about and its readable blocks used; a file that cannot
// be opened is told about and refused.
bool LoadForRewrite(TSymbolLibrary& library, const QString& path)
{
    QString reason;
    const TukuFileLoad result = library.LoadTukuFile(path, &reason);
    vkl::ReportTukuFileLoad(path, result, reason, static_cast<int>(library.blocks.size()));
    return result != TukuFileLoad::Unreadable;
}

// Saves and reports a failure itself, so callers only pass the result on.
bool SaveReporting(const TSymbolLibrary& library, const QString& path)
{
    QString reason;
    if (library.SaveTukuFile(path, &reason))
        return true;
    vkl::ReportLibraryWriteFailure(path, reason);
    return false;
}

} // namespace

TTukuList::TTukuList(const QString& listPath) : listPath(listPath) {}

QString TTukuList::ListFolder() const
{
    return vkl::FolderOfPath(listPath);
}

// Returns the rows that could be read completely. A missing file, one that cannot be opened and a
// count of zero or less all give an empty list with no problem text.
TTukuListItems TTukuList::ReadTukuList(QString* problem) const
{
    if (problem)
        problem->clear();
    TTukuListItems rows;
    if (!QFileInfo(listPath).isFile())
        return rows;
    const vkl::FileStreamPtr stream(FileIOTable.OpenFileStreamMode(listPath, FileModeRead));
    if (!stream)
        return rows;
    // The first number is read only to get past it; WriteTukuList stores 0 there.
    std::int32_t reserved = 0;
    std::int32_t count = 0;
    vkl::ReadValue(stream.get(), reserved);
    vkl::ReadValue(stream.get(), count);
    if (vkl::StreamFailed(stream.get()) || count <= 0)
        return rows;
    TStreamIO io;
    bool damaged = false;
    // Each row takes at least its two counts, so a count larger than the file
    // can hold ends with the last complete row and allocates nothing for
    // itself.
    for (std::int32_t i = 0; i < count; ++i) {
        // Asks whether one more smallest row still fits. A count of 1000 in a file that ends after
        // two rows stops at the third pass, with two rows kept and the list marked as damaged.
        if (!vkl::CountFits(stream.get(), 1, MinRowBytes)) {
            damaged = true;
            break;
        }
        TTukuListItem row;
        row.name = io.ReadWString(stream.get());
        row.fileName = io.ReadWString(stream.get());
        // Both strings are read before the test, and a row cut off in either of them is dropped
        // rather than kept half filled.
        if (vkl::StreamFailed(stream.get())) {
            damaged = true;
            break;
        }
        rows.push_back(row);
    }
    if (problem) {
        QStringList unusable;
        for (const TTukuListItem& row : rows) {
            // Rows with an unusable file name are named in the text but stay in the result, so row
            // numbers still match the panel's headers.
            if (!vkl::IsLibraryFileName(row.fileName))
                unusable << row.fileName;
        }
        QStringList texts;
        if (damaged)
            texts << vkl::DamagedListText(listPath, static_cast<int>(rows.size()));
        if (!unusable.isEmpty())
            texts << vkl::UnusableListEntriesText(listPath, unusable);
        *problem = texts.join(QStringLiteral("\n\n"));
    }
    return rows;
}

// Replaces the whole file: the leading zero, the count, then a name and a file name per row, in
// the order ReadTukuList expects.
bool TTukuList::WriteTukuList(const TTukuListItems& items) const
{
    QString reason;
    vkl::FileStream* stream = vkl::OpenFileStreamReporting(listPath, FileModeWrite, reason);
    if (!stream) {
        vkl::ReportLibraryWriteFailure(listPath, reason);
        return false;
    }
    TStreamIO io;
    vkl::WriteValue(stream, std::int32_t{0});
    vkl::WriteValue(stream, vkl::StoredCount(items.size()));
    for (const TTukuListItem& item : items) {
        io.WriteWString(stream, item.name);
        io.WriteWString(stream, item.fileName);
    }
    // No single write is tested above; success rests on this checked close, which every path with
    // an open stream reaches.
    if (vkl::CloseFileStreamChecked(stream, &reason))
        return true;
    vkl::ReportLibraryWriteFailure(listPath, reason);
    return false;
}

// Takes the first row with exactly this name, case included. fileName is left as it was when
// nothing matches.
bool TTukuList::FindTukuLibrary(const QString& name, QString& fileName) const
{
    for (const TTukuListItem& row : ReadTukuList()) {
        if (row.name == name) {
            fileName = row.fileName;
            return true;
        }
    }
    return false;
}

bool TTukuList::IsTukuFileNameUsed(const QString& fileName) const
{
    for (const TTukuListItem& row : ReadTukuList()) {
        if (row.fileName == fileName)
            return true;
    }
    return false;
}

// Gives the path of row n in the list's folder, or the text "-1" when n is out of range or the
// row's file name is unusable. Callers must test for that text before using the result as a path.
QString TTukuList::GetLibraryFileName(int n) const
{
    const TTukuListItems rows = ReadTukuList();
    if (n < 0 || n >= static_cast<int>(rows.size()))
        return QStringLiteral("-1");
    const QString& fileName = rows[static_cast<std::size_t>(n)].fileName;
    if (!vkl::IsLibraryFileName(fileName))
        return QStringLiteral("-1");
    return vkl::ResolveInFolder(ListFolder(), fileName);
}

// Works on its own copy of the name. The loop must end, because the name grows with each pass and
// the rows are finite in number.
QString TTukuList::UniqueName(const TTukuListItems& rows, QString name) const
{
    const auto taken = [&rows](const QString& candidate) {
        for (const TTukuListItem& row : rows) {
            if (row.name == candidate)
                return true;
        }
        return false;
    };
    // The digits pile up: 图库3 taken gives 图库31, then 图库312, ...
    for (int k = 1; taken(name); ++k)
        name += QString::number(k);
    return name;
}

QString TTukuList::FreeFileName(const TTukuListItems& rows) const
{
    // A file of the folder that no row names (left by an earlier program, or
    // copied in) is not taken over: deleting the new library would delete it.
    const QString folder = ListFolder();
    // Starts at the number of rows, so with three rows the name for 3 is tried first, and counts
    // up until neither a row nor the folder has the candidate.
    for (int n = static_cast<int>(rows.size());; ++n) {
        QString candidate = vkl::LibraryFileNameOf(n);
        if (!FileNameUsedByRows(rows, candidate) && !vkl::FolderHasName(folder, candidate))
            return candidate;
    }
}

// Adds a row and returns its new file name, or an empty string when the list could not be written.
// The caller's name is changed to the one actually stored, which may have gained digits.
QString TTukuList::AppendRow(QString& name) const
{
    TTukuListItems rows = ReadTukuList();
    name = UniqueName(rows, name);
    const QString fileName = FreeFileName(rows);
    rows.push_back({name, fileName});
    return WriteTukuList(rows) ? fileName : QString();
}

// Adds only the list row; no block file is made here. Until one is saved,
// TSymbolPanel::SelectLibrary finds no file and shows an empty library.
bool TTukuList::NewTukuLibrary(QString& name) const
{
    return !AppendRow(name).isEmpty();
}

bool TTukuList::RenameTukuLibrary(const QString& oldName, const QString& newName) const
{
    // An unchanged name succeeds early; otherwise the search below would find the library itself
    // and report its name as taken.
    if (oldName == newName)
        return true;
    QString ignored;
    if (FindTukuLibrary(newName, ignored)) {
        vkl::ShowMessage(QStringLiteral("该图库名称已经存在！"), InfoCaption(), vkl::PromptIcon::Information);
        return false;
    }
    TTukuListItems rows = ReadTukuList();
    for (TTukuListItem& row : rows) {
        if (row.name == oldName) {
            // Only the name in the list changes. The file name stays, so the block file needs no
            // renaming.
            row.name = newName;
            return WriteTukuList(rows);
        }
    }
    return false;
}

bool TTukuList::DeleteTukuLibrary(const QString& name) const
{
    QString fileName;
    if (!FindTukuLibrary(name, fileName))
        return false;
    if (!vkl::AskYesNo(QStringLiteral("真的要删除《") + name + QStringLiteral("》图库吗？"), InfoCaption(),
                       vkl::PromptAnswer::No))
        return false;
    // Read again after the question has been answered, so the list written back is the one on disk
    // now and not one from before the wait.
    TTukuListItems rows = ReadTukuList();
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        if (it->name == name) {
            rows.erase(it);
            // erase makes the iterator invalid, so the loop has to stop here; only the first row
            // of that name goes.
            break;
        }
    }
    // The list is written before the file is removed: if writing fails, the row still in the list
    // keeps its blocks.
    if (!WriteTukuList(rows))
        return false;
    // The file goes only when it is a block file of this folder that no
    // remaining row still names; the list entry is gone either way.
    if (vkl::IsLibraryFileName(fileName) && !FileNameUsedByRows(rows, fileName))
        QFile::remove(vkl::ResolveInFolder(ListFolder(), fileName));
    return true;
}

bool TTukuList::SaveLibrary(const TSymbolLibrary& library, int n) const
{
    const QString path = GetLibraryFileName(n);
    if (path == QLatin1String("-1"))
        return false;
    return SaveReporting(library, path);
}

// Appends a copy of the block to a block file, so the caller keeps its own. The caller's block
// also takes on blockName, since the name is set before copying.
bool TTukuList::AddSymbolToLibrary(const QString& blockFile, const QString& blockName, CZuhe& block) const
{
    TSymbolLibrary library;
    if (!LoadForRewrite(library, blockFile))
        return false;
    block.displayName = blockName;
    library.blocks.push_back(std::make_unique<CZuhe>(block));
    return SaveReporting(library, blockFile);
}

bool TTukuList::BackupTukuLibrary(const QString& name, const QString& target) const
{
    QString fileName;
    if (!FindTukuLibrary(name, fileName))
        return false;
    TSymbolLibrary library;
    // A row with an unusable file name skips the load, and the backup then holds an empty library.
    if (vkl::IsLibraryFileName(fileName) && !LoadForRewrite(library, vkl::ResolveInFolder(ListFolder(), fileName)))
        return false;
    return SaveReporting(library, target);
}

// Copies a block file into the list's folder as a new library named after the file. The source is
// loaded before the list is touched, so a refused source leaves no row behind.
bool TTukuList::ImportTukuLibrary(const QString& source) const
{
    const QFileInfo info(source);
    QString name = info.fileName();
    // Only the last extension is cut: "a.b.c" gives "a.b", and a name without a dot stays whole.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    TSymbolLibrary library;
    // A source that cannot be read adds nothing; one that does not exist
    // gives an empty library.
    if (info.exists() && !LoadForRewrite(library, source))
        return false;
    const QString fileName = AppendRow(name);
    if (fileName.isEmpty())
        return false;
    if (!info.exists())
        return true;
    // AppendRow picked a name that no row and no file in the folder had, so this save does not
    // replace another library's blocks.
    return SaveReporting(library, ListFolder() + fileName);
}
