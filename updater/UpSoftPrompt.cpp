#include "updater/UpSoftPrompt.h"

#include <QMessageBox>

namespace upsoft {

void TopmostMessageBox::ShowMessage(const QString& text, const QString& caption, UpSoftIcon icon)
{
    QMessageBox box(icon == UpSoftIcon::Warning ? QMessageBox::Warning : QMessageBox::Information, caption, text,
                    QMessageBox::Ok, parent_);
    // The texts carry what the server sent (its status line): shown as they
    // are, never read as markup with links or pictures.
    box.setTextFormat(Qt::PlainText);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

std::vector<QString> RecordingUpSoftPrompt::Texts() const
{
    std::vector<QString> texts;
    texts.reserve(records_.size());
    for (const Record& r : records_)
        texts.push_back(r.text);
    return texts;
}

} // namespace upsoft
