// Editing a cell of the table editor: the text box laid over the cell, how
// it opens, grows, commits and is thrown away, and the keys of the grid and
// of the box.
#include "document/forms/TfmEditTilanGrid.h"

#include "foundation/draw/GdiHelpers.h"
#include "foundation/text/GdiText.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTableWidget>
#include <QTextBlock>

#include <algorithm>

namespace {

// The line measured for the height of one line of the box.
const char16_t* const MeasuredLine = u"平面图";

// True when nothing but characters of code 32 and below is left of the
// line once they are taken off both ends.
bool IsBlankLine(const QString& line)
{
    // An empty line counts as blank too, because the test finds no character to fail on. A
    // full-width space (code 12288) is above 32, so a line holding one is kept by CommitEditor.
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() <= 32; });
}

// Decides whether losing the focus ends the edit. Switching to another window or opening a popup,
// such as the box's own context menu, must not commit and hide the box; other reasons, such as Tab
// or a click elsewhere in the form, do.
bool IsFocusLostToOwnWindow(const QFocusEvent* focus)
{
    return focus->reason() != Qt::ActiveWindowFocusReason && focus->reason() != Qt::PopupFocusReason;
}

} // namespace

// The edited cell is remembered by its first column and row and looked up on each call, so no
// pointer into model_.cells is stored. The returned pointer holds only until that vector changes.
// Null means that no edit is open or that no cell starts at that position.
TTilanCell* TfmEditTilanGrid::EditedCell()
{
    if (!editing_)
        return nullptr;
    for (TTilanCell& cell : model_.cells)
        if (cell.column == editing_->first && cell.row == editing_->second)
            return &cell;
    return nullptr;
}

std::vector<QString> TfmEditTilanGrid::EditorLines() const
{
    const QString text = mmoEditcell->toPlainText();
    // Splitting an empty text would yield one empty line, while an empty box must count as no
    // lines.
    if (text.isEmpty())
        return {};
    // For example "a\nb\n" splits into "a", "b" and "", and the last is dropped, leaving two
    // lines. A lone "\n" leaves one empty line.
    QStringList parts = text.split(QLatin1Char('\n'));
    // A final line break ends the last line; it opens no new one.
    if (text.endsWith(QLatin1Char('\n')))
        parts.removeLast();
    return std::vector<QString>(parts.begin(), parts.end());
}

void TfmEditTilanGrid::SetCurrent(int32_t column, int32_t row)
{
    // The table widget takes the row first, the reverse of this method's own order.
    sgTilan->setCurrentCell(row, column);
}

// Opens the box over the merged cell that holds the grid's current position. It returns without
// opening when the table is empty or no cell is found, so callers that go on to use the box must
// test its visibility.
void TfmEditTilanGrid::StartEdit()
{
    if (model_.GetColumnCount() == 0 || model_.GetRowCount() == 0)
        return;
    // The grid reports -1 when it has no current cell; the edit then starts at the first column or
    // row.
    const int32_t column = std::max(sgTilan->currentColumn(), 0);
    const int32_t row = std::max(sgTilan->currentRow(), 0);
    const TTilanCell* cell = model_.FindMergedCell(column, row);
    if (!cell)
        return;
    const QRect rect = GetMergedCellRect(*cell);
    const QPoint corner = sgTilan->viewport()->mapTo(gridHost_, rect.topLeft());
    pnlCenter->ensureVisible(corner.x(), corner.y(), 0, 0);
    // Loading comes before placing, because PlaceEditor measures the box's font and text to find
    // its size.
    LoadEditor(*cell);
    PlaceEditor(*cell);
    mmoEditcell->show();
    mmoEditcell->raise();
    mmoEditcell->setFocus(Qt::OtherFocusReason);
}

void TfmEditTilanGrid::LoadEditor(const TTilanCell& cell)
{
    mmoEditcell->setFont(vkl::FontFromRecord(nullptr, cell.font));
    QPalette palette = mmoEditcell->palette();
    // A font carries no colour, so the text colour of the record goes in through the palette.
    palette.setColor(QPalette::Text, vkl::ToQColor(cell.font.color));
    mmoEditcell->setPalette(palette);
    editing_ = std::make_pair(cell.column, cell.row);
    QStringList lines;
    for (const QString& line : cell.lines)
        lines << line;
    mmoEditcell->setPlainText(lines.join(QLatin1Char('\n')));
    // Setting the text puts the caret at the start, where the first Left key would already leave
    // the cell.
    mmoEditcell->moveCursor(QTextCursor::End);
}

void TfmEditTilanGrid::PlaceEditor(const TTilanCell& cell)
{
    const QRect rect = GetMergedCellRect(cell);
    const QPoint corner = sgTilan->viewport()->mapTo(gridHost_, rect.topLeft());
    // The box covers at least the whole merged cell and is larger where the text needs it. A cell
    // 80 pixels wide with text needing 100 gets a box of 100.
    const int width = std::max(rect.width(), GetEditorTextWidth());
    const int height = std::max(rect.height(), GetEditorTextHeight());
    mmoEditcell->setGeometry(corner.x() + 1, corner.y() + 1, width, height);
    UpdateScrollBars();
}

// With a line of 16 pixels, "a\nb" needs 2 + 2 * 17 = 36. The text "a\n" also needs 36: one line
// gives 19, and the final break adds 17 for the empty line the caret stands on, which EditorLines
// leaves out.
int TfmEditTilanGrid::GetEditorTextHeight() const
{
    // The box lays its lines out one line spacing apart; its frame takes the
    // 2 pixels, and each line one more for the caret.
    const QFontMetrics metrics(mmoEditcell->font());
    const int line = std::max(metrics.boundingRect(QString::fromUtf16(MeasuredLine)).height(), metrics.lineSpacing());
    const int n = static_cast<int>(EditorLines().size());
    int height = 2 + n * (line + 1);
    if (mmoEditcell->toPlainText().endsWith(QLatin1Char('\n')))
        height += line + 1;
    return height;
}

int TfmEditTilanGrid::GetEditorTextWidth() const
{
    const QFontMetrics metrics(mmoEditcell->font());
    int width = 2;
    for (const QString& line : EditorLines())
        width = 3 + std::max(width, metrics.horizontalAdvance(line));
    return width;
}

// Writes the box's text to the model without its blank lines, so "a", "", "b" is stored as two
// lines and a text of blanks empties the cell. The box stays visible; mmoEditcellExit hides it.
void TfmEditTilanGrid::CommitEditor()
{
    TTilanCell* cell = EditedCell();
    // Cleared after the lookup, which needs it. From here a second call does nothing, as when an
    // arrow key has committed and the loss of focus then calls again.
    editing_.reset();
    if (!cell)
        return;
    std::vector<QString> kept;
    for (const QString& line : EditorLines())
        if (!IsBlankLine(line))
            kept.push_back(line);
    cell->lines = std::move(kept);
    RepaintGrid();
}

void TfmEditTilanGrid::mmoEditcellChange()
{
    // While the box is hidden its size is left to PlaceEditor, which runs after LoadEditor has
    // filled it.
    if (!mmoEditcell->isVisible())
        return;
    // The box grows with its text; it never shrinks while open.
    const int width = std::max(mmoEditcell->width(), GetEditorTextWidth());
    const int height = std::max(mmoEditcell->height(), GetEditorTextHeight());
    if (width != mmoEditcell->width() || height != mmoEditcell->height()) {
        mmoEditcell->resize(width, height);
        UpdateScrollBars();
    }
}

void TfmEditTilanGrid::mmoEditcellExit()
{
    CommitEditor();
    mmoEditcell->hide();
    UpdateScrollBars();
}

void TfmEditTilanGrid::sgTilanDblClick()
{
    StartEdit();
}

// Sees the keys of the grid and the box before they do. Returning true keeps the event from the
// widget; false lets the widget handle it as well, which the focus and release events here rely
// on.
bool TfmEditTilanGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == sgTilan) {
        if (event->type() == QEvent::KeyPress)
            return sgTilanKeyPress(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::KeyRelease)
            sgTilanKeyUp(static_cast<QKeyEvent*>(event));
        return false;
    }
    if (watched == mmoEditcell) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (mmoEditcellKeyPress(key))
                return true;
            mmoEditcellKeyDown(key);
            return false;
        }
        case QEvent::KeyRelease:
            mmoEditcellKeyUp();
            return false;
        case QEvent::FocusOut:
            if (IsFocusLostToOwnWindow(static_cast<QFocusEvent*>(event)))
                mmoEditcellExit();
            return false;
        default:
            return false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TfmEditTilanGrid::sgTilanKeyPress(QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The grid moves to the next cell itself.
        return false;
    // Swallowed so that they don't reach the dialog, where Enter would press the default button
    // and Escape would close the form.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    // A plain space opens the cell with its text kept, unlike the other characters, which replace
    // it.
    case Qt::Key_Space:
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        StartEdit();
        return true;
    default:
        break;
    }
    const bool backspace = key->key() == Qt::Key_Backspace;
    const QString typed = key->text();
    // Arrow and function keys carry no text and Delete carries code 127, so none of them counts as
    // a character; they go on to the grid.
    const bool character = !typed.isEmpty() && typed[0].unicode() >= 32 && typed[0] != QChar(0x7F) &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!backspace && !character)
        return false;
    const QString text = backspace ? QString() : typed;
    // With the box already open, a character reaching the grid is added at the end of the box's
    // first line and the rest of the text stays.
    if (mmoEditcell->isVisible()) {
        QTextCursor cursor(mmoEditcell->document()->firstBlock());
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertText(text);
        return true;
    }
    StartEdit();
    // StartEdit may have opened nothing, for instance in an empty table. Backspace arrives here
    // with an empty text and so opens an empty box.
    if (mmoEditcell->isVisible()) {
        // Typing replaces the cell's text once committed.
        mmoEditcell->setPlainText(text);
        mmoEditcell->moveCursor(QTextCursor::End);
    }
    return true;
}

void TfmEditTilanGrid::sgTilanKeyUp(QKeyEvent* key)
{
    // Acts on the final release of F2; the releases sent while the key is held down are ignored.
    if (key->key() == Qt::Key_F2 && !key->isAutoRepeat())
        StartEdit();
}

bool TfmEditTilanGrid::mmoEditcellKeyPress(QKeyEvent* key)
{
    if (key->key() == Qt::Key_Escape) {
        // Throw the changes away and go on editing the cell as it was.
        if (const TTilanCell* cell = EditedCell()) {
            // The model still has the text from before the edit, since the box writes to it only
            // on commit. PlaceEditor then also takes back any growth of the box.
            const TTilanCell original = *cell;
            LoadEditor(original);
            PlaceEditor(original);
            mmoEditcell->show();
            mmoEditcell->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }
    if (key->key() == Qt::Key_Tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const TTilanCell* cell = EditedCell();
        int32_t column = 0;
        int32_t row = std::max(sgTilan->currentRow(), 0);
        if (cell) {
            // Tab goes to the column after the merged cell and stays on the current row if the
            // cell covers it. In a three-column table, a cell over columns 1 to 2 and rows 0 to 1
            // gives column 3, which wraps to column 0. Row 0 becomes 1 and is then raised to 2,
            // below the cell; past the last row it returns to row 0.
            int32_t lastColumn = 0, lastRow = 0;
            cell->GetLastColumnRow(lastColumn, lastRow);
            column = lastColumn + 1;
            row = std::clamp(row, cell->row, lastRow);
        }
        if (column >= model_.GetColumnCount()) {
            column = 0;
            row += 1;
            if (cell)
                row = std::max(row, cell->row + cell->rowSpan);
        }
        if (row >= model_.GetRowCount())
            row = 0;
        SetCurrent(column, row);
        // Leaving the box commits and hides it.
        sgTilan->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

// Lets an arrow key leave the cell when the caret can go no further. It runs before the box
// handles the key, so it sees the caret's old position: from position 1, Left first moves to 0,
// and only the next press leaves.
void TfmEditTilanGrid::mmoEditcellKeyDown(QKeyEvent* key)
{
    const TTilanCell* cell = EditedCell();
    if (!cell)
        return;
    int32_t lastColumn = 0, lastRow = 0;
    cell->GetLastColumnRow(lastColumn, lastRow);
    const QTextCursor cursor = mmoEditcell->textCursor();
    // The neighbour is taken beyond the whole merged cell, but on the row or column the grid was
    // on. From a cell over columns 1 to 2 and rows 1 to 3 with row 2 current, Left goes to column
    // 0, row 2, and Down goes to row 4.
    const int32_t currentColumn = std::clamp(sgTilan->currentColumn(), cell->column, lastColumn);
    const int32_t currentRow = std::clamp(sgTilan->currentRow(), cell->row, lastRow);
    switch (key->key()) {
    case Qt::Key_Left:
        if (cursor.selectionStart() == 0 && cell->column > 0) {
            SetCurrent(cell->column - 1, currentRow);
            CommitEditor();
        }
        break;
    case Qt::Key_Up:
        if (cursor.blockNumber() == 0 && cell->row > 0) {
            SetCurrent(currentColumn, cell->row - 1);
            CommitEditor();
        }
        break;
    case Qt::Key_Right:
        if (cursor.selectionStart() == mmoEditcell->toPlainText().size() && lastColumn < model_.GetColumnCount() - 1) {
            SetCurrent(lastColumn + 1, currentRow);
            CommitEditor();
        }
        break;
    case Qt::Key_Down:
        if (cursor.blockNumber() == mmoEditcell->blockCount() - 1 && lastRow < model_.GetRowCount() - 1) {
            SetCurrent(currentColumn, lastRow + 1);
            CommitEditor();
        }
        break;
    default:
        break;
    }
}

// The focus moves on the release because the box still has to receive the press that committed the
// cell. A visible box without an edited cell is the sign that this happened.
void TfmEditTilanGrid::mmoEditcellKeyUp()
{
    // After an arrow key committed the cell, the grid takes the focus back,
    // which hides the box.
    if (mmoEditcell->isVisible() && !editing_)
        sgTilan->setFocus(Qt::OtherFocusReason);
}
