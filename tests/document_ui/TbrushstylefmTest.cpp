// The fill-style picker: a press on a swatch returns its style; closing in
// any other way returns solid.
#include "document/forms/Tbrushstylefm.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(Tbrushstylefm, EachSwatchReturnsItsStyle)
{
    // Indexed by swatch - 1. The styles do not follow the order of the swatches: swatch 3 returns
    // 5 and swatch 5 returns 2.
    const std::int32_t expected[] = {0, 1, 5, 4, 2, 3, 7, 6};
    for (int swatch = 1; swatch <= 8; ++swatch) {
        Tbrushstylefm form;
        // No style has the value -1, so a swatch that writes nothing is noticed.
        std::int32_t target = -1;
        form.resultTarget = &target;
        form.show();
        auto* shape = form.findChild<QWidget*>(QStringLiteral("shpbrushstyle%1").arg(swatch));
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->size(), QSize(33, 25));
        // Odd swatches get the left button and even ones the right, so both count as a choice. The
        // press alone must write the style and close the form; no release follows.
        QTest::mousePress(shape, swatch % 2 ? Qt::LeftButton : Qt::RightButton);
        EXPECT_EQ(target, expected[swatch - 1]) << swatch;
        EXPECT_FALSE(form.isVisible());
    }
}

TEST(Tbrushstylefm, ClosingWithoutAChoiceGivesSolid)
{
    Tbrushstylefm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("填充样式"));
    // 9 lies outside the styles 0 to 7, so a 0 afterwards can only come from the form.
    std::int32_t target = 9;
    form.resultTarget = &target;
    form.show();
    form.close();
    EXPECT_EQ(target, 0);

    // Esc closes it as well.
    Tbrushstylefm again;
    target = 9;
    again.resultTarget = &target;
    again.show();
    QTest::keyClick(&again, Qt::Key_Escape);
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(target, 0);
}

TEST(Tbrushstylefm, WithoutATargetNothingIsWritten)
{
    Tbrushstylefm form;
    form.show();
    QTest::mousePress(form.findChild<QWidget*>(QStringLiteral("shpbrushstyle3")), Qt::LeftButton);
    // The choice is kept in the form as well, so a caller without a target can still read it.
    // Swatch 3 means style 5, as in the table above.
    EXPECT_EQ(form.chosenStyle, 5);
    EXPECT_FALSE(form.isVisible());
}

TEST(Tbrushstylefm, SwatchesShowTheirFills)
{
    Tbrushstylefm form;
    form.show();
    const QImage solid = form.shpbrushstyle[0]->grab().toImage();
    const QImage clear = form.shpbrushstyle[1]->grab().toImage();
    const QImage horizontal = form.shpbrushstyle[4]->grab().toImage();
    // (16, 12) is the middle of a 33 x 25 swatch.
    EXPECT_EQ(QColor(solid.pixel(16, 12)), QColor(Qt::black));
    EXPECT_NE(QColor(clear.pixel(16, 12)), QColor(Qt::black));
    // A horizontal hatch: whole rows of black and whole rows of white.
    int blackRows = 0, whiteRows = 0;
    // Samples the 17 x 17 pixels around the middle, x 8 to 24 and y 4 to 20, which leaves out the
    // outline. A row of mixed colours counts for neither side, so a vertical or diagonal hatch
    // would yield no full rows of black.
    for (int y = 4; y < 21; ++y) {
        bool allBlack = true, allWhite = true;
        for (int x = 8; x < 25; ++x) {
            const QColor c(horizontal.pixel(x, y));
            allBlack = allBlack && c == Qt::black;
            allWhite = allWhite && c == Qt::white;
        }
        blackRows += allBlack;
        whiteRows += allWhite;
    }
    EXPECT_GT(blackRows, 0);
    // Hatch lines are thinner than the gaps between them. A solid fill would have no white rows at
    // all.
    EXPECT_GT(whiteRows, blackRows);
}

} // namespace
