// The application title: the product name that the start-up sets once, which
// the program's plain message boxes and its print jobs carry as caption and
// title. Every layer reads it here, so a renamed product shows its own name
// wherever the program names itself.
#pragma once

#include <QString>

// Sets the title (the start-up does, before any window shows).
void SetApplicationTitle(const QString& title);
// The title set; the application's name until the start-up sets one.
QString ApplicationTitle();
