// The list file of one symbol category (or of the fill-style library): the
// libraries it holds, each a name shown to the user and the name of its block
// file in the list's folder, and every operation on the libraries.
//
// List file "TukuList.lst" (little-endian, no magic): int32 reserved (0),
// int32 row count, then each row's name and file name as stored wide
// strings.
//
// Nothing is cached: every operation reads the list file again and every
// change rewrites it whole, through a temporary file that replaces it only
// when every byte was written. Failures are told to the user and answered
// false; the old file then stays as it was. A list that ends before its count
// gives the rows that are complete. Rows keep whatever file name the list
// holds, but a name that is not "Tuku" + digits + ".ztk" never reaches the
// file system: such a library reads as empty and nothing is stored into it.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class CZuhe;
class TSymbolLibrary;

struct TTukuListItem {
    QString name;     // shown in the headers and the manager's list
    QString fileName; // the block file, relative to the list's folder
    bool operator==(const TTukuListItem& other) const = default;
};

using TTukuListItems = std::vector<TTukuListItem>;

class TTukuList {
public:
    explicit TTukuList(const QString& listPath);

    const QString& ListPath() const { return listPath; }
    // The folder of the list file, with its trailing '/'.
    QString ListFolder() const;

    // The rows in file order; empty when the file is missing, cannot be
    // opened or holds no rows. `problem`, when given, receives what the user
    // should be told about the list (a damaged end, file names that are no
    // block-file names), or is emptied when there is nothing to tell.
    TTukuListItems ReadTukuList(QString* problem = nullptr) const;
    // Rewrites the list file; false (the user told why) when it could not be
    // written.
    bool WriteTukuList(const TTukuListItems& items) const;

    // The file name of the first row called `name`; false, `fileName`
    // untouched, when no row is.
    bool FindTukuLibrary(const QString& name, QString& fileName) const;
    bool IsTukuFileNameUsed(const QString& fileName) const;
    // The full path of row n's block file (found without regard to case when
    // the exact name is not there); "-1" when n is out of range or the row's
    // file name is no block-file name.
    QString GetLibraryFileName(int n) const;

    // Appends a library: `name` made unique by appending digits (图库3 taken:
    // 图库31, then 图库312, ...), a block-file name "Tuku" + k + ".ztk" with k
    // from the row count upward, taken by no row and by no file of the
    // folder. `name` receives the final name. No block file is created.
    bool NewTukuLibrary(QString& name) const;
    // True when renamed or when both names are the same; false after
    // "该图库名称已经存在！" or when no row is called `oldName`.
    bool RenameTukuLibrary(const QString& oldName, const QString& newName) const;
    // Asks "真的要删除《name》图库吗？"; on Yes removes the row and its block
    // file (unless another row still names that file). True when removed.
    bool DeleteTukuLibrary(const QString& name) const;
    // Writes the library's blocks into row n's block file; false when n is
    // out of range or the file could not be written.
    bool SaveLibrary(const TSymbolLibrary& library, int n) const;
    // Appends a copy of the block, named `blockName` (the caller's block
    // takes the name too), to the block file. A block file that exists but
    // cannot be read is left alone (false), so that its blocks are not lost.
    bool AddSymbolToLibrary(const QString& blockFile, const QString& blockName, CZuhe& block) const;
    // Writes the blocks of the library called `name` to `target` in the
    // block-file form (a count of 0 when the library has no block file yet).
    bool BackupTukuLibrary(const QString& name, const QString& target) const;
    // Adds a library named after the source file (its last extension
    // removed), holding the source's blocks.
    bool ImportTukuLibrary(const QString& source) const;

private:
    // `name` with digits appended until no row has it.
    QString UniqueName(const TTukuListItems& rows, QString name) const;
    // The first free block-file name from the row count upward.
    QString FreeFileName(const TTukuListItems& rows) const;
    // Appends a row under a unique name and a free file name and writes the
    // list; the row's file name, or empty when the list could not be written.
    QString AppendRow(QString& name) const;

    QString listPath;
};
