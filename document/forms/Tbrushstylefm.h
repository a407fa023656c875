// A small picker of the eight basic fill styles: a press on a swatch chooses
// its style and closes the form; closing in any way writes the choice (solid
// when none was made) into the opener's target.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class QFrame;

class Tbrushstylefm : public QDialog {
    Q_OBJECT

public:
    explicit Tbrushstylefm(QWidget* owner = nullptr);

    // The fill-style code a swatch stands for (swatch 1 to 8), -1 for others.
    static std::int32_t SwatchStyle(int swatch);

    // A press on swatch 1 .. 8.
    void shpbrushstyleMouseDown(int swatch);

    // Closing by any means ends here.
    void done(int result) override;

    QFrame* pnlbrushstyle;
    std::array<QWidget*, 8> shpbrushstyle{};

    std::int32_t chosenStyle = 0;
    // Where the opener wants the choice; nothing is written while it is null.
    std::int32_t* resultTarget = nullptr;

private:
    void FormClose();
};
