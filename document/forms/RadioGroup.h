// A titled group of radio buttons laid out in columns, one of which is
// chosen: its item index (-1 while none is).
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace vkl {

class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    // The group is named `name`; its buttons `name` + "_" + index
    // ("rgHplacemode_0").
    RadioGroup(const QString& name, const QString& title, const QStringList& items, int columns,
               QWidget* parent = nullptr);

    int ItemIndex() const;
    // An index outside the items clears the choice.
    void SetItemIndex(int index);
    int Count() const;
    // The radio button of an item, or null.
    QRadioButton* Button(int index) const;

Q_SIGNALS:
    // The user chose an item.
    void clicked(int index);

private:
    QButtonGroup* group_;
};

} // namespace vkl
