/*
 * Builds a small fixed-size form around one borrowed block. FormCreate copies the block's
 * displayName into the edit once the controls exist, and btnokClick copies it back before
 * accepting. Every other way out goes through reject and leaves the block alone, so the edit is
 * the sole working copy of the name.
 */
#include "library/Tfmedittuku.h"

#include "document/forms/FormSupport.h"
#include "entities/annotation/CZuhe.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int ClientWidth = 258;
constexpr int ClientHeight = 126;
constexpr int ButtonBarHeight = 41;
constexpr int FontPixels = 12;

} // namespace

Tfmedittuku::Tfmedittuku(QWidget* owner, CZuhe* block) : QDialog(owner), FBlock(block)
{
    setObjectName(QStringLiteral("fmedittuku"));
    setWindowTitle(QStringLiteral("修改图块名"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    vkl::SetDialogFont(this, QStringLiteral("宋体"), FontPixels);
    setFixedSize(ClientWidth, ClientHeight);

    lbl1 = new QLabel(QStringLiteral("图块名："), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->setGeometry(16, 32, 60, 22);
    edtzuhename = new QLineEdit(this);
    edtzuhename->setObjectName(QStringLiteral("edtzuhename"));
    edtzuhename->setGeometry(76, 30, 164, 24);

    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("pnlbottom"));
    bar->setFrameShape(QFrame::StyledPanel);
    bar->setGeometry(0, ClientHeight - ButtonBarHeight, ClientWidth, ButtonBarHeight);
    btnok = new QPushButton(QStringLiteral("确定"), bar);
    btnok->setObjectName(QStringLiteral("btnok"));
    btnok->setGeometry(84, 8, 75, 25);
    // Enter typed in the name edit presses this button.
    btnok->setDefault(true);
    btncancel = new QPushButton(QStringLiteral("取消"), bar);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    btncancel->setGeometry(169, 8, 75, 25);
    connect(btnok, &QPushButton::clicked, this, &Tfmedittuku::btnokClick);
    // Esc rejects the dialog as the cancel button does.
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);

    // Must come after the edit is created, because it writes into edtzuhename.
    FormCreate();
    vkl::CentreOnScreen(this);
}

void Tfmedittuku::FormCreate()
{
    if (FBlock)
        edtzuhename->setText(FBlock->displayName);
}

void Tfmedittuku::btnokClick()
{
    // The name is stored before accept(), so a caller that sees the dialog accepted finds the new
    // name already in the block.
    if (FBlock)
        FBlock->displayName = edtzuhename->text();
    accept();
}
