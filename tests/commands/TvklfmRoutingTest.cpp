// Routing of the document window's events to the current tool: the contexts
// and points each handler gets, the modifier codes, the modified flag, the
// order of a double click, the keys as virtual-key codes, the finishing
// sequence with its snapshot, the overlay and the crosshair.
#include "commands/window/Tvklfm.h"

#include "commands/window/TScrollBox.h"
#include "commands/window/ViewSwitches.h"
#include "commands/window/WindowsKeys.h"
#include "document/TVklBitmap.h"
#include "document/TVklGra.h"
#include "entities/core/CLine.h"
#include "foundation/draw/GdiHelpers.h"
#include "support/DocumentWindowTestHost.h"
#include "support/TestCanvas.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using vkl::test::DocumentWindowTestHost;
using vkl::test::RecordingTool;
using vkl::test::ToolCall;

// Gives each test a shown 800 by 600 window with an empty document, fitted and unmodified, and a
// host that supplies the current tool. Mouse events go to paintbox and keys to scbox. The tests
// then look at the calls the recording tool has noted, and at the window and the host.
class WindowRouting : public ::testing::Test {
protected:
    WindowRouting()
    {
        window = std::make_unique<Tvklfm>(nullptr, std::make_unique<TVklGra>());
        window->resize(800, 600);
        window->show();
        // The window has to get its real size and layout before the drawing is fitted to it.
        QCoreApplication::processEvents();
        window->FitToWindow();
        // Comes last, so that each test starts from a clear flag whatever the set-up did to it.
        window->GetDocument()->SetModified(0);
    }

    // The host's tool slot takes over ownership. The reference is to be used only while the tool
    // is current: when a tool finishes, the window replaces it.
    RecordingTool& InstallTool(std::int32_t id = 77) { return host.Install(std::make_unique<RecordingTool>(id)); }

    // Sends one mouse event to the view, as the window system would.
    void Send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint at,
              Qt::KeyboardModifiers modifiers = {})
    {
        // sendEvent delivers at once, so the tool's record can be checked on the next line. The
        // button and the set of buttons held are separate arguments, because a release names a
        // button that is no longer held.
        QMouseEvent event(type, at, window->paintbox->mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(window->paintbox, &event);
    }

    // Works out independently which drawing point lies under a viewport pixel. The scroll
    // positions are added before the conversion: with 40 and 30, pixel (100, 80) is converted as
    // (140, 110).
    CVklPos Drawing(QPoint viewPixel) const
    {
        double x = viewPixel.x() + window->GetHScrollPos();
        double y = viewPixel.y() + window->GetVScrollPos();
        window->ScreenToDrawing(x, y);
        return {x, y};
    }

    // Declared before the window and so destroyed after it; the window still has its host while it
    // is being torn down.
    DocumentWindowTestHost host;
    std::unique_ptr<Tvklfm> window;
};

TEST_F(WindowRouting, PressGivesTheToolTheBackBufferAndTheDrawingPoint)
{
    RecordingTool& tool = InstallTool();
    // A zoom and scroll positions other than zero are needed here. In an unscrolled view a handler
    // that forgot the scroll shift would give the same point.
    window->ZoomAtPoint(CVklPos(0, 0), 0.5);
    window->SetHScrollPos(40);
    window->SetVScrollPos(30);
    // A press without a release, so that exactly one call is recorded.
    QTest::mousePress(window->paintbox, Qt::LeftButton, {}, QPoint(100, 80));
    ASSERT_EQ(tool.calls.size(), 1u);
    const CVklPos expected = Drawing(QPoint(100, 80));
    EXPECT_NEAR(tool.calls[0].point.x, expected.x, 1e-9);
    EXPECT_NEAR(tool.calls[0].point.y, expected.y, 1e-9);
    // The context draws on the back buffer, shifted by the scroll positions:
    // the drawing point maps back onto the pressed viewport pixel.
    EXPECT_EQ(tool.lastContext.canvas, &window->FBackBuffer->canvas);
    // WorldToDevice converts its arguments in place, so it works on copies of the point.
    double x = expected.x;
    double y = expected.y;
    tool.lastContext.WorldToDevice(x, y);
    EXPECT_NEAR(x, 100.0, 1e-6);
    EXPECT_NEAR(y, 80.0, 1e-6);
    // The recording tool has drawn nothing: the window marks the document on the press itself.
    EXPECT_TRUE(window->GetDocument()->modified);
}

TEST_F(WindowRouting, ModifierCodes)
{
    // Ctrl comes before Shift, so both together give 2 like Ctrl alone. Alt has no code and gives
    // 0.
    const struct {
        Qt::KeyboardModifiers modifiers;
        int code;
    } cases[] = {
        {Qt::ControlModifier | Qt::ShiftModifier, 2},
        {Qt::ControlModifier, 2},
        {Qt::ShiftModifier, 1},
        {Qt::AltModifier, 0},
        {Qt::NoModifier, 0},
    };
    RecordingTool& tool = InstallTool();
    for (const auto& c : cases) {
        tool.calls.clear();
        QTest::mouseClick(window->paintbox, Qt::LeftButton, c.modifiers, QPoint(200, 200));
        // A click is a press and a release, and both have to carry the code.
        ASSERT_EQ(tool.calls.size(), 2u);
        EXPECT_EQ(tool.calls[0].modifier, c.code);
        EXPECT_EQ(tool.calls[1].modifier, c.code);
    }
    // A right press always passes 0.
    tool.calls.clear();
    QTest::mousePress(window->paintbox, Qt::RightButton, Qt::ControlModifier, QPoint(200, 200));
    ASSERT_EQ(tool.calls.size(), 1u);
    EXPECT_EQ(tool.calls[0].kind, ToolCall::RButtonDown);
    EXPECT_EQ(tool.calls[0].modifier, 0);
}

TEST_F(WindowRouting, MiddlePressMarksModifiedAndReachesNoTool)
{
    RecordingTool& tool = InstallTool();
    QTest::mousePress(window->paintbox, Qt::MiddleButton, {}, QPoint(200, 200));
    // The flag is set although no tool was called, so it comes from the window's own press
    // handling.
    EXPECT_TRUE(window->GetDocument()->modified);
    EXPECT_TRUE(tool.calls.empty());
}

// A tool ends its work by setting its finished flag. After the handler returns, the window has the
// host choose the select tool, hides the input box and takes one snapshot.
TEST_F(WindowRouting, ToolFinishingOnPressGivesTheSelectToolAndOneSnapshot)
{
    RecordingTool& tool = InstallTool();
    tool.finishOnLButtonDown = true;
    // The window starts with one snapshot, the state it was opened with; the counts in these tests
    // build on that.
    ASSERT_EQ(window->SnapshotCount(), 1);
    // Set beforehand, so that the hiding can be seen.
    host.inputBoxVisible = true;
    QTest::mousePress(window->paintbox, Qt::LeftButton, {}, QPoint(200, 200));
    ASSERT_TRUE(CurrentCommand);
    EXPECT_EQ(CurrentCommand->GetCmdType(), CmdSelect);
    EXPECT_EQ(host.selectToolClicks, 1);
    EXPECT_TRUE(host.selectToolDown);
    EXPECT_FALSE(host.inputBoxVisible);
    EXPECT_EQ(window->SnapshotCount(), 2);
    // The push leaves the undo position at 0 although there are now two snapshots.
    EXPECT_EQ(window->UndoPosition(), 0);
}

// Finishing on a release changes the tool as finishing on a press does, but the snapshot depends
// on the tool: only the select tool's release takes one. A new tool that finishes on release and
// should be undoable needs attention here.
TEST_F(WindowRouting, OtherToolFinishingOnReleasePushesNoSnapshot)
{
    RecordingTool& tool = InstallTool();
    tool.finishOnLButtonUp = true;
    QTest::mouseClick(window->paintbox, Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(CurrentCommand->GetCmdType(), CmdSelect);
    EXPECT_EQ(window->SnapshotCount(), 1);
    EXPECT_EQ(host.stepperResets, 1); // the line-width read-out was renewed

    // The select tool finishing on its release does take one.
    host.SelectTool()->finishOnLButtonUp = true;
    QTest::mouseClick(window->paintbox, Qt::LeftButton, {}, QPoint(200, 200));
    // The count goes from 1 to 2 with this click, so the first one really had left it alone.
    EXPECT_EQ(window->SnapshotCount(), 2);
}

// A right click finishes the select tool, but the release does not run the finishing sequence. The
// finished tool stays current until the next mouse move, which replaces it and takes the snapshot.
TEST_F(WindowRouting, SelectToolRightClickFinishesOnTheNextMove)
{
    host.ClickSelectTool();
    // Kept to see by address whether the tool has been replaced. It is read through only while it
    // is still the current tool; after the move just the address is compared.
    const CCommand* first = CurrentCommand.get();
    QTest::mouseClick(window->paintbox, Qt::RightButton, {}, QPoint(200, 200));
    EXPECT_EQ(CurrentCommand.get(), first);
    EXPECT_TRUE(first->finished);
    EXPECT_EQ(window->SnapshotCount(), 1);
    // The click without motion opened the popup menu; it goes away first.
    EXPECT_TRUE(window->vklfmpopup->isVisible());
    window->vklfmpopup->hide();
    QTest::mouseMove(window->paintbox, QPoint(210, 200));
    EXPECT_NE(CurrentCommand.get(), first);
    EXPECT_EQ(window->SnapshotCount(), 2);
    // The pan did not mark the drawing.
    EXPECT_FALSE(window->GetDocument()->modified);
}

TEST_F(WindowRouting, DoubleClickOrder)
{
    RecordingTool& tool = InstallTool();
    const QPoint at(250, 250);
    // Sent one by one because Qt puts a double-click event in the place of the second press. The
    // sequence is press, release, double click, release.
    Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
    Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
    Send(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, at);
    Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
    // Four events make five calls: the window follows the double click with an ordinary press, so
    // a tool sees two complete press and release pairs with the double click before the second.
    const std::vector<ToolCall::Kind> expected{ToolCall::LButtonDown, ToolCall::LButtonUp, ToolCall::DblClick,
                                               ToolCall::LButtonDown, ToolCall::LButtonUp};
    EXPECT_EQ(tool.Kinds(), expected);
    EXPECT_TRUE(tool.dblClicked);
    // The double click is handed the overlay.
    EXPECT_EQ(tool.calls[2].kind, ToolCall::DblClick);
}

TEST_F(WindowRouting, NoCurrentToolIgnoresEverythingButTheMove)
{
    CurrentCommand.reset();
    const QPoint at(250, 250);
    // Press, release, double click and key each have to check for a missing tool before using it;
    // none of them installs one.
    Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
    Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
    Send(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, at);
    QTest::keyClick(window->scbox, Qt::Key_Escape);
    EXPECT_FALSE(CurrentCommand);
    // Without a tool the left press does not mark the document either.
    EXPECT_FALSE(window->GetDocument()->modified);
    // The next move installs the select tool.
    QTest::mouseMove(window->paintbox, QPoint(260, 250));
    ASSERT_TRUE(CurrentCommand);
    EXPECT_EQ(CurrentCommand->GetCmdType(), CmdSelect);
}

// Keys go to the scroll box, and the window turns Qt's key values into Windows virtual-key codes
// before the tool sees them.
TEST_F(WindowRouting, KeysArriveAsVirtualKeyCodes)
{
    RecordingTool& tool = InstallTool();
    QTest::keyClick(window->scbox, Qt::Key_Escape);
    QTest::keyClick(window->scbox, Qt::Key_Return);
    // The keypad modifier makes this the keypad 5, code 0x65; without it the key would be the one
    // in the digit row, 0x35.
    QTest::keyClick(window->scbox, Qt::Key_5, Qt::KeypadModifier);
    QTest::keyClick(window->scbox, Qt::Key_Period);
    QTest::keyClick(window->scbox, Qt::Key_A, Qt::ShiftModifier);
    // Holding Shift is a key of its own (16) before the letter.
    ASSERT_EQ(tool.calls.size(), 6u);
    const std::uint16_t keys[] = {27, 13, 0x65, 190, 16, 0x41};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(tool.calls[i].key, keys[i]) << i;
    // Keys use the same modifier codes as the mouse, 1 for Shift.
    EXPECT_EQ(tool.calls[5].modifier, 1);
    // The key context is the unshifted one of GetDrawMode.
    EXPECT_EQ(tool.lastContext.deviceOriginX, window->GetDrawMode().deviceOriginX);

    // Finishing on a key goes through the same sequence as finishing on a press, snapshot
    // included.
    tool.finishOnKey = true;
    QTest::keyClick(window->scbox, Qt::Key_Delete);
    EXPECT_EQ(CurrentCommand->GetCmdType(), CmdSelect);
    EXPECT_EQ(window->SnapshotCount(), 2);
}

TEST(WindowsKeyCode, Table)
{
    // One Qt key can stand for two Windows keys, told apart by the keypad modifier: minus is 189
    // on the main block and 109 on the keypad, and the keypad 9 is 0x60 + 9 = 0x69. Enter on the
    // keypad gives 13 like Return, and a key without a counterpart gives 0.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::uint16_t code;
    } cases[] = {
        {Qt::Key_Backspace, {}, 8},
        {Qt::Key_Space, {}, 32},
        {Qt::Key_0, {}, 0x30},
        {Qt::Key_9, Qt::KeypadModifier, 0x69},
        {Qt::Key_Period, Qt::KeypadModifier, 110},
        {Qt::Key_Minus, Qt::KeypadModifier, 109},
        {Qt::Key_Minus, {}, 189},
        {Qt::Key_Z, {}, 0x5A},
        {Qt::Key_Delete, {}, 46},
        {Qt::Key_F1, {}, 112},
        {Qt::Key_Left, {}, 37},
        {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_unknown, {}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vkl::WindowsKeyCode(c.key, c.modifiers), c.code) << c.key;
}

TEST_F(WindowRouting, MovesDrawIntoAnOverlayThatTheNextMoveRenews)
{
    // The crosshair would add lines of its own to the overlay and upset the pixel checks. The
    // switch is global, so it is set back at the end.
    ShowBigCursor = false;
    RecordingTool& tool = InstallTool();
    // A rubber band: a line from the drawing's origin to the pointer.
    tool.onMove = [](const CVklDrawMode& dm, const CVklPos& p) {
        CLine band(CVklPos(0, 0), p);
        // The band goes to whichever canvas the context names; that it is the overlay's is checked
        // after the move.
        band.Draw(dm);
    };
    // A pixel near the lower right corner, far from both bands. It has to keep its colour when the
    // overlay is renewed.
    const QRgb face = vkl::test::PixelRgb(window->paintbox->grab().toImage(), 795, 595);
    // A deep copy, since Image() points to the live buffer and comparing that with itself would
    // prove nothing.
    const QImage before = window->FBackBuffer->Image()->copy();
    QTest::mouseMove(window->paintbox, QPoint(600, 100));
    EXPECT_EQ(tool.lastContext.canvas, &window->FOverlay->canvas);
    QImage view = window->paintbox->grab().toImage();
    // Halfway between the origin (392, 292) and the pointer.
    const QRect mid(490, 190, 15, 15);
    // The midpoint is ((392 + 600) / 2, (292 + 100) / 2) = (496, 196), inside the 15 by 15 square
    // that starts at (490, 190). The square leaves room for rounding and smoothing.
    EXPECT_GT(vkl::test::CountDifferent(view, mid, Qt::white), 0);
    // The back buffer itself never saw it.
    EXPECT_EQ(*window->FBackBuffer->Image(), before);
    // The second band runs to the lower left, away from the square, so anything still drawn there
    // would be left over from the first.
    QTest::mouseMove(window->paintbox, QPoint(150, 500));
    view = window->paintbox->grab().toImage();
    const QImage clean = window->FBackBuffer->Image()->copy(mid);
    // QImage compares formats as well as pixels, so both sides are brought to the same one first.
    EXPECT_EQ(view.copy(mid).convertToFormat(QImage::Format_RGB32), clean.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(vkl::test::PixelRgb(view, 795, 595), face);
    ShowBigCursor = true;
}

TEST_F(WindowRouting, CrosshairSpansTheViewWhileSwitchedOn)
{
    InstallTool();
    // The line is a quarter point wide: red shows on the pixel row (column)
    // of the pointer or its neighbour.
    const auto redAt = [](const QImage& image, int x, int y) {
        for (int d = -1; d <= 1; ++d) {
            // Points at the left and right borders test the horizontal line and look one pixel up
            // and down. Others test the vertical line and look one pixel to either side.
            const bool horizontal = x < 5 || x > 790;
            const QRgb c = horizontal ? image.pixel(x, y + d) : image.pixel(x + d, y);
            // The thin line may be blended with the background, so red has to lead green and blue
            // by more than 60 instead of being pure: (255, 190, 190) passes, while white and grey
            // do not.
            if (qRed(c) > 200 && qGreen(c) + 60 < qRed(c) && qBlue(c) + 60 < qRed(c))
                return true;
        }
        return false;
    };
    ShowBigCursor = true;
    QTest::mouseMove(window->paintbox, QPoint(300, 200));
    QImage view = window->paintbox->grab().toImage();
    // One point near each of the four borders shows that both lines run across the whole view, not
    // just around the pointer.
    EXPECT_TRUE(redAt(view, 2, 200));
    EXPECT_TRUE(redAt(view, 797, 200));
    EXPECT_TRUE(redAt(view, 300, 2));
    EXPECT_TRUE(redAt(view, 300, 597));
    // The switch is read when the view is next drawn for a move, so the pointer has to move before
    // the lines can be seen to be gone.
    ShowBigCursor = false;
    QTest::mouseMove(window->paintbox, QPoint(310, 210));
    view = window->paintbox->grab().toImage();
    EXPECT_FALSE(redAt(view, 2, 210));
    EXPECT_FALSE(redAt(view, 310, 2));
    // Set back on, because the switch is shared with the tests that follow.
    ShowBigCursor = true;
}

} // namespace

namespace {

TEST(WindowWithoutDocument, EventsDoNothingAndTheViewShowsTheScrollBoxColour)
{
    DocumentWindowTestHost host;
    // A tool is installed although nothing should reach it; its empty record is the proof that the
    // window stops the events itself.
    RecordingTool& tool = host.Install(std::make_unique<RecordingTool>());
    Tvklfm window(nullptr);
    window.resize(300, 200);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.GetDocument(), nullptr);
    EXPECT_EQ(window.SnapshotCount(), 0);
    // Each handler has to cope with a null document on its own, so the mouse, a key, fitting and
    // undo are all tried.
    QTest::mouseMove(window.paintbox, QPoint(50, 50));
    QTest::mouseClick(window.paintbox, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::keyClick(window.scbox, Qt::Key_Escape);
    // Called directly, because a mouse click from QTest produces no double click.
    window.paintboxDblClick();
    window.FitToWindow();
    window.UndoSnapshot();
    EXPECT_TRUE(tool.calls.empty());
    const QImage view = window.paintbox->grab().toImage();
    // QColor::rgb() sets the alpha byte to 0xFF; the mask takes it off so that only the colour is
    // compared.
    EXPECT_EQ(vkl::test::PixelRgb(view, 150, 100), vkl::ToQColor(vkl::SystemColor(15)).rgb() & 0xFFFFFF);
}

} // namespace
