// The segment popup: the buttons each kind shows, the result and segment
// kind of every button, dismissal, and where it opens near the screen edges.
#include "commands/dialogs/TfmTransformCmd.h"

#include "support/ToolWindowDriver.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Texts of the popup's visible buttons from the top.
const auto VisibleTexts = vkl::test::ToolWindowDriver::PopupTexts;

// Kind 10 leaves out the separator and the segment buttons. It is the same number btnBreakline
// reports as its segment kind further down.
TEST(TfmTransformCmd, PolylineKindShowsTheFourCommandsOnly)
{
    TfmTransformCmd popup(nullptr, 10);
    EXPECT_TRUE(popup.windowFlags().testFlag(Qt::Popup));
    EXPECT_EQ(VisibleTexts(popup), (std::vector<QString>{QStringLiteral("完成"), QStringLiteral("继续"),
                                                         QStringLiteral("撤销"), QStringLiteral("取消")}));
    // Four buttons of 25 pixels make the height of 100; the popup shrinks to the buttons it shows.
    EXPECT_EQ(popup.size(), QSize(120, 100));
    // -1 means that no segment kind has been chosen.
    EXPECT_EQ(popup.FSegmentKind, -1);
}

TEST(TfmTransformCmd, OtherKindsShowTheSegmentButtonsBelowASeparator)
{
    TfmTransformCmd popup(nullptr, 23);
    EXPECT_EQ(VisibleTexts(popup),
              (std::vector<QString>{QStringLiteral("完成"), QStringLiteral("继续"), QStringLiteral("撤销"),
                                    QStringLiteral("取消"), QStringLiteral("----------------------------"),
                                    QStringLiteral("折线"), QStringLiteral("圆弧"), QStringLiteral("贝塞尔曲线")}));
    // Seven buttons of 25 pixels and a separator of 7: 175 + 7 = 182.
    EXPECT_EQ(popup.size(), QSize(120, 182));
    // Each top edge is the sum of the heights above it. The separator starts at 4 * 25 = 100 and
    // is 7 high, so the segment buttons follow at 107, 132 and 157.
    const struct {
        const char* name;
        QRect geometry;
    } places[] = {{"btn2", {0, 0, 120, 25}},     {"btn1", {0, 25, 120, 25}},
                  {"btn3", {0, 50, 120, 25}},    {"btnCancel", {0, 75, 120, 25}},
                  {"btnInv", {0, 100, 120, 7}},  {"btnBreakline", {0, 107, 120, 25}},
                  {"btnArc", {0, 132, 120, 25}}, {"btnBezierline", {0, 157, 120, 25}}};
    for (const auto& p : places)
        EXPECT_EQ(popup.findChild<QToolButton*>(QString::fromLatin1(p.name))->geometry(), p.geometry) << p.name;
    EXPECT_EQ(popup.FSegmentKind, -1);
}

TEST(TfmTransformCmd, EachButtonGivesItsResult)
{
    // The four commands have results of their own and leave the segment kind at -1. The three
    // segment buttons share result 6, so a caller must read FSegmentKind to tell them apart.
    const struct {
        const char* name;
        int result;
        int segmentKind;
    } cases[] = {{"btn2", 1, -1},         {"btn1", 11, -1}, {"btn3", 4, -1},         {"btnCancel", 2, -1},
                 {"btnBreakline", 6, 10}, {"btnArc", 6, 5}, {"btnBezierline", 6, 15}};
    for (const auto& c : cases) {
        // A new popup for each case, so that no result or segment kind carries over from the one
        // before.
        TfmTransformCmd popup(nullptr, 23);
        auto* button = popup.findChild<QToolButton*>(QString::fromLatin1(c.name));
        // exec() blocks in its own event loop, so the click has to be queued beforehand; the zero
        // timer fires once that loop runs. Passing the button as context drops the click if the
        // button is gone by then.
        QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
        EXPECT_EQ(popup.exec(), c.result) << c.name;
        EXPECT_EQ(popup.FSegmentKind, c.segmentKind) << c.name;
        EXPECT_FALSE(popup.isVisible());
    }
}

// The separator is a tool button too, but a click on it must neither close the popup nor choose a
// kind. Escape closes it and is reported as ResultContinue, so leaving the popup does not end the
// command.
TEST(TfmTransformCmd, SeparatorDoesNothingAndDismissalGoesOn)
{
    TfmTransformCmd popup(nullptr, 23);
    popup.show();
    QTest::mouseClick(popup.btnInv, Qt::LeftButton);
    EXPECT_TRUE(popup.isVisible());
    QTest::keyClick(&popup, Qt::Key_Escape);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(popup.result(), TfmTransformCmd::ResultContinue);
    EXPECT_EQ(popup.FSegmentKind, -1);
}

// PlacedTopLeft works from its arguments alone, which lets the edges be tested on made-up screens;
// PlaceAt then applies it to a real popup.
TEST(TfmTransformCmd, OpensAtThePointerUnlessAScreenEdgeIsNear)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize size(120, 182);
    // The rows come in pairs around each limit. At y = 873 the sum 873 + 182 + 25 is just 1080 and
    // the popup stays below the pointer; at 874 it opens at 874 - 182 = 692. To the right there is
    // no margin: x = 1800 still fits, 1801 moves to 1681. The last row turns both ways.
    const struct {
        QPoint pointer;
        QPoint topLeft;
    } cases[] = {
        {{500, 400}, {500, 400}},
        // Bottom: within 25 pixels of the screen's lower edge it opens above.
        {{500, 1080 - 25 - 182}, {500, 1080 - 25 - 182}},
        {{500, 1080 - 25 - 181}, {500, 1080 - 25 - 181 - 182}},
        // Right: past the edge it opens to the left.
        {{1920 - 120, 400}, {1920 - 120, 400}},
        {{1920 - 119, 400}, {1920 - 119 - 120, 400}},
        {{1900, 1070}, {1900 - 120, 1070 - 182}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TfmTransformCmd::PlacedTopLeft(c.pointer, size, screen), c.topLeft)
            << c.pointer.x() << "," << c.pointer.y();
    // A second screen to the right of the first: its own edges count.
    EXPECT_EQ(TfmTransformCmd::PlacedTopLeft({3800, 400}, size, QRect(1920, 0, 1920, 1080)), QPoint(3680, 400));

    // On the screen the pointer is on.
    TfmTransformCmd popup(nullptr, 10);
    // The real screen's size depends on the platform the test runs on, so the points are taken
    // relative to its corners.
    const QRect shown = QGuiApplication::primaryScreen()->geometry();
    popup.PlaceAt(shown.topLeft() + QPoint(10, 10));
    EXPECT_EQ(popup.pos(), shown.topLeft() + QPoint(10, 10));
    popup.PlaceAt(shown.bottomRight() - QPoint(5, 5));
    // Five pixels from the corner both directions turn, so the popup moves back by its full size,
    // 120 by 100 for kind 10.
    EXPECT_EQ(popup.pos(), shown.bottomRight() - QPoint(5, 5) - QPoint(120, 100));
}

} // namespace
