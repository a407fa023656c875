// The prompt service of the running program: message boxes over QMessageBox,
// owned by the active window and kept above the other windows.
#pragma once

#include "foundation/base/Prompt.h"

namespace vkl {

class QtPromptService : public IPromptService {
public:
    void ShowMessage(const QString& text, const QString& caption, PromptIcon icon) override;
    PromptAnswer AskYesNo(const QString& text, const QString& caption, PromptAnswer defaultButton) override;
    PromptAnswer AskYesNoCancel(const QString& text, const QString& caption) override;
};

} // namespace vkl
