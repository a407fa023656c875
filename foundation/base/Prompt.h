// Message boxes and questions of the program, behind one service.
//
// Model code reports to the user through these functions; the application
// installs an implementation over QMessageBox, tests install a recorder that
// answers as scripted. Without an installed service the messages go to stderr
// and questions take their default answer.
#pragma once

#include <QString>

#include <deque>
#include <vector>

namespace vkl {

enum class PromptIcon { Information, Warning, Error, Question };

enum class PromptAnswer { Ok, Yes, No, Cancel };

class IPromptService {
public:
    virtual ~IPromptService() = default;
    virtual void ShowMessage(const QString& text, const QString& caption, PromptIcon icon) = 0;
    // `defaultButton` (Yes or No) is the answer the Enter key gives.
    virtual PromptAnswer AskYesNo(const QString& text, const QString& caption, PromptAnswer defaultButton) = 0;
    virtual PromptAnswer AskYesNoCancel(const QString& text, const QString& caption) = 0;
};

// Writes every prompt to stderr; questions are answered No (Cancel for the
// three-way question), the safe choice when nobody can be asked.
class StderrPromptService : public IPromptService {
public:
    void ShowMessage(const QString& text, const QString& caption, PromptIcon icon) override;
    PromptAnswer AskYesNo(const QString& text, const QString& caption, PromptAnswer defaultButton) override;
    PromptAnswer AskYesNoCancel(const QString& text, const QString& caption) override;
};

// Records every prompt and answers questions from a script (first in, first
// out); when the script is empty, questions get `defaultAnswer`.
class RecordingPromptService : public IPromptService {
public:
    enum class Kind { Message, YesNo, YesNoCancel };
    struct Record {
        Kind kind;
        QString text;
        QString caption;
        PromptIcon icon;
        PromptAnswer defaultButton = PromptAnswer::Yes; // of a yes/no question
    };

    void ShowMessage(const QString& text, const QString& caption, PromptIcon icon) override;
    PromptAnswer AskYesNo(const QString& text, const QString& caption, PromptAnswer defaultButton) override;
    PromptAnswer AskYesNoCancel(const QString& text, const QString& caption) override;

    void Script(PromptAnswer answer) { script_.push_back(answer); }
    void Clear();
    const std::vector<Record>& Records() const { return records_; }
    // Texts of the recorded prompts, in order, for compact assertions.
    std::vector<QString> Texts() const;

    PromptAnswer defaultAnswer = PromptAnswer::No;

private:
    PromptAnswer Answer();

    std::vector<Record> records_;
    std::deque<PromptAnswer> script_;
};

// Installs the service used from now on (not owned); null restores the
// stderr service.
void SetPromptService(IPromptService* service);
IPromptService& CurrentPromptService();

void ShowMessage(const QString& text, const QString& caption, PromptIcon icon = PromptIcon::Information);
bool AskYesNo(const QString& text, const QString& caption, PromptAnswer defaultButton = PromptAnswer::Yes);
PromptAnswer AskYesNoCancel(const QString& text, const QString& caption);

} // namespace vkl
