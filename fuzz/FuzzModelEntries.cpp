// The fuzz entries of the drawing's own files and records: documents, block
// files, library lists, the fill-style library, ini texts, font, print
// settings, table and legend records, the component stream and the version
// file of the update check.
#include "fuzz/FuzzEntries.h"
#include "fuzz/FuzzSupport.h"

#include "app/VersionFile.h"
#include "document/TPrintSettings.h"
#include "document/TVklBitmap.h"
#include "document/TVklGra.h"
#include "document/TVklGrid.h"
#include "entities/annotation/BlockFile.h"
#include "entities/annotation/CTuli.h"
#include "entities/annotation/CZuhe.h"
#include "entities/core/CZqCusBrush.h"
#include "entities/core/EntityTypes.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/io/ComponentStream.h"
#include "foundation/io/FileStream.h"
#include "foundation/io/IniFile.h"
#include "foundation/text/PlatformFont.h"
#include "foundation/text/TFontRec.h"
#include "library/TTukuList.h"

#include <QFontMetricsF>
#include <QImage>

#include <cstdio>
#include <memory>

namespace vkl::fuzz {

namespace {

// The most blocks of one input that are drawn and checked: a block file's
// blocks are alike, and each costs a draw.
constexpr std::size_t kMaxBlocksChecked = 32;

// The entity's type code and class in a finding's message.
void TellEntity(const CEntity& entity, const char* what)
{
    std::fprintf(stderr, "fuzz: %s: type %d (%s)\n", what, entity.GetType(),
                 vkl::EntityTypeClassName(entity.GetType()) ? vkl::EntityTypeClassName(entity.GetType()) : "?");
}

// False when a stored type code differs from the code of the entity's class
// (of the entity, of a group's member or of a pattern brush's tile, at any
// depth). Such an entity's
// clone takes its class's code and cannot equal it; that fault of the class
// record is the entity list's to mend and is left out of these checks, so
// that the fuzzer goes on finding others.
bool TypeCodesAreTheClasses(const CEntity& entity)
{
    const std::unique_ptr<CEntity> clone = entity.Clone();
    if (!clone || clone->GetType() != entity.GetType())
        return false;
    if (entity.cusBrush) {
        for (const auto& tile : entity.cusBrush->tiles) {
            if (tile && !TypeCodesAreTheClasses(*tile))
                return false;
        }
    }
    if (const auto* group = dynamic_cast<const CZuhe*>(&entity)) {
        for (const auto& member : group->members) {
            if (member && !TypeCodesAreTheClasses(*member))
                return false;
        }
    }
    return true;
}

void RequireCloneEqual(const CEntity& entity)
{
    const std::unique_ptr<CEntity> clone = entity.Clone();
    if (clone && clone->IsEqual(entity) && entity.IsEqual(*clone))
        return;
    // Which member of a group it is.
    if (const auto* group = dynamic_cast<const CZuhe*>(&entity)) {
        for (const auto& member : group->members) {
            const std::unique_ptr<CEntity> copy = member->Clone();
            if (!copy || !copy->IsEqual(*member) || !member->IsEqual(*copy))
                TellEntity(*member, "the member whose clone differs");
        }
    }
    if (entity.cusBrush && clone->cusBrush && !CusBrushEqual(*entity.cusBrush, *clone->cusBrush))
        TellEntity(entity, "the entity whose pattern brush's clone differs");
    TellEntity(entity, "the entity whose clone differs");
    Require(false, "a clone equals its source");
}

// A clone equals its source, and what was read is written back as it was
// read: a record written, read and written again gives the same bytes (what
// a file holds survives the program's copy, undo and save). The first read
// may still normalise what the readers made up rather than read (a default
// font's character set becomes Chinese with every font read), so the
// second and the third write must agree.
void CheckCloneAndRecord(const CEntity& entity, const std::function<std::unique_ptr<CEntity>()>& make)
{
    if (!TypeCodesAreTheClasses(entity))
        return;
    RequireCloneEqual(entity);
    const auto rewrite = [&](const QByteArray& bytes) {
        const std::unique_ptr<CEntity> back = make();
        ReadThroughStream(bytes, [&](FileStream* s) {
            back->LoadFromStream(s);
            Require(!StreamFailed(s), "a written record reads back");
        });
        return WriteThroughStream([&](FileStream* s) { back->SaveToStream(s); });
    };
    const QByteArray second = rewrite(WriteThroughStream([&](FileStream* s) { entity.SaveToStream(s); }));
    const QByteArray third = rewrite(second);
    if (second != third)
        TellEntity(entity, "the entity written back otherwise");
    RequireSameBytes(second, third, "a record read back is written as it was");
}

void DrawEntity(CEntity& entity)
{
    TVklBitmap bitmap(kCanvasWidth, kCanvasHeight);
    entity.Draw(DrawModeOn(bitmap));
}

BlockList ReadBlocks(const QByteArray& bytes)
{
    BlockList blocks;
    ReadThroughStream(bytes, [&](FileStream* s) { ReadBlockRecords(s, blocks); });
    return blocks;
}

} // namespace

int FuzzDocumentFile(const std::uint8_t* data, std::size_t size)
{
    const QString path = WriteScratchFile(QStringLiteral("drawing.vkl"), Bytes(data, size));
    TVklGra document;
    if (!document.LoadFromFile(path))
        return 0;
    // As the document window first shows it.
    TVklBitmap bitmap(kCanvasWidth, kCanvasHeight);
    bitmap.SetMapping(1.0, 1.0, kCanvasWidth / 2.0, kCanvasHeight / 2.0, 0.0, 0.0);
    const CVklDrawMode sheet = bitmap.GetDrawMode(DrawModeOrdinary);
    document.DrawSheet(sheet);
    document.DrawFrame(sheet);
    bitmap.SetMapping(document.settings.scale, 1.0, kCanvasWidth / 2.0, kCanvasHeight / 2.0, 0.0, 0.0);
    document.DrawEntities(bitmap.GetDrawMode(DrawModeOrdinary), false);
    // And as it is saved again.
    Require(document.SaveToFile(ScratchPath(QStringLiteral("saved.vkl"))), "a document read is written again");
    return 0;
}

int FuzzBlockFile(const std::uint8_t* data, std::size_t size)
{
    const BlockList blocks = ReadBlocks(Bytes(data, size));
    for (std::size_t i = 0; i < blocks.size() && i < kMaxBlocksChecked; ++i) {
        CZuhe& block = *blocks[i];
        DrawEntity(block);
        CheckCloneAndRecord(block, [] { return std::make_unique<CZuhe>(); });
    }
    return 0;
}

int FuzzLibraryList(const std::uint8_t* data, std::size_t size)
{
    const TTukuList list(WriteScratchFile(QStringLiteral("TukuList.lst"), Bytes(data, size)));
    QString problem;
    const TTukuListItems rows = list.ReadTukuList(&problem);
    for (int n = 0; n < static_cast<int>(rows.size()) && n < static_cast<int>(kMaxBlocksChecked); ++n) {
        // The block file of a row, as the library panel opens it: never
        // outside the list's folder.
        const QString file = list.GetLibraryFileName(n);
        Require(file == QStringLiteral("-1") || file.startsWith(list.ListFolder()),
                "a library's block file lies in the list's folder");
    }
    return 0;
}

int FuzzFillLibrary(const std::uint8_t* data, std::size_t size)
{
    const BlockList blocks = ReadBlocks(Bytes(data, size));
    for (std::size_t i = 0; i < blocks.size() && i < kMaxBlocksChecked; ++i) {
        // As the fill-style library turns a block into a pattern brush, and
        // as the style list shows its sample.
        EntityPtrList members;
        for (const auto& member : blocks[i]->members)
            members.push_back(member.get());
        const CZqCusBrush brush(members);
        QImage tile(32, 32, QImage::Format_ARGB32_Premultiplied);
        tile.fill(Qt::white);
        RenderCusBrushTile(brush, DrawModeOrdinary, tile);
        // The brush's clone equals it and its record is stable, as for the
        // blocks (the same tiles with stored type codes left out).
        bool typed = true;
        for (const CEntity* member : members)
            typed = typed && TypeCodesAreTheClasses(*member);
        if (!typed)
            continue;
        const std::unique_ptr<CZqCusBrush> clone = CloneCusBrush(brush);
        Require(clone && CusBrushEqual(*clone, brush), "a pattern brush's clone equals it");
        const auto rewrite = [](const QByteArray& bytes) {
            CZqCusBrush back;
            ReadThroughStream(bytes, [&](FileStream* s) { LoadCusBrush(back, s); });
            return WriteThroughStream([&](FileStream* s) { SaveCusBrush(back, s); });
        };
        const QByteArray second = rewrite(WriteThroughStream([&](FileStream* s) { SaveCusBrush(brush, s); }));
        RequireSameBytes(second, rewrite(second), "a pattern brush reads back as written");
    }
    return 0;
}

int FuzzIniFile(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = Bytes(data, size);
    const IniFile memory = IniFile::FromBytes(bytes);
    for (const QString& section : memory.Sections()) {
        for (const QString& key : memory.Keys(section))
            memory.ReadString(section, key);
    }
    // As a setting is changed in a file that was there: the value written,
    // Chinese text included, reads back whatever the file held before.
    IniFile file(WriteScratchFile(QStringLiteral("settings.ini"), bytes));
    const QString value = QStringLiteral("图库 1");
    file.WriteString(QStringLiteral("Fuzz"), QStringLiteral("Key"), value);
    if (file.Save()) {
        const IniFile again(file.Path());
        Require(again.ReadString(QStringLiteral("Fuzz"), QStringLiteral("Key")) == value,
                "a value written into an ini file reads back");
    }
    return 0;
}

int FuzzFontRecord(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = Bytes(data, size);
    // The current record, as texts and tables hold it.
    TFontRec font;
    ReadThroughStream(bytes, [&](FileStream* s) { ReadFontRec(font, s); });
    const QByteArray first = WriteThroughStream([&](FileStream* s) { WriteFontRec(font, s); });
    TFontRec back;
    ReadThroughStream(first, [&](FileStream* s) { ReadFontRec(back, s); });
    Require(back == font, "a font record reads back as written");
    PlatformFont shown;
    FontRecToTFont(font, shown);
    TextWidthOnScreen(QStringLiteral("文字Ag"), shown);
    // The older layout, as older texts and legends hold it.
    PlatformFont old;
    ReadThroughStream(bytes, [&](FileStream* s) { ReadOldFontRecord(s, old); });
    TextWidthOnScreen(QStringLiteral("文字Ag"), old);
    return 0;
}

int FuzzPrintSettings(const std::uint8_t* data, std::size_t size)
{
    TPrintSettings settings;
    ReadThroughStream(Bytes(data, size), [&](FileStream* s) { settings.LoadFromStream(s); });
    const QByteArray first = WriteThroughStream([&](FileStream* s) { settings.SaveToStream(s); });
    TPrintSettings back;
    ReadThroughStream(first, [&](FileStream* s) { back.LoadFromStream(s); });
    Require(back == settings, "print settings read back as written");
    return 0;
}

int FuzzTableRecord(const std::uint8_t* data, std::size_t size)
{
    TVklGrid table;
    ReadThroughStream(Bytes(data, size), [&](FileStream* s) { table.LoadFromStream(s); });
    DrawEntity(table);
    CheckCloneAndRecord(table, [] { return std::make_unique<TVklGrid>(); });
    return 0;
}

int FuzzLegendRecord(const std::uint8_t* data, std::size_t size)
{
    CTuli legend;
    ReadThroughStream(Bytes(data, size), [&](FileStream* s) { legend.LoadFromStream(s); });
    DrawEntity(legend);
    CheckCloneAndRecord(legend, [] { return std::make_unique<CTuli>(); });
    return 0;
}

int FuzzComponentStream(const std::uint8_t* data, std::size_t size)
{
    PlatformFont font;
    if (ReadEditFontFromComponentStream(Bytes(data, size), font))
        QFontMetricsF(font.ToQFont()).horizontalAdvance(QStringLiteral("文字Ag"));
    return 0;
}

int FuzzVersionFile(const std::uint8_t* data, std::size_t size)
{
    ReadVersionFileText(Bytes(data, size));
    return 0;
}

} // namespace vkl::fuzz
