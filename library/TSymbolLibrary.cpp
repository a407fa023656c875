// The block file and the picking of TSymbolLibrary; the drawing is in
// TSymbolLibraryThumbnails.cpp.
#include "library/TSymbolLibrary.h"

#include "entities/annotation/CZuhe.h"
#include "foundation/io/FileStream.h"

#include <QFileInfo>

TSymbolLibrary::TSymbolLibrary() = default;

TSymbolLibrary::~TSymbolLibrary() = default;

TukuFileLoad TSymbolLibrary::LoadTukuFile(const QString& path, QString* errorText)
{
    if (!QFileInfo(path).isFile())
        return TukuFileLoad::Missing;
    // A file that cannot be opened gives nothing at all: the blocks stay.
    // The probe opens it as the reader does, through the file-stream table.
    QString openError;
    if (!vkl::FileStreamPtr(vkl::OpenFileStreamReporting(path, FileModeRead, openError))) {
        if (errorText)
            *errorText = openError;
        return TukuFileLoad::Unreadable;
    }
    vkl::BlockList read;
    QString reason;
    const bool complete = vkl::LoadBlockFile(path, read, &reason);
    blocks = std::move(read);
    chosen = -1;
    ForgetThumbnails();
    if (complete)
        return TukuFileLoad::Loaded;
    if (errorText)
        *errorText = reason;
    return TukuFileLoad::Damaged;
}

bool TSymbolLibrary::SaveTukuFile(const QString& path, QString* errorText) const
{
    return vkl::SaveBlockFile(path, blocks, errorText);
}

void TSymbolLibrary::Clear()
{
    blocks.clear();
    chosen = -1;
    ForgetThumbnails();
}

void TSymbolLibrary::RemoveBlock(int index)
{
    if (index >= 0 && index < static_cast<int>(blocks.size()))
        blocks.erase(blocks.begin() + index);
    chosen = -1;
    ForgetThumbnails();
}

std::int32_t TSymbolLibrary::PickAt(double width, double x, double y)
{
    chosen = layout.CellAt(width, static_cast<int>(blocks.size()), x, y);
    return chosen;
}

CZuhe* TSymbolLibrary::GetSelectedBlock() const
{
    if (chosen < 0 || chosen >= static_cast<std::int32_t>(blocks.size()))
        return nullptr;
    return blocks[static_cast<std::size_t>(chosen)].get();
}
