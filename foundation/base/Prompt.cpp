/*
 * Sends messages and questions to one process-wide service: the installed one, or a stderr writer
 * while none is set. The free functions look the service up on each call, so a change takes effect
 * at the next prompt. The recorder shows nothing; it stores each prompt and answers from its
 * queue.
 */
#include "foundation/base/Prompt.h"

#include <cstdio>

namespace vkl {

namespace {

StderrPromptService& FallbackService()
{
    static StderrPromptService service;
    return service;
}

// Not owned: whoever installs a service must replace it or set null before destroying it, or the
// next prompt uses a dangling pointer.
IPromptService* g_service = nullptr;

const char* IconName(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Information:
        return "information";
    case PromptIcon::Warning:
        return "warning";
    case PromptIcon::Error:
        return "error";
    case PromptIcon::Question:
        return "question";
    }
    return "";
}

void Print(const char* kind, const QString& text, const QString& caption)
{
    std::fprintf(stderr, "[%s] %s: %s\n", kind, caption.toUtf8().constData(), text.toUtf8().constData());
}

} // namespace

void StderrPromptService::ShowMessage(const QString& text, const QString& caption, PromptIcon icon)
{
    Print(IconName(icon), text, caption);
}

// The default button is ignored: even when Enter would mean Yes, the answer is No.
PromptAnswer StderrPromptService::AskYesNo(const QString& text, const QString& caption, PromptAnswer)
{
    Print("question", text, caption);
    return PromptAnswer::No;
}

PromptAnswer StderrPromptService::AskYesNoCancel(const QString& text, const QString& caption)
{
    Print("question", text, caption);
    return PromptAnswer::Cancel;
}

void RecordingPromptService::ShowMessage(const QString& text, const QString& caption, PromptIcon icon)
{
    records_.push_back({Kind::Message, text, caption, icon});
}

PromptAnswer RecordingPromptService::AskYesNo(const QString& text, const QString& caption, PromptAnswer defaultButton)
{
    // The default button is only recorded; the reply comes from Answer().
    records_.push_back({Kind::YesNo, text, caption, PromptIcon::Question, defaultButton});
    return Answer();
}

PromptAnswer RecordingPromptService::AskYesNoCancel(const QString& text, const QString& caption)
{
    records_.push_back({Kind::YesNoCancel, text, caption, PromptIcon::Question});
    return Answer();
}

// Resets the default answer too, so nothing set before carries into the next use.
void RecordingPromptService::Clear()
{
    records_.clear();
    script_.clear();
    defaultAnswer = PromptAnswer::No;
}

std::vector<QString> RecordingPromptService::Texts() const
{
    std::vector<QString> texts;
    texts.reserve(records_.size());
    for (const Record& r : records_)
        texts.push_back(r.text);
    return texts;
}

// Uses up one scripted answer per question without matching it to the kind: a scripted Cancel can
// reach a yes/no question.
PromptAnswer RecordingPromptService::Answer()
{
    if (script_.empty())
        return defaultAnswer;
    PromptAnswer a = script_.front();
    script_.pop_front();
    return a;
}

void SetPromptService(IPromptService* service)
{
    g_service = service;
}

IPromptService& CurrentPromptService()
{
    return g_service ? *g_service : FallbackService();
}

void ShowMessage(const QString& text, const QString& caption, PromptIcon icon)
{
    CurrentPromptService().ShowMessage(text, caption, icon);
}

bool AskYesNo(const QString& text, const QString& caption, PromptAnswer defaultButton)
{
    // Only Yes counts as consent; No, Cancel and Ok all give false.
    return CurrentPromptService().AskYesNo(text, caption, defaultButton) == PromptAnswer::Yes;
}

PromptAnswer AskYesNoCancel(const QString& text, const QString& caption)
{
    return CurrentPromptService().AskYesNoCancel(text, caption);
}

} // namespace vkl
