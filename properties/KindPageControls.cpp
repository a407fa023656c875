/*
 * Wraps the creation of labels, edits, boxes and buttons so that each control gets its object
 * name, place and parent in one call. The parent owns the control; the returned pointer is for the
 * page's use. The remaining functions show the general page's length field and read numbers back
 * from edits, either strictly or leniently.
 */
#include "properties/KindPageControls.h"

#include "commands/dialogs/ToolDialogSupport.h"
#include "document/forms/FormSupport.h"
#include "document/forms/RadioGroup.h"
#include "properties/PropertyNumbers.h"
#include "properties/TShuxingGeneralPage.h"
#include "properties/Tshuxingfm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vkl {

namespace {

constexpr int EditHeight = 20;

} // namespace

QLabel* PageLabel(const char* name, const QString& text, int x, int y, QWidget* parent)
{
    return AddLabel(name, text, x, y, parent);
}

QLineEdit* PageEdit(const char* name, const QString& text, int x, int y, int width, QWidget* parent)
{
    QLineEdit* edit = AddEdit(name, text, x, y, width, parent);
    // AddEdit is given no height, so the common height is set afterwards.
    edit->setFixedHeight(EditHeight);
    return edit;
}

QCheckBox* PageCheckBox(const char* name, const QString& text, const QRect& geometry, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    return box;
}

QPushButton* PageButton(const char* name, const QString& text, const QRect& geometry, QWidget* parent)
{
    QPushButton* button = AddButton(name, text, geometry, parent);
    button->setAutoDefault(false);
    return button;
}

QGroupBox* PageGroupBox(const char* name, const QString& title, const QRect& geometry, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QString::fromLatin1(name));
    group->setGeometry(geometry);
    return group;
}

RadioGroup* PageRadioGroup(const char* name, const QString& title, const QStringList& items, int columns, int chosen,
                           const QRect& geometry, QWidget* parent)
{
    auto* group = new RadioGroup(QString::fromLatin1(name), title, items, columns, parent);
    group->setGeometry(geometry);
    // The choice is made after construction, when the group has its items.
    group->SetItemIndex(chosen);
    return group;
}

QPushButton* PageFontButton(const char* name, const QString& text, const QRect& geometry, Tshuxingfm& form,
                            QWidget* parent)
{
    QPushButton* button = PageButton(name, text, geometry, parent);
    // The form is the receiver, so Qt drops the connection when either the button or the form is
    // destroyed.
    QObject::connect(button, &QPushButton::clicked, &form, &Tshuxingfm::mtextfontbutClick);
    return button;
}

void ShowLengthField(TShuxingGeneralPage& page, const QString& caption, double value)
{
    page.lblength->setText(caption);
    // The label is fitted to each new caption, since a longer one would be cut off at the old
    // width.
    page.lblength->adjustSize();
    page.lblength->show();
    page.editlength->setText(FixedNumberText(value));
    page.editlength->show();
    page.lbdanwei->show();
}

double CheckedNumber(const QLineEdit* edit)
{
    // Text that ReadRealNumber does not accept as a number gives 0.0, so callers cannot tell it
    // from a typed 0.
    return ReadRealNumber(edit->text()).value_or(0.0);
}

double LenientValue(const QLineEdit* edit)
{
    // Here "12abc" gives 12 and "abc" gives 0, so this suits fields that no input check has
    // passed.
    return LenientNumber(edit->text());
}

} // namespace vkl
