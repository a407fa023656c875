// The move dialog: a horizontal and a vertical offset and a number of
// copies, for moving the selection or laying out chained copies of it. The
// caller passes its variables; OK writes them, once all three boxes read as
// numbers.
#pragma once

#include <QDialog>

#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;

namespace vkl {
class UpDownButtons;
}

// A number with any number of extra leading minus signs taken off one at a
// time: "-12.5" gives -12.5 and "--3" gives 3. False, `value` untouched, when
// the text (after the first minus) is not a number.
bool ParseSignedNumber(const QString& text, double& value);

class Tmovefm : public QDialog {
    Q_OBJECT

public:
    // `offsets` points to two doubles of the caller, the horizontal then the
    // vertical offset in millimetres; `copyCount` to its number of copies.
    // Both are shown now and written on OK.
    Tmovefm(QWidget* owner, double* offsets, std::int32_t* copyCount);

    void okbutClick();
    void cancelbutClick();

    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLineEdit* edtX;
    QLabel* Label2;
    QLineEdit* edtY;
    QLabel* lbl1;
    QLineEdit* edtCopynumber;
    vkl::UpDownButtons* ud1;
    QPushButton* okbut;
    QPushButton* Button2;

private:
    double* offsets_;
    std::int32_t* copyCount_;
};
