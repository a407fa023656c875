// A stand-in for the main window around document windows and tools in tests:
// it records the read-outs and the commands the window asks for, installs a
// select tool when the select-tool button is "clicked", answers the save
// dialog as scripted, and runs the autosave pacing timer on a clock the test
// moves by hand (60 s, started at construction like the real one).
//
// Header only, so that every test executable linking the commands layer can
// use it. Creating one installs it as the host; destroying it removes it and
// deletes the current tool.
#pragma once

#include "commands/tools/CCommand.h"
#include "commands/tools/IDocumentWindowHost.h"
#include "document/TVklGra.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace vkl::test {

// What a tool was told, one entry per call, for tests of the routing.
struct ToolCall {
    enum Kind { LButtonDown, MouseMove, RButtonDown, KeyDown, RButtonUp, LButtonUp, DblClick } kind;
    int modifier = 0;
    CVklPos point;
    std::uint16_t key = 0;
};

// A tool that records every call and finishes when told to. Its id is
// given; 44 makes it stand for the select tool (the right button pans, and
// its right release finishes it, as the select tool's does).
class RecordingTool : public CCommand {
public:
    explicit RecordingTool(std::int32_t id = 77) : id_(id) {}

    std::int32_t GetCmdType() const override { return id_; }
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra&, int modifier, const CVklPos& point) override
    {
        return Record(ToolCall::LButtonDown, dm, modifier, point, finishOnLButtonDown);
    }
    std::int32_t OnMouseMove(CVklDrawMode dm, TVklGra&, int modifier, const CVklPos& point) override
    {
        if (onMove)
            onMove(dm, point);
        return Record(ToolCall::MouseMove, dm, modifier, point, finishOnMouseMove);
    }
    std::int32_t OnRButtonDown(CVklDrawMode dm, TVklGra&, int modifier, const CVklPos& point) override
    {
        return Record(ToolCall::RButtonDown, dm, modifier, point, finishOnRButtonDown);
    }
    std::int32_t OnKeyDown(CVklDrawMode dm, TVklGra&, std::uint16_t& key, int modifier) override
    {
        calls.push_back({ToolCall::KeyDown, modifier, CVklPos(), key});
        lastContext = dm;
        finished = finished || finishOnKey;
        return 0;
    }
    std::int32_t OnRButtonUp(CVklDrawMode dm) override
    {
        Record(ToolCall::RButtonUp, dm, 0, CVklPos(), id_ == CmdSelect);
        return 0;
    }
    std::int32_t OnLButtonUp(CVklDrawMode dm, TVklGra&, int modifier, const CVklPos& point) override
    {
        return Record(ToolCall::LButtonUp, dm, modifier, point, finishOnLButtonUp);
    }
    void OnDblClick(CVklDrawMode dm, TVklGra& document) override
    {
        CCommand::OnDblClick(dm, document);
        Record(ToolCall::DblClick, dm, 0, CVklPos(), false);
    }

    std::vector<ToolCall::Kind> Kinds() const
    {
        std::vector<ToolCall::Kind> kinds;
        for (const ToolCall& c : calls)
            kinds.push_back(c.kind);
        return kinds;
    }

    bool finishOnLButtonDown = false;
    bool finishOnMouseMove = false;
    bool finishOnRButtonDown = false;
    bool finishOnLButtonUp = false;
    bool finishOnKey = false;
    // Drawing of the tool's own during a move (a rubber band).
    std::function<void(const CVklDrawMode&, const CVklPos&)> onMove;
    std::vector<ToolCall> calls;
    CVklDrawMode lastContext;

private:
    std::int32_t Record(ToolCall::Kind kind, const CVklDrawMode& dm, int modifier, const CVklPos& point, bool finish)
    {
        calls.push_back({kind, modifier, point, 0});
        lastContext = dm;
        finished = finished || finish;
        return 0;
    }

    std::int32_t id_;
};

class DocumentWindowTestHost : public IDocumentWindowHost {
public:
    static constexpr double SaveTimerSeconds = 60.0;

    explicit DocumentWindowTestHost(const QString& appDir = QString()) : appDir_(appDir)
    {
        SetDocumentWindowHost(this);
    }
    ~DocumentWindowTestHost() override
    {
        CurrentCommand.reset();
        SetDocumentWindowHost(nullptr);
    }
    DocumentWindowTestHost(const DocumentWindowTestHost&) = delete;
    DocumentWindowTestHost& operator=(const DocumentWindowTestHost&) = delete;

    // Makes a tool current as a tool button of the main window does: the
    // select-tool button is no longer down (unless it is the select tool).
    template <typename Tool> Tool& Install(std::unique_ptr<Tool> tool)
    {
        Tool& t = *tool;
        selectToolDown = t.GetCmdType() == CmdSelect;
        CurrentCommand = std::move(tool);
        return t;
    }
    // The select tool the host installs: a recording one with id 44, unless
    // selectToolMaker makes another (the real select tool).
    RecordingTool* SelectTool() const { return dynamic_cast<RecordingTool*>(CurrentCommand.get()); }

    // ---- Read-outs.
    void ShowPrompt(const QString& text) override { prompt = text; }
    void ShowInputBox(const QString& text) override
    {
        inputBox = text;
        inputBoxVisible = true;
    }
    void HideInputBox() override { inputBoxVisible = false; }
    void ResetLineWidthStepper() override { ++stepperResets; }
    void SetLineWidthText(const QString& text) override { lineWidthText = text; }

    // ---- Select tool.
    void ClickSelectTool() override
    {
        ++selectToolClicks;
        if (selectToolMaker)
            CurrentCommand = selectToolMaker();
        else
            CurrentCommand = std::make_unique<RecordingTool>(CmdSelect);
        selectToolDown = true;
    }
    void SetSelectToolDown() override { selectToolDown = true; }
    bool IsSelectToolDown() const override { return selectToolDown; }

    // ---- Autosave pacing on the test's clock.
    bool IsSaveTimerActive() const override { return timerRunning && now - timerStartedAt < SaveTimerSeconds; }
    void StartSaveTimer() override
    {
        timerRunning = true;
        timerStartedAt = now;
    }
    QString AppDir() const override { return appDir_; }

    // ---- Saving.
    bool ExecuteSaveDialog(QString& path) override
    {
        ++saveDialogRuns;
        path = saveDialogPath;
        return saveDialogAnswer;
    }
    QString SaveAsFile(TVklGra& document, const QString& path) override
    {
        document.SaveAs(path);
        return path;
    }

    // ---- Popup commands.
    void TriggerMainCommand(const QString& name) override { commands.push_back(name); }
    void PasteEntities(const CVklPos& at) override { pastes.push_back(at); }

    QString prompt;
    QString inputBox;
    bool inputBoxVisible = false;
    int stepperResets = 0;
    QString lineWidthText;
    bool selectToolDown = true;
    int selectToolClicks = 0;
    double now = 0.0;
    double timerStartedAt = 0.0;
    bool timerRunning = true;
    bool saveDialogAnswer = false;
    QString saveDialogPath;
    int saveDialogRuns = 0;
    std::vector<QString> commands;
    std::vector<CVklPos> pastes;
    std::function<std::unique_ptr<CCommand>()> selectToolMaker;

private:
    QString appDir_;
};

} // namespace vkl::test
