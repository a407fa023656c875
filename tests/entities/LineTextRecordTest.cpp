// The record shared by the elevation mark and the axis line (marker 0, the
// line, one size, one slanted text): a record with any other marker is not
// read further, fails the stream and leaves the defaults, so that a list
// stops there instead of reading the rest as further entries.
#include "support/RecordBytes.h"

#include "entities/annotation/CBiaoGaoLine.h"
#include "entities/annotation/CZhouXian.h"
#include "entities/core/EntityListIO.h"
#include "entities/core/EntityTypes.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using vkl::test::RecordBytes;

class LineTextRecord : public vkl::test::RecordReadTest {};

TEST_F(LineTextRecord, AnyOtherMarkerFailsTheStreamAndKeepsTheDefaults)
{
    const std::function<std::unique_ptr<CEntity>()> makers[] = {
        [] { return std::make_unique<CBiaoGaoLine>(CVklPos(0, 0), CVklPos(3, 0)); },
        [] { return std::make_unique<CZhouXian>(CVklPos(0, 0), CVklPos(3, 0)); },
    };
    for (const auto& make : makers) {
        const std::unique_ptr<CEntity> written = make();
        // Fonts read back carry the Chinese charset.
        TFontRec font = written->GetFont();
        font.charset = 134;
        written->SetFont(font);
        const std::int32_t code = written->GetType();
        const QByteArray rest = Written([&](vkl::FileStream* s) { written->SaveToStream(s); }).mid(4);
        for (const std::int32_t marker : {-2, -1, 1, 5}) {
            const std::unique_ptr<CEntity> read = CreateEntityByType(code);
            EXPECT_TRUE(
                ReadFails(RecordBytes().Int(marker).Raw(rest), [&](vkl::FileStream* s) { read->LoadFromStream(s); }))
                << code << " " << marker;
            EXPECT_TRUE(read->IsEqual(*CreateEntityByType(code))) << code << " " << marker;
        }
        vkl::EntityList list;
        bool ok = true;
        EXPECT_TRUE(ReadFails(RecordBytes().Int(2).Int(code).Int(1).Raw(rest).Int(2), [&](vkl::FileStream* s) {
            ok = vkl::ReadEntityList(s, list);
        })) << code;
        EXPECT_FALSE(ok) << code;
        // The same record with its own marker reads whole.
        const std::unique_ptr<CEntity> back = CreateEntityByType(code);
        EXPECT_TRUE(ReadAll(RecordBytes().Int(0).Raw(rest), [&](vkl::FileStream* s) { back->LoadFromStream(s); }));
        EXPECT_TRUE(back->IsEqual(*written)) << code;
    }
}

} // namespace
