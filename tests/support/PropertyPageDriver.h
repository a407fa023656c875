// Driving a page of the property form as a user does: typing into a field,
// clicking a box or a radio item, and taking a picture of the form with a
// page brought forward, together with what looks wrong on it (a text cut
// off by its control, a control outside its parent, two controls on top of
// each other).
#pragma once

#include "document/forms/RadioGroup.h"
#include "properties/TShuxingPage.h"
#include "properties/Tshuxingfm.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vkl::test {

// Types the text into the widget with the focus: Latin characters as key
// clicks, any other as an input method commits it (as Chinese is typed).
inline void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(widget, ch.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(ch));
            QCoreApplication::sendEvent(widget, &commit);
        }
    }
}

// Replaces the field's text by typing.
inline void TypeInto(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    TypeText(field, text);
}

// Shows the form as the active window, so that focus moves as for a user.
inline void ShowActive(QWidget* form)
{
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
}

inline void ClickOn(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

// Clicks an item's radio indicator (a click beside the item's text misses).
inline void ChooseItem(vkl::RadioGroup* group, int index)
{
    QRadioButton* button = group->Button(index);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

// Whether a control's text needs more room than the control has: the
// text's width and the line height of its font against the room the control
// leaves beside its frame or indicator.
inline bool TextCutOff(const QWidget* widget)
{
    const QFontMetrics metrics = widget->fontMetrics();
    const auto tooSmall = [&](const QString& text, int besides, int high) {
        return metrics.horizontalAdvance(text) + besides > widget->width() || metrics.height() > high;
    };
    const QStyle* style = widget->style();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->sizeHint().width() > label->width() || label->sizeHint().height() > label->height();
    if (const auto* box = qobject_cast<const QAbstractButton*>(widget)) {
        const QString text = QString(box->text()).remove(QLatin1Char('&'));
        if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget)) {
            const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget) +
                                  style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, widget);
            return tooSmall(text, indicator, widget->height());
        }
        if (qobject_cast<const QPushButton*>(widget))
            return !text.isEmpty() && tooSmall(text, 8, widget->height() - 2);
        return false;
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return !group->title().isEmpty() && tooSmall(group->title(), 16, widget->height());
    return false;
}

// What looks wrong among the shown controls under `root`.
inline std::vector<std::string> LayoutProblems(const QWidget* root)
{
    std::vector<std::string> problems;
    const auto name = [](const QWidget* widget) { return widget->objectName().toStdString(); };
    std::vector<const QWidget*> parents{root};
    for (const QWidget* child : root->findChildren<QWidget*>())
        parents.push_back(child);
    for (const QWidget* parent : parents) {
        std::vector<const QWidget*> shown;
        for (const QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isHidden() && !child->isWindow())
                shown.push_back(child);
        }
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const QWidget* child = shown[i];
            if (TextCutOff(child))
                problems.push_back(name(child) + " cuts its text off (" + std::to_string(child->width()) + "x" +
                                   std::to_string(child->height()) + " < " + std::to_string(child->sizeHint().width()) +
                                   "x" + std::to_string(child->minimumSizeHint().height()) + ")");
            if (!parent->rect().contains(child->geometry()))
                problems.push_back(name(child) + " leaves " + name(parent));
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                if (child->geometry().intersects(shown[j]->geometry()))
                    problems.push_back(name(child) + " overlaps " + name(shown[j]));
            }
        }
    }
    return problems;
}

// The form shown with `page` in front, saved as property-grabs/<file>.png
// in the working folder; what looks wrong on the page is returned.
inline std::vector<std::string> GrabPage(Tshuxingfm& form, TShuxingPage* page, const QString& file)
{
    form.HideUnitLabels();
    form.show();
    form.ShowPage(page);
    QCoreApplication::processEvents();
    QDir().mkpath(QStringLiteral("property-grabs"));
    form.grab().toImage().save(QStringLiteral("property-grabs/") + file + QStringLiteral(".png"));
    return LayoutProblems(page);
}

} // namespace vkl::test
