// The updater's message boxes, behind one small interface: the program shows
// them as topmost QMessageBoxes, tests install a recorder.
#pragma once

#include <QString>

#include <vector>

class QWidget;

namespace upsoft {

enum class UpSoftIcon { Information, Warning };

class IUpSoftPrompt {
public:
    virtual ~IUpSoftPrompt() = default;
    virtual void ShowMessage(const QString& text, const QString& caption, UpSoftIcon icon) = 0;
};

// A modal message box with an OK button that stays above every other window:
// the drawing program has just closed, and the user must not miss the result.
class TopmostMessageBox : public IUpSoftPrompt {
public:
    explicit TopmostMessageBox(QWidget* parent) : parent_(parent) {}
    void ShowMessage(const QString& text, const QString& caption, UpSoftIcon icon) override;

private:
    QWidget* parent_;
};

// Records every message, for tests.
class RecordingUpSoftPrompt : public IUpSoftPrompt {
public:
    struct Record {
        QString text;
        QString caption;
        UpSoftIcon icon;
    };

    void ShowMessage(const QString& text, const QString& caption, UpSoftIcon icon) override
    {
        records_.push_back({text, caption, icon});
    }
    const std::vector<Record>& Records() const { return records_; }
    std::vector<QString> Texts() const;

private:
    std::vector<Record> records_;
};

} // namespace upsoft
