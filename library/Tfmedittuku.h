// The block-name dialog "修改图块名": edits the name of one library block.
// OK gives the block the edit's text exactly as typed (an empty text gives an
// empty name); Cancel, Esc and the close box leave it. The caller rewrites
// the library file afterwards.
#pragma once

#include <QDialog>

class CZuhe;
class QLabel;
class QLineEdit;
class QPushButton;

class Tfmedittuku : public QDialog {
    Q_OBJECT
public:
    // Without a block the dialog edits nothing.
    explicit Tfmedittuku(QWidget* owner, CZuhe* block = nullptr);

    void FormCreate();
    void btnokClick();

    CZuhe* FBlock; // borrowed, may be null

    QLabel* lbl1;
    QLineEdit* edtzuhename;
    QPushButton* btnok;
    QPushButton* btncancel;
};
