// The failure of one step of an update, carrying the text shown to the user.
#pragma once

#include <QString>

#include <stdexcept>

namespace upsoft {

class UpSoftError : public std::runtime_error {
public:
    explicit UpSoftError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& Text() const { return text_; }

private:
    QString text_;
};

} // namespace upsoft
