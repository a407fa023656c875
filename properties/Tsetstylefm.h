// The style chooser "定义样式": a line style, a fill style, or a custom fill
// pattern taken from the fill-style library. The opener sets the mode ('p'
// line style, 'b' fill style), shows the pages it wants and a preset, runs
// the dialog modally once, and after OK reads GetSelectedStyle and takes
// over FCusBrush (a pattern brush made from the chosen library block, or
// null).
//
// Pages: "线条样式" with the six line styles as sample shapes (the chosen
// one outlined red), "填充样式" with a grid of the 55 fill styles (solid,
// none and the 53 hatches; the chosen cell outlined red on grey), and
// "自定义填充样式" with the fill-style library in a symbol panel, plus the
// library's rename, delete and manager buttons for an opener that shows
// them.
#pragma once

#include "library/BrushLibrary.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class CZqCusBrush;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolButton;
class TSymbolPanel;

namespace vkl {

class ShapeSwatch;

// The chooser on its line-style page without a preset, run modally over the
// owner: the pen style after OK, nothing after Cancel. The document forms
// reach it through their pen-style chooser hook.
std::optional<std::int32_t> ChooseLineStyle(QWidget* owner);

} // namespace vkl

class Tsetstylefm : public QDialog {
    Q_OBJECT

public:
    // The custom page shows the fill-style library of the list file (the
    // program's own by default).
    explicit Tsetstylefm(QWidget* owner = nullptr, const QString& brushListPath = GetBrushListFileName());
    ~Tsetstylefm() override;

    Tsetstylefm(const Tsetstylefm&) = delete;
    Tsetstylefm& operator=(const Tsetstylefm&) = delete;

    // The pen styles of the six shapes, in their order.
    static constexpr int LineStyleCount = 6;
    // The fill styles of the grid: 0 solid, 1 none, 2 .. 54 the hatches.
    static constexpr int FillStyleCount = 55;

    // How the openers set the dialog up before they run it.
    // Mode 'p' with only the line-style page, the preset marked when given.
    void PrepareLineStyle(std::optional<std::int32_t> preset);
    // Mode 'b' with the fill-style page (active) and the custom page, the
    // preset chosen in the grid.
    void PrepareFillStyle(std::int32_t preset);
    // Mode 'b' with only the custom page and its management buttons: the
    // fill-style library's own command.
    void PrepareBrushLibrary();

    // Mode 'p': every shape of that pen style gets a red outline.
    void MarkLineStyle(std::int32_t penStyle);
    // Mode 'b': the fill style the grid shows as chosen.
    void SetBrushStyle(std::int32_t index);
    // Mode 'p': the pen style of the red-outlined shape (the last one when
    // several are red, 0 when none is); mode 'b': the chosen fill style;
    // any other mode: 0.
    std::int32_t GetSelectedStyle() const;

    // Every shape outlined black, 1 pixel, on white.
    void ResetLineShapes();
    // The rectangle of fill-style cell n (0 .. 54) in the grid's paint box:
    // the cells in reading order, as many to a row as the box's width holds.
    QRect FillCellRect(int n) const;
    // The cell whose rectangle holds the point (right and bottom edges
    // excluded), or -1.
    int FillCellAt(const QPoint& point) const;

    // ---- Handlers, as the form names them.
    void FormCreate();
    void FormClose();
    // A press on one of the six shapes (any button).
    void ShapesolidMouseDown(vkl::ShapeSwatch* shape);
    void paintboxbrushPaint();
    void paintboxbrushMouseDown(const QPoint& point);
    void pboxtukuMouseDown(Qt::MouseButton button, const QPoint& point);
    void btnRenameClick();
    void btnDelClick();
    void btnbsStyleManagerClick();
    // OK: a pattern brush from the chosen library block, when there is one.
    void okbutClick();
    void btncancelClick();

    void done(int result) override;

    // The chosen fill style (0 until one is set).
    std::uint32_t FBrushIndex = 0;
    // 'p' or 'b', set by the opener.
    char FStyleMode = 0;
    // The grid's cells: 9 mm squares 1 mm apart, in screen pixels.
    std::int32_t FCellWidth = 0;
    std::int32_t FCellHeight = 0;
    std::int32_t FCellGap = 0;
    // The fill-style library on the custom page.
    std::unique_ptr<TSymbolPanel> FBrushPanel;
    // The brush OK made from the chosen block; the opener takes it over.
    std::unique_ptr<CZqCusBrush> FCusBrush;

    QTabWidget* PageStyleSet = nullptr;
    QWidget* tablinestyle = nullptr;
    QFrame* Panel2 = nullptr;
    vkl::ShapeSwatch* Shapesolid = nullptr;
    vkl::ShapeSwatch* Shapedash = nullptr;
    vkl::ShapeSwatch* Shapedot = nullptr;
    vkl::ShapeSwatch* Shapedashdot = nullptr;
    vkl::ShapeSwatch* Shapedashdotdot = nullptr;
    vkl::ShapeSwatch* Shapeclear = nullptr;
    // The six shapes in the order of their pen styles, and their labels.
    std::array<vkl::ShapeSwatch*, LineStyleCount> lineShapes{};
    std::array<QLabel*, LineStyleCount> lineLabels{};
    QWidget* tabbrushstyle = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* paintboxbrush = nullptr;
    QWidget* tabCusBrush = nullptr;
    QFrame* pnltuku = nullptr;
    QFrame* pnlCusStyletop = nullptr;
    QToolButton* btnRename = nullptr;
    QToolButton* btnDel = nullptr;
    QToolButton* btnbsStyleManager = nullptr;
    QWidget* pnlEnyTools = nullptr;
    QScrollArea* scboxEty = nullptr;
    QWidget* pboxtuku = nullptr;
    QFrame* pnlBottom = nullptr;
    QPushButton* okbut = nullptr;
    QPushButton* btncancel = nullptr;

    // Shows `page` with its tab (or hides its tab).
    void SetPageVisible(QWidget* page, bool visible);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString brushListPath_;

    void BuildLinePage();
    void BuildBrushPage();
    void BuildCustomPage();
    // The grid's paint box as wide as its scroll box and high enough for
    // every row.
    void FitBrushGrid();
    int FillColumns() const;
};
