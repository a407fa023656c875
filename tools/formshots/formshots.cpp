// Shows each form off screen on sample data and grabs it to a PNG in the
// folder named on the command line: the font dialog, the fill-style picker,
// the table editor (plain, with a cell being edited, and with a range
// selected), and the forms of the editing tools (the typed-input box over a
// drawing area, the segment popup in both kinds, the move, rotate and scale
// dialogs), and the drawing settings form on each of its four pages.
#include "commands/dialogs/TfmKeyInput.h"
#include "commands/dialogs/TfmRotateSet.h"
#include "commands/dialogs/TfmTransformCmd.h"
#include "commands/dialogs/TfmZoomOutSet.h"
#include "commands/dialogs/Tmovefm.h"
#include "document/TTilanGrid.h"
#include "document/TVklGra.h"
#include "document/forms/TFontSetfm.h"
#include "document/forms/Tbrushstylefm.h"
#include "document/forms/TfmEditTilanGrid.h"
#include "document/forms/Tsetvklgrafm.h"
#include "entities/core/EntityTypes.h"
#include "foundation/draw/DrawingLayer.h"
#include "foundation/text/FontSubstitutions.h"
#include "foundation/text/TFontRec.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <cstdio>

namespace {

bool Save(QWidget& form, const QString& folder, const QString& name)
{
    form.show();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(name);
    const bool ok = form.grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

// A title block: a merged title over three columns of two rows, and names.
TTilanGrid SampleTable()
{
    TTilanGrid grid;
    for (double w : {20.0, 25.0, 20.0, 15.0})
        grid.AddColumn(w);
    for (int r = 0; r < 4; ++r)
        grid.AddRow(6.0);
    grid.MergeCells(1, 0, 3, 1);
    const struct {
        int c, r;
        const char16_t* text;
    } texts[] = {{0, 0, u"工程名称"}, {1, 0, u"某某小区施工平面布置图"},
                 {0, 1, u"图号"},     {0, 2, u"设计"},
                 {1, 2, u"张三"},     {2, 2, u"审核"},
                 {3, 2, u"李四"},     {0, 3, u"比例"},
                 {1, 3, u"1:500"},    {2, 3, u"日期"},
                 {3, 3, u"2024.05"}};
    for (const auto& t : texts)
        grid.FindMergedCell(t.c, t.r)->lines = {QString::fromUtf16(t.text)};
    return grid;
}

bool SaveToolForms(const QString& folder)
{
    bool ok = true;
    {
        // The box in the angle stage, over a white drawing area.
        QWidget area;
        area.resize(260, 120);
        QPalette white = area.palette();
        white.setColor(QPalette::Window, Qt::white);
        area.setPalette(white);
        area.setAutoFillBackground(true);
        TfmKeyInput box(&area);
        box.edtLength->setText(QStringLiteral("1250.5"));
        box.edtAngle->setText(QStringLiteral("-45"));
        TfmKeyInput::SetStageActive(box.edtLength, false);
        TfmKeyInput::SetStageActive(box.edtAngle, true);
        box.PlaceNear(QPoint(40, 30));
        box.show();
        ok &= Save(area, folder, QStringLiteral("TfmKeyInput.png"));
    }
    for (const int kind : {TfmTransformCmd::PolylineSegment, 23}) {
        TfmTransformCmd popup(nullptr, kind);
        ok &= Save(popup, folder, QStringLiteral("TfmTransformCmd-%1.png").arg(kind));
    }
    double offsets[2] = {12.5, -3.0};
    std::int32_t copies = 3;
    Tmovefm move(nullptr, offsets, &copies);
    move.setWindowTitle(QStringLiteral("平移复制"));
    ok &= Save(move, folder, QStringLiteral("Tmovefm.png"));
    double angle = 0.0;
    std::int32_t count = 0;
    TfmRotateSet rotate(nullptr, &angle, &count);
    ok &= Save(rotate, folder, QStringLiteral("TfmRotateSet.png"));
    double x = 1.0, y = 1.0;
    TfmZoomOutSet scale(nullptr, &x, &y);
    ok &= Save(scale, folder, QStringLiteral("TfmZoomOutSet.png"));
    return ok;
}

// The drawing settings form on a drawing with a few entities on three layers,
// one page after the other.
bool SaveSettingsForm(const QString& folder)
{
    TVklGra document;
    document.SetDisplayUnit(QStringLiteral("米"));
    document.settings.scale = 500.0;
    for (const std::int32_t code :
         {vkl::TypeLine, vkl::TypeRectangle, vkl::TypeCircle, vkl::TypeVklGrid, vkl::TypeLine}) {
        auto entity = CreateEntityByType(code);
        if (!entity)
            continue;
        entity->layer = static_cast<std::int32_t>(document.entities.size()) * 5;
        document.AddEntity(std::move(entity));
    }
    document.layers = {{QStringLiteral("只显示"), 10}};
    Tsetvklgrafm form(nullptr, &document);
    bool ok = true;
    const char* const names[] = {"sheet", "frame", "entities", "layers"};
    for (int page = 0; page < form.PagevklSet->count(); ++page) {
        form.PagevklSet->setCurrentIndex(page);
        ok &= Save(form, folder, QStringLiteral("Tsetvklgrafm-%1.png").arg(QString::fromLatin1(names[page])));
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    vkl::RegisterFontSubstitutions();
    vkl::StartDrawingLayer(96.0);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);
    bool ok = true;

    TFontRec font(QStringLiteral("宋体"), 12, 0xFF);
    font.pointSize = 10.5f;
    std::int32_t show = 0xFF, print = 0;
    TFontSetfm fontForm(&font, &print, &show);
    ok &= Save(fontForm, folder, QStringLiteral("TFontSetfm.png"));

    Tbrushstylefm brushForm;
    ok &= Save(brushForm, folder, QStringLiteral("Tbrushstylefm.png"));

    TfmEditTilanGrid editor(nullptr, SampleTable());
    ok &= Save(editor, folder, QStringLiteral("TfmEditTilanGrid.png"));
    {
        // The grid alone, three times as large, to see its lines and texts.
        const QImage grid = editor.sgTilan->grab().toImage();
        const QString path = QDir(folder).filePath(QStringLiteral("TfmEditTilanGrid-grid-x3.png"));
        ok &= grid.scaled(grid.size() * 3).save(path);
        std::printf("wrote %s\n", qPrintable(path));
    }
    editor.sgTilan->setFocus();
    editor.sgTilan->setCurrentCell(2, 1);
    QTest::keyClick(editor.sgTilan, Qt::Key_Space);
    QTest::keyClick(editor.mmoEditcell, Qt::Key_Return);
    editor.mmoEditcell->insertPlainText(QStringLiteral("王五 赵六"));
    ok &= Save(editor, folder, QStringLiteral("TfmEditTilanGrid-editing.png"));
    editor.sgTilan->setFocus();
    editor.sgTilan->setRangeSelected(QTableWidgetSelectionRange(2, 0, 3, 1), true);
    ok &= Save(editor, folder, QStringLiteral("TfmEditTilanGrid-selection.png"));

    ok &= SaveToolForms(folder);
    ok &= SaveSettingsForm(folder);

    vkl::StopDrawingLayer();
    return ok ? 0 : 1;
}
