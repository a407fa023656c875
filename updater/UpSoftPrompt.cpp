#include "updater/UpSoftPrompt.h"

#include <QMessageBox>

namespace upsoft {

void TopmostMessageBox::ShowMessage(const QString& text, const QString& caption, UpSoftIcon icon)
{
    QMessageBox box(icon == UpSoftIcon::Warning ? QMessageBox::Warning : QMessageBox::Information, caption, text,
                    QMessageBox::Ok, parent_);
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
