// Writes the seed corpora of the fuzz targets that are records rather than
// files the program ships (fonts, print settings, tables, legends, pictures,
// metafiles, component streams, version files) and the inputs of the known
// findings, rebuilt from their descriptions, into the repository given as
// the first argument:
//   fuzz/corpus/<target>/<name>     seeds
//   tests/data/fuzz/<target>/<name> findings, replayed by the tests
// The tables and legends come from the sample drawings as the program reads
// them.
#include "support/HandMadeEmf.h"
#include "support/PictureFiles.h"

#include "document/DocumentEntityClasses.h"
#include "document/TPrintSettings.h"
#include "document/TVklGra.h"
#include "document/TVklGrid.h"
#include "entities/annotation/BlockFile.h"
#include "entities/annotation/CArrowLine.h"
#include "entities/annotation/CTuli.h"
#include "entities/annotation/CZuhe.h"
#include "entities/construction/CMenjia.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CMText.h"
#include "foundation/base/Prompt.h"
#include "foundation/draw/DrawingLayer.h"
#include "foundation/io/FileStream.h"
#include "foundation/metafile/EmfRecordWriter.h"
#include "foundation/text/FontSubstitutions.h"
#include "foundation/text/TFontRec.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtEndian>

#include <uemf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace {

using vkl::test::HandMadeEmf;

// Each input is built in memory as a byte array and saved under `root`, which `main` sets before
// `WriteSeeds` and `WriteFindings` run. Records of the program's own types pass through `Written`,
// which runs their normal writer on a temporary file and returns the bytes; the metafiles and the
// component stream are put together by hand. `Seed` and `Finding` differ only in the folder they
// hand to `Save`. A file that cannot be opened or fully written ends the process with exit code 1,
// so files saved earlier in that run stay behind.
QString root;

// Creates the missing folders and replaces a file of the same name, so a repeated run updates the
// files in place. The result of the folder creation needs no test of its own, since the open that
// follows fails without the folder.
void Save(const QString& folder, const QString& target, const QString& name, const QByteArray& bytes)
{
    const QString dir = root + "/" + folder + "/" + target;
    QDir().mkpath(dir);
    QFile file(dir + "/" + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

void Seed(const QString& target, const QString& name, const QByteArray& bytes)
{
    Save(QStringLiteral("fuzz/corpus"), target, name, bytes);
}

void Finding(const QString& target, const QString& name, const QByteArray& bytes)
{
    Save(QStringLiteral("tests/data/fuzz"), target, name, bytes);
}

// The record writers take a file stream, so their bytes make a detour over one temporary file that
// all calls share. `write` must therefore not call `Written` itself.
QByteArray Written(const std::function<void(vkl::FileStream*)>& write)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("record.bin"));
    {
        // The stream lives in its own scope so that it is destroyed, and the file complete, before
        // the same path is opened for reading.
        const vkl::FileStreamPtr stream(FileIOTable.OpenFileStream(path));
        write(stream.get());
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Four bytes, lowest first, on any host: -3 becomes FD FF FF FF.
QByteArray Le32(std::int32_t v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// Puts one length byte before the text: "TEdit" becomes 05 followed by its five letters. The
// length must stay below 256 to fit that byte.
QByteArray Short(const QByteArray& s)
{
    return QByteArray(1, static_cast<char>(s.size())) + s;
}

// The quartered picture as a placeable WMF: 100 × 100 logical units, blue
// with a red top-left quarter.
QByteArray QuarteredWmf()
{
    QByteArray b;
    // Takes an int so that negative values can be passed as they are: -20 is written as EC FF.
    auto u16 = [&](int v) {
        b.append(static_cast<char>(v & 0xFF));
        b.append(static_cast<char>((v >> 8) & 0xFF));
    };
    auto u32 = [&](uint32_t v) {
        u16(static_cast<int>(v & 0xFFFF));
        u16(static_cast<int>(v >> 16));
    };
    // The placeable header, with a bounding box from (0, 0) to (100, 100) at 1440 units to the
    // inch.
    u32(0x9AC6CDD7);
    u16(0);
    u16(0), u16(0), u16(100), u16(100);
    u16(1440);
    u32(0);
    u16(0);
    // The 4 is the number of object slots: the pen, two brushes and the font created below.
    // Creation fills them in order from 0, and the select records refer to those numbers, so
    // moving a creation changes what is selected.
    u16(1), u16(9), u16(0x300), u32(0), u16(4), u32(0), u16(0);
    // Record sizes count 16-bit words and include the size field itself: 2 for the size, 1 for the
    // function, 1 for the style, 2 for the colour and 1 for the hatch make 7.
    auto brush = [&](uint32_t colour) { u32(7), u16(0x02FC), u16(0), u32(colour), u16(0); };
    // Pen style 5 is the null pen, so the two rectangles get no outline and their colours meet
    // directly.
    u32(8), u16(0x02FA), u16(5), u16(0), u16(0), u32(0);
    u32(4), u16(0x012D), u16(0);
    brush(0xFF0000);
    u32(4), u16(0x012D), u16(1);
    // Parameters are stored last to first, so the rectangle reads bottom, right, top, left.
    u32(7), u16(0x041B), u16(100), u16(100), u16(0), u16(0);
    brush(0x0000FF);
    u32(4), u16(0x012D), u16(2);
    u32(7), u16(0x041B), u16(50), u16(50), u16(0), u16(0);
    // A line of text: a font of 20 units and "图A" at (10, 80).
    const QByteArray face("SimSun");
    // Nine words of fixed fields, then the face name with at least one terminating zero, filled up
    // to whole words. "SimSun" has 6 bytes, so (6 + 2) / 2 = 4 words hold it, `fontWords` is 13
    // and the padding below is 26 - 18 - 6 = 2 bytes.
    const int fontWords = 9 + static_cast<int>((face.size() + 2) / 2);
    u32(static_cast<uint32_t>(3 + fontWords)), u16(0x02FB);
    u16(-20), u16(0), u16(0), u16(0), u16(400), u16(0), u16(0), u16(0), u16(0);
    b += face;
    b += QByteArray(fontWords * 2 - 18 - face.size(), '\0');
    u32(4), u16(0x012D), u16(3);
    // The literal is split because a hex escape runs on over following hex digits and would
    // swallow the A. The character takes two bytes in GBK, so the text counts 3 bytes.
    const QByteArray text("\xCD\xBC"
                          "A",
                          3);
    // Three words of record head, one for the byte count, two for the text and two for the
    // position. The text's 3 bytes need one zero byte of padding to end on a word; the position
    // follows with y before x.
    u32(static_cast<uint32_t>(3 + 1 + 2 + 2)), u16(0x0521), u16(text.size());
    b += text + QByteArray(1, '\0');
    u16(80), u16(10);
    u32(3), u16(0);
    return b;
}

QByteArray QuarteredEmfWithText()
{
    HandMadeEmf emf;
    emf.SolidBrush(1, colorref_set(255, 0, 0)).Polygon({{0, 0}, {50, 0}, {50, 50}, {0, 50}});
    emf.Font(2, -14).Text(10, 70, QStringLiteral("图 Ag"));
    emf.Pen(3, 3).Polyline({{0, 99}, {99, 0}});
    return emf.Bytes();
}

// The first entity of the type in the sample drawings, written as its record.
QByteArray SampleRecord(std::int32_t type)
{
    const QDir samples(root + QStringLiteral("/resources/平面图示例"));
    // Sorting by name makes the choice of drawing repeatable from run to run.
    for (const QString& name : samples.entryList({QStringLiteral("*.vkl")}, QDir::Files, QDir::Name)) {
        TVklGra document;
        if (!document.LoadFromFile(samples.filePath(name)))
            continue;
        // Entities placed in the drawing come first. For a table, the title block stands in when
        // none is placed, so that search ends at the first drawing that loads; other types go on
        // to the next drawing.
        for (const auto& entity : document.Entities()) {
            if (entity->GetType() == type)
                return Written([&](vkl::FileStream* s) { entity->SaveToStream(s); });
        }
        if (type == vkl::TypeVklGrid)
            return Written([&](vkl::FileStream* s) { document.titleBlock.SaveToStream(s); });
    }
    // Reached when no drawing loads or none holds the type. `WriteSeeds` tests the legend for this
    // and then leaves its seed out.
    return {};
}

void WriteSeeds()
{
    // Fonts: the current record of a few fonts.
    TFontRec font;
    Seed(QStringLiteral("font_record"), QStringLiteral("default.bin"),
         Written([&](vkl::FileStream* s) { WriteFontRec(font, s); }));
    // The same font object is changed after its default state has been saved, so fields not set
    // here keep their defaults in the second seed.
    font.faceName = QStringLiteral("黑体");
    font.pointSize = 22.0f;
    font.bold = 1;
    font.angle = 0.5;
    Seed(QStringLiteral("font_record"), QStringLiteral("bold-turned.bin"),
         Written([&](vkl::FileStream* s) { WriteFontRec(font, s); }));
    // The older layout of version 2 with a component stream of an edit control.
    QByteArray edit("TPF0");
    // After the signature come the class name and the component name, then the properties, each as
    // a name, a type byte and a value.
    edit += Short("TEdit") + Short("Edit1");
    edit += Short("Font.Charset") + "\x07" + Short("GB2312_CHARSET");
    edit += Short("Font.Color") + "\x07" + Short("clRed");
    // Type 02 is a signed byte, so F0 stands for a height of -16.
    edit += Short("Font.Height") + "\x02\xF0";
    edit += Short("Font.Name") + "\x06" + Short("SimHei");
    // A set is a run of names closed by an empty one. That zero byte needs a `QByteArray`, because
    // appending a "\0" literal stops at its terminator and adds nothing.
    edit += Short("Font.Style") + "\x0B" + Short("fsBold") + Short("fsItalic") + QByteArray(1, '\0');
    // The first zero ends the property list, the second the empty list of child components.
    edit += QByteArray(2, '\0');
    // The face name here has a four-byte length: `mid(1)` drops the single length byte that
    // `Short` added and `Le32(6)` goes in front instead. The component stream is likewise preceded
    // by its size, which is taken from `edit` and so follows any change to it.
    Seed(QStringLiteral("font_record"), QStringLiteral("version2-component.bin"),
         Le32(2) + Le32(0) + Short("SimSun").mid(1).prepend(Le32(6)) + Le32(-1) +
             Le32(static_cast<std::int32_t>(edit.size())) + edit);
    Seed(QStringLiteral("component_stream"), QStringLiteral("edit.bin"), edit);

    TPrintSettings settings;
    Seed(QStringLiteral("print_settings"), QStringLiteral("default.bin"),
         Written([&](vkl::FileStream* s) { settings.SaveToStream(s); }));
    settings.Set(8, PrintOrientationPortrait, QStringLiteral("A3"));
    Seed(QStringLiteral("print_settings"), QStringLiteral("a3-portrait.bin"),
         Written([&](vkl::FileStream* s) { settings.SaveToStream(s); }));

    Seed(QStringLiteral("table_record"), QStringLiteral("sample-table.bin"), SampleRecord(vkl::TypeVklGrid));
    // The countersign block of a new document gives a table seed that does not depend on the
    // sample drawings, as the default legend below does for legends.
    TVklGra fresh;
    Seed(QStringLiteral("table_record"), QStringLiteral("countersign-block.bin"),
         Written([&](vkl::FileStream* s) { fresh.countersignBlock.SaveToStream(s); }));
    const QByteArray legend = SampleRecord(vkl::TypeTuli);
    if (!legend.isEmpty())
        Seed(QStringLiteral("legend_record"), QStringLiteral("sample-legend.bin"), legend);
    const CTuli plain(CVklPos(0, 40), CVklPos(60, 0));
    Seed(QStringLiteral("legend_record"), QStringLiteral("default-legend.bin"),
         Written([&](vkl::FileStream* s) { plain.SaveToStream(s); }));

    for (const char* format : {"PNG", "JPEG", "BMP", "GIF", "ICO"})
        Seed(QStringLiteral("picture"), QStringLiteral("quartered.%1").arg(QString::fromLatin1(format).toLower()),
             vkl::test::QuarteredFile(format));
    Seed(QStringLiteral("picture"), QStringLiteral("quartered.emf"), vkl::test::QuarteredEmf());
    Seed(QStringLiteral("picture"), QStringLiteral("quartered.wmf"), QuarteredWmf());
    Seed(QStringLiteral("emf_player"), QStringLiteral("quartered.emf"), vkl::test::QuarteredEmf());
    Seed(QStringLiteral("emf_player"), QStringLiteral("shapes-and-text.emf"), QuarteredEmfWithText());
    Seed(QStringLiteral("wmf_player"), QStringLiteral("quartered-with-text.wmf"), QuarteredWmf());

    Seed(QStringLiteral("version_file"), QStringLiteral("Vklbanben.txt"),
         QByteArray("[HTTP]\r\nhttp=https://zqtrvkl.example.com/\r\n[DownLoadFile]\r\n"
                    "downloadfile=https://zqtrvkl.example.com/download.html\r\n[DownExefile]\r\n"
                    "DownExefile=https://zqtrvkl.example.com/upsoft.zip\r\n[filever]\r\nFileVer=20261201\r\n"
                    "[ExeVer]\r\nExeVer=20261115\r\n"));
}

// A block file of one block holding the entities.
QByteArray BlockFileOf(std::vector<std::unique_ptr<CEntity>> members)
{
    // The block takes over the entities and the list takes over the block, so everything is freed
    // on return. Callers have to move their vector in, since unique pointers cannot be copied.
    vkl::BlockList blocks;
    auto block = std::make_unique<CZuhe>();
    for (auto& m : members)
        block->members.push_back(std::move(m));
    blocks.push_back(std::move(block));
    return Written([&](vkl::FileStream* s) { vkl::WriteBlockRecords(s, blocks); });
}

void WriteFindings()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();

    // Text under a viewport stretched unequally: diag(36, 0.028) at 42 px, and
    // a viewport of 65536 (and of −65440) against a window of 96.
    Finding(QStringLiteral("emf_player"), QStringLiteral("text-under-unequal-stretch.emf"),
            HandMadeEmf().Mapping(96, 3456, 3456, 96).Font(1, -42).Text(1, 1000, QStringLiteral("文字")).Bytes());
    // With a window of 96 by 96, a viewport 65536 wide stretches x by about 682.67 and leaves y at
    // 1. The -65440 of the next case gives about -681.67, which also mirrors the text.
    Finding(QStringLiteral("emf_player"), QStringLiteral("text-under-wide-viewport.emf"),
            HandMadeEmf().Mapping(96, 96, 65536, 96).Font(1, -5).Text(0, 40, QStringLiteral("Wide")).Bytes());
    Finding(QStringLiteral("emf_player"), QStringLiteral("text-under-negative-viewport.emf"),
            HandMadeEmf().Mapping(96, 96, -65440, 96).Font(1, -5).Text(0, 40, QStringLiteral("Wide")).Bytes());
    // A world transform with eM22 = NaN, then a clip rectangle excluded.
    {
        // The order of the records matters: the transform has to be in force when the clip
        // rectangle is excluded, and the polygon then paints through the resulting clip.
        HandMadeEmf emf;
        emf.Add(U_EMRMODIFYWORLDTRANSFORM_set(
            xform_set(1.0F, 0.0F, 0.0F, std::numeric_limits<float>::quiet_NaN(), 0.0F, 0.0F), U_MWT_LEFTMULTIPLY));
        emf.Add(U_EMREXCLUDECLIPRECT_set(U_RECTL{10, 10, 40, 40}));
        emf.SolidBrush(1, colorref_set(0, 0, 255)).Polygon({{0, 0}, {90, 0}, {90, 90}, {0, 90}});
        Finding(QStringLiteral("emf_player"), QStringLiteral("nan-world-transform-then-exclude-clip.emf"), emf.Bytes());
    }
    // Pens of unbounded width.
    Finding(QStringLiteral("emf_player"), QStringLiteral("extcreatepen-width-2-29.emf"),
            HandMadeEmf().ExtPen(1, 1u << 29).Polyline({{10, 10}, {90, 20}, {20, 90}, {80, 80}}).Bytes());
    Finding(QStringLiteral("emf_player"), QStringLiteral("createpen-width-2-28.emf"),
            HandMadeEmf().Pen(1, 1 << 28).Polyline({{10, 10}, {90, 20}, {20, 90}}).Bytes());
    // One polygon vertex near 1e9 under a turn.
    {
        HandMadeEmf emf;
        // A turn of 30 degrees (cosine 0.866, sine 0.5). It spreads the one huge x over both axes:
        // (1000000000, 40) lands near (866025380, 500000035), while the other vertices stay small.
        emf.Add(U_EMRSETWORLDTRANSFORM_set(xform_set(0.8660254F, 0.5F, -0.5F, 0.8660254F, 0.0F, 0.0F)));
        emf.Pen(1, 3).SolidBrush(2, colorref_set(0, 128, 0));
        emf.Polygon({{10, 10}, {1000000000, 40}, {60, 90}, {10, 80}});
        Finding(QStringLiteral("emf_player"), QStringLiteral("polygon-vertex-1e9-turned.emf"), emf.Bytes());
    }

    // A text in a block whose font angle is −8e298 (the escapement saturates
    // at the smallest int).
    {
        std::vector<std::unique_ptr<CEntity>> members;
        auto text = std::make_unique<CMText>();
        text->SetCorners(CVklPos(-20, 10), CVklPos(20, -10), CVklPos(-20, -10), CVklPos(20, 10));
        text->lines = {QStringLiteral("斜字")};
        // A finite value, so a test for NaN or infinity alone does not catch it, yet it is far
        // outside the range of an int.
        text->font.angle = -8e298;
        members.push_back(std::move(text));
        Finding(QStringLiteral("block_file"), QStringLiteral("text-angle-minus-8e298.ztk"),
                BlockFileOf(std::move(members)));
    }
    // Non-finite fields of a dimension line and of a portal scaffold.
    {
        // Both entities share one block, so a single file covers them. NaN and infinity are mixed
        // because they behave differently in range checks: every ordered comparison with NaN is
        // false, while an infinity compares as larger or smaller than any finite limit.
        std::vector<std::unique_ptr<CEntity>> members;
        auto dimension = std::make_unique<CArrowLine>(CVklPos(-20, 0), CVklPos(20, 0), CVklPos(0, 5), 0);
        dimension->obliqueAngle = nan;
        dimension->extensionOvershoot1 = nan;
        dimension->extensionOvershoot2 = std::numeric_limits<double>::infinity();
        members.push_back(std::move(dimension));
        auto scaffold = std::make_unique<CMenjia>();
        scaffold->SetCorners(CVklPos(-10, 10), CVklPos(10, -10), CVklPos(-10, -10), CVklPos(10, 10));
        scaffold->postRadius = nan;
        scaffold->spareWidth = nan;
        scaffold->barRadius = nan;
        scaffold->spareHeight = -std::numeric_limits<double>::infinity();
        members.push_back(std::move(scaffold));
        Finding(QStringLiteral("block_file"), QStringLiteral("non-finite-dimension-line-and-scaffold.ztk"),
                BlockFileOf(std::move(members)));
    }
    // A font record with a NaN angle and size.
    {
        TFontRec nanFont;
        nanFont.angle = nan;
        nanFont.pointSize = std::numeric_limits<float>::quiet_NaN();
        Finding(QStringLiteral("font_record"), QStringLiteral("nan-angle-and-size.bin"),
                Written([&](vkl::FileStream* s) { WriteFontRec(nanFont, s); }));
    }
    // A table cell whose text size reaches the font cap of 32767 pixels.
    {
        TVklGra document;
        // A copy, so the changes stay out of the document's own block. All cells get the large
        // text, which keeps the case independent of the table's layout.
        TVklGrid table = document.countersignBlock;
        for (TVklCell& cell : table.cells) {
            cell.lines = {QStringLiteral("大字")};
            // At 96 dpi 30000 points are 40000 pixels, which is above the cap.
            cell.font.pointSize = 30000.0f;
        }
        Finding(QStringLiteral("table_record"), QStringLiteral("cell-text-at-font-cap.bin"),
                Written([&](vkl::FileStream* s) { table.SaveToStream(s); }));
    }
    // An older legend record (pen width in pixels) whose width converts to
    // 23 000 points: the current record with its style marker made the
    // older one and the width field an int32 of pixels.
    {
        CTuli legend(CVklPos(0, 40), CVklPos(60, 0));
        // An unusual value that serves as a search mark: its four bytes locate the width field in
        // the written record. It must equal `marker` below and must not occur earlier in the
        // record.
        legend.penWidth = 0.77f;
        QByteArray bytes = Written([&](vkl::FileStream* s) { legend.SaveToStream(s); });
        float marker = 0.77f;
        QByteArray widthBytes(4, '\0');
        std::memcpy(widthBytes.data(), &marker, 4);
        const qsizetype width = bytes.indexOf(widthBytes);
        // Searches backwards from the width field for the nearest -3, so an equal value further on
        // in the record is not mistaken for the style marker.
        const qsizetype style = bytes.lastIndexOf(Le32(-3), width);
        // If the record layout changes so that either field is not found, the run stops here
        // instead of saving a finding that no longer shows the case.
        if (width < 0 || style < 0) {
            std::fprintf(stderr, "legend record layout not found\n");
            std::exit(1);
        }
        // Both replacements put four bytes in place of four, so the offset found for the width
        // stays valid after the first.
        bytes.replace(style, 4, Le32(-2));
        // 30667 × 72 / 96 = 23000.25 points.
        bytes.replace(width, 4, Le32(30667)); // 30667 px at 96 dpi: 23 000 pt
        Finding(QStringLiteral("legend_record"), QStringLiteral("old-pixel-pen-width-23000pt.bin"), bytes);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vkl_make_fuzz_seeds <repository>\n");
        return 2;
    }
    // Has to be set before the application object is created, which is when Qt picks its platform
    // plugin. Offscreen lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vkl::RegisterFontSubstitutions();
    vkl::StartDrawingLayer(96.0);
    // The entity classes are registered before `WriteSeeds` loads the sample drawings.
    vkl::RegisterDocumentEntityClasses();
    vkl::StderrPromptService prompts;
    vkl::SetPromptService(&prompts);
    root = QString::fromLocal8Bit(argv[1]);
    WriteSeeds();
    WriteFindings();
    // The service is a local object of `main`, so the global pointer to it is cleared before it
    // goes out of scope.
    vkl::SetPromptService(nullptr);
    vkl::StopDrawingLayer();
    return 0;
}
