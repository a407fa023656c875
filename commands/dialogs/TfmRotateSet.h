// The rotate dialog: an angle in degrees (counter-clockwise; negative turns
// clockwise) and a number of rotated copies. OK writes the angle in radians
// and the count to the caller's variables, only when both boxes hold numbers;
// Cancel and the close box write nothing.
#pragma once

#include <QDialog>

#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vkl {
class UpDownButtons;
}

class TfmRotateSet : public QDialog {
    Q_OBJECT

public:
    TfmRotateSet(QWidget* owner, double* angle, std::int32_t* copyCount);

    void btnOkClick();
    void btnCancelClick();

    QLabel* lbl2;
    QLabel* lbl1;
    QLineEdit* edtAngle;
    QGroupBox* grpCopynumber;
    QLabel* lblCopynumber;
    QLineEdit* edtNumber;
    vkl::UpDownButtons* udNumber;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    double* angle_;
    std::int32_t* copyCount_;
};
