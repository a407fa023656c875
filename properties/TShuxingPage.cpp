/*
 * These are the defaults a kind's page builds on: the input check walks CheckedFields(), so a page
 * that lists no fields passes.
 */
#include "properties/TShuxingPage.h"

#include "foundation/base/Numbers.h"

#include <QLineEdit>

TShuxingPage::TShuxingPage(Tshuxingfm& form, const char* name, const QString& caption) : form_(form), caption_(caption)
{
    setObjectName(QString::fromLatin1(name));
}

void TShuxingPage::LoadKind(const CEntity&) {}

QLineEdit* TShuxingPage::FirstInvalidField() const
{
    for (QLineEdit* field : CheckedFields()) {
        // A null entry is skipped, and so counts as passed.
        if (field && !IsRealNumberText(field->text()))
            return field;
    }
    return nullptr;
}

void TShuxingPage::ApplyKind(CEntity&) {}

std::vector<QLineEdit*> TShuxingPage::CheckedFields() const
{
    return {};
}

QWidget* TShuxingPage::InitialFocus() const
{
    return nullptr;
}
