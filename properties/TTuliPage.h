// The property form's page "图例属性" (`tabtuli`): the cell sizes, column
// count and font of legends (type 19), and which of the symbols offered to
// the legend it shows, in what order. The symbols are the legend's entries
// (pictures, type 18, and library blocks, type 21), each with its own
// legend index: -1 when not shown, else its row in the legend. The page
// shows them by display name in two lists, not shown and shown; OK turns
// the lists back into the indices, matching entries by name.
//
// The sizes are read leniently (text that is no number gives 0); a column
// count of 0 or less, or one that is no number, keeps the old count.
#pragma once

#include "properties/TShuxingPage.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

class TTuliPage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TTuliPage(Tshuxingfm& form);

    void LoadKind(const CEntity& first) override;
    void ApplyKind(CEntity& entity) override;

    // The selected name of the left list to the end of the right one.
    void addtulibutClick();
    // The selected name of the right list back to the end of the left one.
    void lesstulibutClick();
    // Every name of the left list, in order, to the end of the right one.
    void alladdtulibutClick();
    // The selected shown name one place up or down.
    void tulimoveupbutClick();
    void tulimovedwbutClick();

    QWidget* Panel4;
    QWidget* Panel5;
    QLabel* Label18;
    QListWidget* tukulist;
    QWidget* Panel6;
    QToolButton* addtulibut;
    QToolButton* lesstulibut;
    QToolButton* alladdtulibut;
    QWidget* Panel7;
    QWidget* Panel8;
    QLabel* Label19;
    QToolButton* tulimoveupbut;
    QToolButton* tulimovedwbut;
    QListWidget* tulilist;
    QWidget* Panel9;
    QLabel* Label20;
    QLineEdit* grawidthedit;
    QLabel* Label21;
    QLineEdit* graheightedit;
    QLabel* Label22;
    QLineEdit* colcountedit;
    QLabel* Label23;
    QLineEdit* row_intervaledit;
    QLabel* Label24;
    QLineEdit* tu_nameinvedit;
    QPushButton* Tulifontbut;

private:
    // Exchanges the shown names at `from` and `to`; the selection moves
    // with the name.
    void SwapShown(int from, int to);
};
