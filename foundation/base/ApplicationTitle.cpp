/*
 * Keeps the title in one function-local static, created on first use; an empty title reads as
 * QCoreApplication's name.
 */
#include "foundation/base/ApplicationTitle.h"

#include <QCoreApplication>

namespace {

QString& StoredTitle()
{
    static QString title;
    return title;
}

} // namespace

void SetApplicationTitle(const QString& title)
{
    StoredTitle() = title;
}

QString ApplicationTitle()
{
    const QString& title = StoredTitle();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}
