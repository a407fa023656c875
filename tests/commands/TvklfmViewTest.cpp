// The document window's view: the fitted sheet centred without scroll bars,
// zooming by the wheel about the pointer, the previous zoom, the limits of
// the zoom, the right-button pan and the popup menu it lets through.
#include "commands/window/Tvklfm.h"

#include "commands/window/TScrollBox.h"
#include "document/TVklBitmap.h"
#include "document/TVklGra.h"
#include "document/forms/Tsetvklgrafm.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"
#include "foundation/draw/GdiHelpers.h"
#include "support/DocumentWindowTestHost.h"
#include "support/TestCanvas.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using vkl::test::DocumentWindowTestHost;

// The scroll box's colour around the sheet.
QRgb FaceRgb()
{
    // The mask drops the alpha byte. Pixels compared with this value have to be masked the same
    // way.
    return vkl::ToQColor(vkl::SystemColor(15)).rgb() & 0xFFFFFF;
}

class WindowView : public ::testing::Test {
protected:
    // Tests call this themselves, so each can choose the window size. Pending events are processed
    // before the fit, so that it works with the size the window really got.
    void Open(int width = 800, int height = 600)
    {
        window = std::make_unique<Tvklfm>(nullptr, std::make_unique<TVklGra>());
        window->resize(width, height);
        window->show();
        QCoreApplication::processEvents();
        window->FitToWindow();
    }

    // Where a drawing point is in the view (viewport pixels).
    QPointF ViewPixel(const CVklPos& p) const
    {
        // WorldToDevice changes its arguments in place, so it is given copies. Taking off the
        // scroll position then turns sheet pixels into viewport pixels.
        double x = p.x;
        double y = p.y;
        window->GetDrawMode().WorldToDevice(x, y);
        return {x - window->GetHScrollPos(), y - window->GetVScrollPos()};
    }

    void Wheel(int delta)
    {
        // The event's position is fixed, but the zoom holds the drawing point under the last mouse
        // move. One notch is a delta of 120.
        const QPointF at(100, 100);
        QWheelEvent event(at, window->paintbox->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window->paintbox, &event);
    }

    // Paints the widget into an image, so the tests can check pixels without reading the screen.
    QImage Grab() const { return window->paintbox->grab().toImage(); }

    // Declared before the window so that it outlives it.
    DocumentWindowTestHost host;
    std::unique_ptr<Tvklfm> window;
};

TEST_F(WindowView, FittedA4IsCentredWithoutScrollBars)
{
    Open();
    const double wp = CanvasMmToPixels(&window->FBackBuffer->canvas, 297.0);
    const double hp = CanvasMmToPixels(&window->FBackBuffer->canvas, 210.0);
    // Zoom counts sheet pixels per view pixel, so a larger value shows a smaller sheet, and the
    // larger of the two ratios makes both sides fit. Here the width decides: 297 / 210 is about
    // 1.41, while 784 / 584 is about 1.34.
    EXPECT_DOUBLE_EQ(window->GetZoom(), std::max(wp / (800 - 16), hp / (600 - 16)));
    EXPECT_FALSE(window->scrlbrH->isVisible());
    EXPECT_FALSE(window->scrlbrV->isVisible());
    EXPECT_EQ(window->GetHScrollPos(), 0);
    // The 16-pixel margin is taken off even though the scroll bars are hidden.
    EXPECT_EQ(window->PaintboxWidth(), 784);
    EXPECT_EQ(window->PaintboxHeight(), 584);

    const QImage view = Grab();
    ASSERT_EQ(view.size(), QSize(800, 600));
    // Along the middle column and row, the sheet's extent: centred on the
    // paint box's centre (392, 292); the 16-pixel strip beyond the paint box
    // shows the scroll box's colour.
    int top = -1;
    int bottom = -1;
    // Keeps the first and the last pixel that differ from the surrounding colour. If none is found
    // both stay at -1, and the centre check below fails.
    for (int y = 0; y < 600; ++y) {
        if ((view.pixel(392, y) & 0xFFFFFF) != FaceRgb()) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    int left = -1;
    int right = -1;
    for (int x = 0; x < 800; ++x) {
        if ((view.pixel(x, 292) & 0xFFFFFF) != FaceRgb()) {
            if (left < 0)
                left = x;
            right = x;
        }
    }
    EXPECT_NEAR((top + bottom) / 2.0, 292.0, 1.0);
    EXPECT_NEAR((left + right) / 2.0, 392.0, 1.0);
    // The paint box spans x = 0 to 783, so the sheet fills its width to within a pixel or so.
    EXPECT_LE(left, 1);
    EXPECT_GE(right, 782);
    EXPECT_GT(top, 5); // the sheet is wider than high: room above and below
    // The strip begins at 784; the scan starts one pixel further in.
    for (int x = 785; x < 800; ++x)
        EXPECT_EQ(view.pixel(x, 300) & 0xFFFFFF, FaceRgb()) << x;
}

TEST_F(WindowView, WheelZoomsAboutThePointer)
{
    Open();
    // The second argument is a factor on the current zoom, so 0.25 shows the sheet four times as
    // large.
    window->ZoomAtPoint(CVklPos(0, 0), 0.25); // enlarged: the bars appear
    QCoreApplication::processEvents();
    // The pointer over a drawing point.
    QTest::mouseMove(window->paintbox, QPoint(300, 200));
    const CVklPos under = window->FMousePos;
    const QPointF before = ViewPixel(under);
    const double zoom = window->GetZoom();
    Wheel(120);
    EXPECT_NEAR(window->GetZoom(), zoom * 0.9, 1e-12);
    // The pointer was moved to (300, 200), while the wheel event carries (100, 100). Zooming about
    // the event's position would shift this point by about 22 pixels across and 11 down, far
    // beyond the one pixel allowed.
    const QPointF after = ViewPixel(under);
    EXPECT_NEAR(after.x(), before.x(), 1.0);
    EXPECT_NEAR(after.y(), before.y(), 1.0);
    // Ten notches at once: a tenth; back by one notch: ten ninths.
    const double z = window->GetZoom();
    // A single event scales once. Ten separate notches would give 0.9 to the tenth power, about
    // 0.35, and not 0.1.
    Wheel(1200);
    EXPECT_NEAR(window->GetZoom(), z * 0.1, 1e-12);
    Wheel(-120);
    EXPECT_NEAR(window->GetZoom(), z * 0.1 * 10.0 / 9.0, 1e-12);
    // A fine wheel adds up to a notch.
    const double fine = window->GetZoom();
    // Half a notch changes nothing yet, but its 60 is carried over to the next event, where 60 +
    // 60 makes a whole notch.
    Wheel(60);
    EXPECT_EQ(window->GetZoom(), fine);
    Wheel(60);
    EXPECT_NEAR(window->GetZoom(), fine * 0.9, 1e-12);
}

TEST_F(WindowView, PreviousZoomAndTheLimits)
{
    Open();
    const double fitted = window->GetZoom();
    // Before any zoom change the previous zoom counts as 0.01.
    window->TogglePreviousZoom();
    EXPECT_DOUBLE_EQ(window->GetZoom(), 0.01);
    window->TogglePreviousZoom();
    EXPECT_DOUBLE_EQ(window->GetZoom(), fitted);
    window->TogglePreviousZoom();
    EXPECT_DOUBLE_EQ(window->GetZoom(), 0.01);

    // The view is never a widget as large as the zoomed sheet.
    for (int i = 0; i < 200; ++i)
        window->ZoomAtPoint(CVklPos(0, 0), 0.5);
    // Halving 200 times would end near zero, so only the limit can explain this value. The
    // doubling below tests the upper limit in the same way.
    EXPECT_DOUBLE_EQ(window->GetZoom(), Tvklfm::MinZoom);
    // The paint box keeps to the size of the back buffer's image and of the window even at the
    // strongest enlargement, where a widget as large as the sheet would be enormous.
    EXPECT_EQ(window->paintbox->size(), window->FBackBuffer->Image()->size());
    EXPECT_LE(window->paintbox->width(), 800);
    for (int i = 0; i < 200; ++i)
        window->ZoomAtPoint(CVklPos(0, 0), 2.0);
    EXPECT_DOUBLE_EQ(window->GetZoom(), Tvklfm::MaxZoom);
    // A factor of zero would make the zoom zero, which cannot serve as a divisor; it becomes 0.01
    // instead.
    window->ZoomAtPoint(CVklPos(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(window->GetZoom(), 0.01);
}

TEST_F(WindowView, FitInAWindowNarrowerThanItsMargins)
{
    // A width of 10 less the 16-pixel margin is -6. Put straight into the fit formula, that would
    // give a negative zoom.
    Open(10, 10);
    EXPECT_TRUE(std::isfinite(window->GetZoom()));
    EXPECT_GT(window->GetZoom(), 0.0);
    EXPECT_LE(window->GetZoom(), Tvklfm::MaxZoom);
}

TEST_F(WindowView, RightDragWithTheSelectToolPansWithoutPopup)
{
    Open();
    // Enlarged first because a fitted sheet has no scroll bars and nothing to pan.
    window->ZoomAtPoint(CVklPos(0, 0), 0.25);
    QCoreApplication::processEvents();
    host.ClickSelectTool();
    ASSERT_TRUE(window->scrlbrH->isVisible());
    const int h = window->GetHScrollPos();
    const int v = window->GetVScrollPos();
    QTest::mousePress(window->paintbox, Qt::RightButton, {}, QPoint(300, 300));
    QTest::mouseMove(window->paintbox, QPoint(320, 300));
    // Dragging 20 pixels to the right lowers the scroll position by 15, so the pan step is not
    // equal to the mouse distance. The vertical position stays, as the drag was level.
    EXPECT_EQ(window->GetHScrollPos(), h - 15);
    EXPECT_EQ(window->GetVScrollPos(), v);
    QTest::mouseRelease(window->paintbox, Qt::RightButton, {}, QPoint(320, 300));
    // Gives a popup that is still pending the chance to open; without this the next check could
    // pass too early.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->vklfmpopup->isVisible());
    // The select tool never saw the press or the drag, only the release.
    const std::vector<vkl::test::ToolCall::Kind> expected{vkl::test::ToolCall::RButtonUp};
    EXPECT_EQ(host.SelectTool()->Kinds(), expected);
    // Panning changes the view only and must not mark the drawing as modified.
    EXPECT_FALSE(window->GetDocument()->modified);
}

TEST_F(WindowView, RightClickWithoutMotionOpensThePopup)
{
    Open();
    TVklGra& document = *window->GetDocument();
    document.AddEntity(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(10, 0)));
    document.AddEntity(std::make_unique<CLine>(CVklPos(0, 5), CVklPos(10, 5)));
    document.selection = {document.entities[0].get()};
    host.ClickSelectTool();
    // Press and release come at the same point, so no pan starts and the popup is let through.
    QTest::mouseClick(window->paintbox, Qt::RightButton, {}, QPoint(300, 300));
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->vklfmpopup->isVisible());
    // With a single plain line selected there is nothing to group, compose or ungroup, but copying
    // is possible.
    EXPECT_FALSE(window->mniZuhe->isEnabled());
    EXPECT_FALSE(window->mniHecheng->isEnabled());
    EXPECT_FALSE(window->mniCancelzuhe->isEnabled());
    EXPECT_TRUE(window->mniCopy1->isEnabled());
    window->vklfmpopup->hide();

    // Two selected: group and compose become possible.
    document.selection.push_back(document.entities[1].get());
    // Calls the handler that sets the items' states directly, without opening the menu again.
    window->vklfmpopupPopup();
    EXPECT_TRUE(window->mniZuhe->isEnabled());
    EXPECT_TRUE(window->mniHecheng->isEnabled());
    // None selected.
    document.selection.clear();
    window->vklfmpopupPopup();
    EXPECT_FALSE(window->mniZuhe->isEnabled());
}

TEST_F(WindowView, RightReleaseWithoutItsPressLeavesThePopupOff)
{
    Open();
    host.ClickSelectTool();
    // Only the release arrives here, as when the button went down elsewhere. The popup needs its
    // own press first.
    QTest::mouseRelease(window->paintbox, Qt::RightButton, {}, QPoint(300, 300));
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->vklfmpopup->isVisible());
    EXPECT_FALSE(window->PopupAutomatic());
}

TEST_F(WindowView, PopupHasItsItemsAndRunsTheMainWindowsCommands)
{
    Open();
    const char* names[] = {"mniCopy1",    "mniCopybmpToClip", "mniCut",        "mniPaste",     "mniDel",
                           "mniAllsel",   "mniMovecopy",      "mniMovecopy1",  "mniRota",      "mniZoom",
                           "mniZehuHc",   "mniZuhe",          "mniCancelzuhe", "mniHecheng",   "mniFenjie",
                           "mniSavetuku", "mniSavecusbrush",  "mniEntiyilist", "mniEntityprop"};
    for (const char* name : names)
        EXPECT_NE(window->vklfmpopup->findChild<QAction*>(QString::fromLatin1(name)), nullptr) << name;
    // The three counts add up to the nineteen names above, 12 + 3 + 4, so an extra entry, even a
    // separator, would be noticed.
    EXPECT_EQ(window->vklfmpopup->actions().size(), 12);
    EXPECT_EQ(window->mniMovecopy->actions().size(), 3);
    EXPECT_EQ(window->mniZehuHc->actions().size(), 4);
    EXPECT_EQ(window->mniPaste->text(), QStringLiteral("粘贴"));
    EXPECT_EQ(window->mniEntiyilist->text(), QStringLiteral("图元与图层"));

    // Paste takes its place in the drawing from the last pointer position, so setting it here
    // decides where the paste lands.
    window->FMousePos = CVklPos(12, 34);
    window->mniPaste->trigger();
    ASSERT_EQ(host.pastes.size(), 1u);
    EXPECT_EQ(host.pastes[0], CVklPos(12, 34));
    window->mniCopy1->trigger();
    window->mniZuhe->trigger();
    window->mniSavecusbrush->trigger();
    // Commands are listed in the order triggered, under the main window's names, which differ from
    // those of the popup items. The paste is not among them because the host records it
    // separately.
    const std::vector<QString> expected{QStringLiteral("actEditCopy"), QStringLiteral("zuhemenu"),
                                        QStringLiteral("mniSavebsStyle")};
    EXPECT_EQ(host.commands, expected);
}

TEST_F(WindowView, EntityListItemOpensTheSettingsOnTheLayerPage)
{
    Open();
    bool opened = false;
    // Queued before the trigger, which blocks while the dialog is open. Capturing by reference
    // works because the locals live until the trigger returns.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<Tsetvklgrafm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        opened = true;
        QTabWidget* pages = form->PagevklSet;
        EXPECT_EQ(pages->currentWidget(), form->tablayer);
        EXPECT_TRUE(pages->isTabVisible(pages->indexOf(form->tablayer)));
        EXPECT_TRUE(pages->isTabVisible(pages->indexOf(form->tabentitylist)));
        EXPECT_FALSE(pages->isTabVisible(pages->indexOf(form->tabvklset)));
        EXPECT_FALSE(pages->isTabVisible(pages->indexOf(form->tabframe)));
        // Ends the dialog's event loop, so that the trigger below can return.
        form->reject();
    });
    window->mniEntiyilist->trigger();
    // A failed assertion leaves only the lambda, and a timer that never fired would go unnoticed;
    // this flag shows that the dialog was really found.
    EXPECT_TRUE(opened);
}

TEST_F(WindowView, GroupAndCompoundSelectionsOfferUngroupAndDecompose)
{
    Open();
    // Only the type code differs from a plain line, so the test shows that the menu goes by the
    // code and not by the class.
    struct Kind : CLine {
        explicit Kind(std::int32_t code) { typeCode = code; }
    };
    TVklGra& document = *window->GetDocument();
    document.AddEntity(std::make_unique<Kind>(vkl::TypeAllEntity));
    document.AddEntity(std::make_unique<Kind>(vkl::TypeZuhe));
    document.selection = {document.entities[0].get()};
    window->vklfmpopupPopup();
    EXPECT_TRUE(window->mniFenjie->isEnabled());
    EXPECT_FALSE(window->mniCancelzuhe->isEnabled());
    // A group ends the walk: a compound polyline after it is not looked at.
    document.selection = {document.entities[1].get(), document.entities[0].get()};
    window->vklfmpopupPopup();
    EXPECT_TRUE(window->mniCancelzuhe->isEnabled());
    // The first call had enabled this item, so the check also shows that the states are set anew
    // and not left over.
    EXPECT_FALSE(window->mniFenjie->isEnabled());
}

} // namespace
