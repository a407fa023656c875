// The scale dialog: a horizontal and a vertical factor, the same for both
// directions while "横纵设置相同" is ticked. OK writes the two factors to the
// caller's variables, only when the boxes it reads hold numbers; Cancel and
// the close box write nothing.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfmZoomOutSet : public QDialog {
    Q_OBJECT

public:
    TfmZoomOutSet(QWidget* owner, double* xFactor, double* yFactor);

    void btnOkClick();
    void btnCancelClick();

    QCheckBox* chkZoom;
    QLabel* lbl1;
    QLineEdit* edtBili_x;
    QLabel* lbl2;
    QLineEdit* edtBili_y;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    double* xFactor_;
    double* yFactor_;
};
