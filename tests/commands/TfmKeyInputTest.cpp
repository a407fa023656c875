// The typed-input box: its controls, where it goes beside the pointer, the
// look of its two stages, and that it never takes the focus from the drawing
// area it floats over.
#include "commands/dialogs/TfmKeyInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A focusable drawing area that counts the keys it receives.
class DrawingArea : public QWidget {
public:
    DrawingArea()
    {
        setFocusPolicy(Qt::StrongFocus);
        resize(400, 300);
    }
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

TEST(TfmKeyInput, ControlsCarryTheirNamesTextsAndPlaces)
{
    DrawingArea area;
    TfmKeyInput box(&area);
    EXPECT_EQ(box.objectName(), QStringLiteral("fmKeyInput"));
    EXPECT_FALSE(box.isWindow());
    EXPECT_EQ(box.parentWidget(), &area);
    EXPECT_TRUE(box.isHidden());
    EXPECT_EQ(box.font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(box.font().pixelSize(), 11);

    const struct {
        const char* name;
        const char16_t* text;
        QPoint at;
    } labels[] = {
        {"lbl1", u"输入长度：", {0, 4}}, {"lbl2", u"输入角度：", {0, 26}}, {"lbl3", u"回车键确认，Esc键撤销", {8, 45}}};
    for (const auto& l : labels) {
        auto* label = box.findChild<QLabel*>(QString::fromLatin1(l.name));
        ASSERT_NE(label, nullptr) << l.name;
        EXPECT_EQ(label->text(), QString::fromUtf16(l.text));
        EXPECT_EQ(label->pos(), l.at) << l.name;
        // Nothing is cut off: each label is as wide as its text and inside the box.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << l.name;
        EXPECT_TRUE(box.rect().contains(label->geometry())) << l.name;
    }
    EXPECT_EQ(box.lbl3->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(box.findChild<QLineEdit*>(QStringLiteral("edtLength"))->geometry(), QRect(60, 0, 87, 22));
    EXPECT_EQ(box.findChild<QLineEdit*>(QStringLiteral("edtAngle"))->geometry(), QRect(60, 23, 87, 19));
    EXPECT_EQ(box.width(), 147);
    EXPECT_GE(box.height(), 58);
}

TEST(TfmKeyInput, StaysUnfocusedWhileVisible)
{
    DrawingArea area;
    area.show();
    QApplication::setActiveWindow(&area);
    area.setFocus();
    TfmKeyInput box(&area);
    box.PlaceNear(QPoint(50, 40));
    box.show();
    QApplication::processEvents();
    ASSERT_TRUE(box.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &area);

    // Clicking into the edits leaves the focus where it was.
    QTest::mouseClick(box.edtLength, Qt::LeftButton);
    QTest::mouseClick(box.edtAngle, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), &area);
    for (QWidget* w :
         {static_cast<QWidget*>(&box), static_cast<QWidget*>(box.edtLength), static_cast<QWidget*>(box.edtAngle)})
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);

    // The keys reach the drawing area; the tool writes what it wants shown.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    EXPECT_EQ(area.keys, 2);
    EXPECT_TRUE(box.edtLength->text().isEmpty());

    // The pointer over the box acts on the drawing area beneath it.
    EXPECT_EQ(area.childAt(box.geometry().center()), nullptr);
}

TEST(TfmKeyInput, PlacedBesideThePointerAndWhollyOnTheArea)
{
    DrawingArea area;
    TfmKeyInput box(&area);
    const int w = box.width();
    const int h = box.height();
    const struct {
        QPoint pointer;
        int gap;
        QPoint topLeft;
    } cases[] = {
        {{50, 40}, 10, {60, 50}},
        {{50, 40}, 5, {55, 45}},
        // Near the right edge: to the left of the pointer.
        {{390, 40}, 10, {390 - 10 - w, 50}},
        // Near the bottom edge: above the pointer.
        {{50, 295}, 10, {60, 295 - 10 - h}},
        {{390, 295}, 10, {390 - 10 - w, 295 - 10 - h}},
        // Never off the top-left corner.
        {{-20, -20}, 10, {0, 0}},
    };
    for (const auto& c : cases) {
        box.PlaceNear(c.pointer, c.gap);
        EXPECT_EQ(box.pos(), c.topLeft) << c.pointer.x() << "," << c.pointer.y();
    }

    // Above the area's other children.
    QWidget later(&area);
    box.PlaceNear(QPoint(10, 10));
    EXPECT_EQ(area.children().last(), &box);
}

TEST(TfmKeyInput, StagesShowAsEditableWhiteOrReadOnlyGrey)
{
    DrawingArea area;
    TfmKeyInput box(&area);
    TfmKeyInput::SetStageActive(box.edtLength, true);
    TfmKeyInput::SetStageActive(box.edtAngle, false);
    EXPECT_FALSE(box.edtLength->isReadOnly());
    EXPECT_EQ(box.edtLength->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_TRUE(box.edtAngle->isReadOnly());
    EXPECT_EQ(box.edtAngle->palette().color(QPalette::Base), QColor(0xAB, 0xAB, 0xAB));
    TfmKeyInput::SetStageActive(box.edtAngle, true);
    EXPECT_FALSE(box.edtAngle->isReadOnly());
    EXPECT_EQ(box.edtAngle->palette().color(QPalette::Base), QColor(Qt::white));
}

} // namespace
