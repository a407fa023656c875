#include "support/EntityContract.h"

#include "support/TestCanvas.h"

#include "entities/core/CEntity.h"
#include "entities/core/CZqCusBrush.h"
#include "entities/core/EntityTypes.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/StyleCodes.h"
#include "foundation/draw/ZCanvas.h"
#include "foundation/io/FileStream.h"
#include "foundation/text/TFontRec.h"

#include <QImage>

#include <cxxabi.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <typeinfo>
#include <utility>

namespace vkl::test {

namespace {

// The name of the entity's own class ("CLine").
std::string ClassOf(const CEntity& entity)
{
    const char* mangled = typeid(entity).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

// A drawing context over a small image at 96 dpi, world millimetres at scale
// 1: what MoveOrStretch is given.
struct Context {
    QImage image = MakeImage(100, 100);
    ZCanvas canvas{&image};
    CVklDrawMode dm;
    Context() { dm.Set(&canvas, 0, 1.0, 1.0, 50.0, 50.0, 0.0, 0.0); }
    ~Context() { canvas.Detach(); }
};

// A pattern brush with one tile: a line of the factory's.
std::unique_ptr<CZqCusBrush> OneTileBrush()
{
    const std::unique_ptr<CEntity> tile = CreateEntityByType(TypeLine);
    tile->MoveOrStretch(Context().dm, CVklPos(0, 0), CVklPos(1, 2), MoveWhole);
    return std::make_unique<CZqCusBrush>(EntityPtrList{tile.get()});
}

// The bytes an entity read from `written` must write. Every read of a font
// sets its character set: a class that takes no font from outside (the
// legend) still has its first set when written, and its reread record may
// differ in that one byte, become the Chinese set, and in no other.
QByteArray ExpectedAfterRead(const QByteArray& written, const QByteArray& reread, std::uint8_t firstCharset)
{
    if (firstCharset == ChineseCharset || written.size() != reread.size())
        return written;
    qsizetype changed = -1;
    for (qsizetype i = 0; i < written.size(); ++i) {
        if (written[i] == reread[i])
            continue;
        if (changed >= 0 || static_cast<std::uint8_t>(written[i]) != firstCharset ||
            static_cast<std::uint8_t>(reread[i]) != ChineseCharset)
            return written;
        changed = i;
    }
    QByteArray expected = written;
    if (changed >= 0)
        expected[changed] = static_cast<char>(ChineseCharset);
    return expected;
}

// The bytes in hex, 16 to a line with their offset, so that a failed
// comparison shows where two records part.
std::string HexLines(const QByteArray& bytes)
{
    std::string text;
    for (qsizetype at = 0; at < bytes.size(); at += 16) {
        text += QStringLiteral("%1: ").arg(at, 4, 10, QLatin1Char('0')).toStdString();
        text += bytes.mid(at, 16).toHex(' ').toStdString() + "\n";
    }
    return text;
}

// The entity styled, given a pattern brush, scaled, turned and moved.
std::unique_ptr<CEntity> Worked(std::unique_ptr<CEntity> entity)
{
    entity->SetPenColor(0x123456);
    entity->SetPenStyle(PenStyleDash);
    entity->SetPenWidth(1.25f);
    entity->SetFillStyle(FillStyleSolid);
    entity->SetFillColor(0x00FF00);
    entity->displayName = QStringLiteral("样式");
    entity->SetLayer(3);
    const std::unique_ptr<CZqCusBrush> brush = OneTileBrush();
    entity->SetCusBrush(brush.get());
    entity->Scale(CVklPos(1, 1), 2.0, 3.0);
    entity->Rotate(CVklPos(2, -1), 0.5);
    entity->MoveOrStretch(Context().dm, CVklPos(0, 0), CVklPos(3, 4), MoveWhole);
    return entity;
}

struct Sample {
    std::int32_t code;
    std::string name;
    EntityMaker make;
};

std::vector<Sample>& Samples()
{
    static std::vector<Sample> samples;
    return samples;
}

} // namespace

std::vector<std::int32_t> CodesTheFactoryMakes()
{
    std::vector<std::int32_t> codes;
    for (std::int32_t code = FirstEntityType; code <= LastEntityType; ++code) {
        if (CreateEntityByType(code))
            codes.push_back(code);
    }
    return codes;
}

std::string ContractCaseName(const ::testing::TestParamInfo<std::int32_t>& info)
{
    const std::unique_ptr<CEntity> entity = CreateEntityByType(info.param);
    std::string name = entity ? ClassOf(*entity) : "Nothing";
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name + "_" + std::to_string(info.param);
}

bool AddContractSample(std::int32_t code, const std::string& name, EntityMaker make)
{
    Samples().push_back({code, name, std::move(make)});
    return true;
}

std::vector<EntityContract::State> EntityContract::States() const
{
    const std::int32_t code = GetParam();
    std::vector<State> states = {
        {"default", [code] { return CreateEntityByType(code); }},
        {"default, worked", [code] { return Worked(CreateEntityByType(code)); }},
    };
    const std::unique_ptr<CEntity> made = CreateEntityByType(code);
    for (const Sample& sample : Samples()) {
        if (sample.code != code)
            continue;
        const std::unique_ptr<CEntity> entity = sample.make();
        if (!entity || typeid(*entity) != typeid(*made)) {
            ADD_FAILURE() << "the sample \"" << sample.name << "\" of code " << code << " is not a " << ClassOf(*made);
            continue;
        }
        const EntityMaker make = sample.make;
        states.push_back({"sample \"" + sample.name + "\"", make});
        states.push_back({"sample \"" + sample.name + "\", worked", [make] { return Worked(make()); }});
    }
    return states;
}

std::string EntityContract::Who(const State& state) const
{
    const std::unique_ptr<CEntity> entity = CreateEntityByType(GetParam());
    return (entity ? ClassOf(*entity) : std::string("no class")) + " (code " + std::to_string(GetParam()) + "), " +
           state.name;
}

QByteArray EntityContract::Record(const CEntity& entity)
{
    // Written in place into an empty file: a stream opened for writing alone
    // goes through a temporary file that is synced to the disk when it
    // replaces the target, which the many records of these tests need not.
    const QString path = TempPath(QStringLiteral("record.bin"));
    if (!WriteFileBytes(path, {}))
        return {};
    FileStream* stream = FileIOTable.OpenFileStreamMode(path, FileModeReadWrite);
    if (!stream)
        return {};
    entity.SaveToStream(stream);
    FileIOTable.CloseFileStream(stream);
    return ReadFileBytes(path);
}

bool EntityContract::ReadBack(const QByteArray& bytes, std::unique_ptr<CEntity>& read)
{
    read = CreateEntityByType(GetParam());
    return ReadAll(bytes, [&](FileStream* s) { read->LoadFromStream(s); });
}

bool EntityContract::ReadFailsOn(const QByteArray& bytes, std::unique_ptr<CEntity>& read)
{
    read = CreateEntityByType(GetParam());
    return ReadFails(bytes, [&](FileStream* s) { read->LoadFromStream(s); });
}

// The record read back into a new entity ends where it was written, and that
// entity writes the same bytes. Every read of a font sets its character set,
// so the bytes are those of the entity whose font already has that set (a
// text's default font has another); a class whose font cannot be set from
// outside may differ in that byte alone.
TEST_P(EntityContract, RecordRoundTripsByteForByte)
{
    for (const State& state : States()) {
        SCOPED_TRACE(Who(state));
        const std::unique_ptr<CEntity> entity = state.make();
        TFontRec font = entity->GetFont();
        font.charset = ChineseCharset;
        entity->SetFont(font);
        const QByteArray bytes = Record(*entity);
        ASSERT_FALSE(bytes.isEmpty()) << Who(state) << ": the record is empty";
        std::unique_ptr<CEntity> read;
        EXPECT_TRUE(ReadBack(bytes, read)) << Who(state) << ": the reader did not stop at the record's end";
        const QByteArray reread = Record(*read);
        const QByteArray expected = read->GetFont().charset == ChineseCharset
                                        ? ExpectedAfterRead(bytes, reread, entity->GetFont().charset)
                                        : bytes;
        EXPECT_EQ(HexLines(reread), HexLines(expected)) << Who(state) << ": the entity read back writes other bytes";
    }
}

// A clone is of the source's class and code, IsEqual to it both ways, writes
// the same bytes (some classes' IsEqual compares only part of the entity) and
// keeps all of that once the source is gone.
TEST_P(EntityContract, CloneIsEqualWritesTheSameBytesAndOutlivesItsSource)
{
    for (const State& state : States()) {
        SCOPED_TRACE(Who(state));
        std::unique_ptr<CEntity> source = state.make();
        const QByteArray bytes = Record(*source);
        const std::unique_ptr<CEntity> clone = source->Clone();
        ASSERT_NE(clone, nullptr) << Who(state) << ": Clone gave nothing";
        EXPECT_EQ(typeid(*clone), typeid(*source)) << Who(state) << ": the clone is of another class";
        EXPECT_EQ(clone->GetType(), source->GetType()) << Who(state) << ": the clone has another type code";
        EXPECT_TRUE(clone->IsEqual(*source)) << Who(state) << ": the clone is not IsEqual to its source";
        EXPECT_TRUE(source->IsEqual(*clone)) << Who(state) << ": the source is not IsEqual to its clone";
        EXPECT_EQ(HexLines(Record(*clone)), HexLines(bytes)) << Who(state) << ": the clone writes other bytes";
        if (source->GetCusBrushPtr()) {
            EXPECT_NE(clone->GetCusBrushPtr(), source->GetCusBrushPtr())
                << Who(state) << ": the clone shares its source's pattern brush";
        }
        source.reset();
        EXPECT_EQ(HexLines(Record(*clone)), HexLines(bytes))
            << Who(state) << ": the clone writes other bytes once its source is destroyed";
        EXPECT_NE(clone->Clone(), nullptr) << Who(state) << ": the clone cannot be cloned once its source is destroyed";
    }
}

// Moving by nothing, turning by 0 and scaling by 1 change nothing: about the
// origin to the last bit, about another point within IsEqual's tolerance.
TEST_P(EntityContract, IdentityMoveRotateAndScaleLeaveItEqual)
{
    struct Step {
        const char* name;
        bool exact;
        void (*apply)(CEntity&);
    };
    static const Step steps[] = {
        {"a move from a point to itself", true,
         [](CEntity& e) { e.MoveOrStretch(Context().dm, CVklPos(5, 5), CVklPos(5, 5), MoveWhole); }},
        {"a turn by 0 about the origin", true, [](CEntity& e) { e.Rotate(CVklPos(0, 0), 0.0); }},
        {"a scale by 1 about the origin", true, [](CEntity& e) { e.Scale(CVklPos(0, 0), 1.0, 1.0); }},
        {"a turn by 0 about (2.5, -1.5)", false, [](CEntity& e) { e.Rotate(CVklPos(2.5, -1.5), 0.0); }},
        {"a scale by 1 about (2.5, -1.5)", false, [](CEntity& e) { e.Scale(CVklPos(2.5, -1.5), 1.0, 1.0); }},
    };
    for (const State& state : States()) {
        SCOPED_TRACE(Who(state));
        const std::unique_ptr<CEntity> source = state.make();
        const QByteArray bytes = Record(*source);
        for (const Step& step : steps) {
            const std::unique_ptr<CEntity> moved = state.make();
            step.apply(*moved);
            EXPECT_TRUE(moved->IsEqual(*source)) << Who(state) << ": " << step.name << " makes it unequal";
            if (step.exact) {
                EXPECT_EQ(HexLines(Record(*moved)), HexLines(bytes))
                    << Who(state) << ": " << step.name << " changes its record";
            }
        }
    }
}

// Mirroring twice in the same axis gives the entity back: in the x axis (an
// exact mirror) to the last bit, in a slanted axis within IsEqual's tolerance.
TEST_P(EntityContract, MirroringTwiceGivesItBack)
{
    struct Axis {
        const char* name;
        CVklPos a;
        CVklPos b;
        bool exact;
    };
    const Axis axes[] = {
        {"the x axis", CVklPos(0, 0), CVklPos(1, 0), true},
        {"the axis through (1, 2) and (4, -3)", CVklPos(1, 2), CVklPos(4, -3), false},
    };
    for (const State& state : States()) {
        SCOPED_TRACE(Who(state));
        const std::unique_ptr<CEntity> source = state.make();
        const QByteArray bytes = Record(*source);
        for (const Axis& axis : axes) {
            const std::unique_ptr<CEntity> mirrored = state.make();
            mirrored->Mirror(axis.a, axis.b);
            mirrored->Mirror(axis.a, axis.b);
            EXPECT_TRUE(mirrored->IsEqual(*source))
                << Who(state) << ": mirrored twice in " << axis.name << " it is not IsEqual to what it was";
            if (axis.exact) {
                EXPECT_EQ(HexLines(Record(*mirrored)), HexLines(bytes))
                    << Who(state) << ": mirrored twice in " << axis.name << " it writes other bytes";
            }
        }
    }
}

// A record cut short anywhere fails the read, and the entity it was read
// into can still be written and copied (the sanitizers watch every step).
TEST_P(EntityContract, EveryTruncatedRecordFailsTheRead)
{
    for (const State& state : States()) {
        SCOPED_TRACE(Who(state));
        const QByteArray bytes = Record(*state.make());
        for (qsizetype length = 0; length < bytes.size(); ++length) {
            std::unique_ptr<CEntity> read;
            EXPECT_TRUE(ReadFailsOn(bytes.left(length), read))
                << Who(state) << ": the read of the first " << length << " of the record's " << bytes.size()
                << " bytes does not fail the stream";
            Record(*read);
            read->Clone();
        }
    }
}

} // namespace vkl::test
