// A printer for tests: every answer is a field the test sets, every failure
// a text that makes the matching calls throw, the dialogs run a script, and
// the printed pages are images at the printer's resolution.
#pragma once

#include "document/print/IPrinter.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vkl::test {

// Plays both the printer and its device context from plain public fields, so a test can set up a
// state, run printing code and then read back what happened. Queries return those fields, or first
// throw when the matching error text is set. A print job runs from BeginDoc through any NewPage
// calls to EndDoc or Abort, and an open job is recognised by painter_ being non-null. Drawing
// lands on page_, which is copied into pages when the page is finished.
class FakePrinter : public vkl::IPrinter, public vkl::IDeviceContext {
public:
    int PrinterCount() const override { return printers; }
    vkl::IDeviceContext& Handle() override { return *this; }

    int GetDeviceCaps(vkl::DeviceCap cap) const override
    {
        // A capability with no entry in caps reads as 0, whereas PagePixels and StartPage throw
        // std::out_of_range for a missing size or resolution.
        Fail(capsError);
        const auto found = caps.find(cap);
        return found != caps.end() ? found->second : 0;
    }

    vkl::PrinterOrientation Orientation() const override
    {
        Fail(orientationError);
        return orientation;
    }
    void SetOrientation(vkl::PrinterOrientation value) override
    {
        // Checked before the write, so a throwing call leaves both the orientation and its counter
        // as they were.
        Fail(orientationError);
        orientation = value;
        ++orientationWrites;
    }

    bool GetDeviceMode(vkl::TPrinterDeviceMode& mode) const override
    {
        Fail(deviceModeError);
        // Without a device mode the caller's `mode` is left untouched and only the false result
        // tells.
        if (hasDeviceMode)
            mode = deviceMode;
        return hasDeviceMode;
    }
    bool SetDevicePaperSize(std::int16_t paperSize) override
    {
        Fail(deviceModeError);
        if (hasDeviceMode) {
            deviceMode.paperSize = paperSize;
            ++paperWrites;
        }
        return hasDeviceMode;
    }

    int PaperCount() const override
    {
        Fail(paperListError);
        // A set paperCount overrides the length of names, so a test can make the count disagree
        // with the lists.
        return paperCount.value_or(static_cast<int>(names.size()));
    }
    std::vector<QString> PaperNames() const override
    {
        Fail(paperListError);
        return names;
    }
    std::vector<QString> PaperKeys() const override
    {
        Fail(paperListError);
        return keys;
    }
    std::vector<int> PaperIds() const override
    {
        Fail(paperListError);
        return ids;
    }

    bool ExecSetupDialog(QWidget*) override
    {
        // Counted before the possible throw, so a dialog that fails still counts as run.
        ++setupDialogRuns;
        Fail(dialogError);
        // The script gets this printer and can change its fields, as a user's choices would; its
        // result is the dialog's answer.
        return setupDialog ? setupDialog(*this) : false;
    }
    bool ExecPrintDialog(QWidget*) override
    {
        ++printDialogRuns;
        Fail(dialogError);
        return printDialog ? printDialog(*this) : false;
    }

    QPainter* BeginDoc(const QString& title) override
    {
        // Refused while a job is open; the title and pages of that job then stay as they are.
        if (failBegin || painter_ != nullptr)
            return nullptr;
        jobTitle = title;
        pages.clear();
        StartPage();
        return painter_.get();
    }
    bool NewPage() override
    {
        if (failNewPage || painter_ == nullptr)
            return false;
        // The painter has to finish before page_ is stored and then replaced by a new image.
        painter_->end();
        pages.push_back(page_);
        StartPage();
        return true;
    }
    bool EndDoc() override
    {
        if (painter_ == nullptr)
            return false;
        painter_->end();
        painter_.reset();
        // A failing end still closes the job, but the last page is not added; pages finished
        // earlier remain.
        if (failEnd)
            return false;
        pages.push_back(page_);
        return true;
    }
    void Abort() override
    {
        if (painter_ != nullptr)
            painter_->end();
        painter_.reset();
        pages.clear();
        // Set even when no job was open, and BeginDoc does not clear it.
        aborted = true;
    }

    // The drawable area at the printer's resolution, as the page image.
    QSize PagePixels() const
    {
        const double dpiX = caps.at(vkl::DeviceCap::LogPixelsX);
        const double dpiY = caps.at(vkl::DeviceCap::LogPixelsY);
        // Millimetres to pixels: with the default caps, 200 mm at 96 dpi gives 755.9, rounded to
        // 756, and 100 mm gives 378.
        return QSize(static_cast<int>(std::lround(caps.at(vkl::DeviceCap::HorzSize) * dpiX / 25.4)),
                     static_cast<int>(std::lround(caps.at(vkl::DeviceCap::VertSize) * dpiY / 25.4)));
    }

    int printers = 1;
    vkl::PrinterOrientation orientation = vkl::PrinterOrientation::Portrait;
    bool hasDeviceMode = true;
    vkl::TPrinterDeviceMode deviceMode{9, QStringLiteral("A4")};
    // Unset: the number of names.
    std::optional<int> paperCount;
    std::vector<QString> names;
    std::vector<QString> keys;
    std::vector<int> ids;
    std::map<vkl::DeviceCap, int> caps = {
        {vkl::DeviceCap::HorzSize, 200},  {vkl::DeviceCap::VertSize, 100},       {vkl::DeviceCap::LogPixelsX, 96},
        {vkl::DeviceCap::LogPixelsY, 96}, {vkl::DeviceCap::PhysicalOffsetX, 17}, {vkl::DeviceCap::PhysicalOffsetY, 19},
    };

    // Non-empty: the calls of that kind throw PrinterError with this text.
    QString orientationError;
    QString deviceModeError;
    QString capsError;
    QString paperListError;
    QString dialogError;

    // What the dialogs do; unset: the user cancels.
    std::function<bool(FakePrinter&)> setupDialog;
    std::function<bool(FakePrinter&)> printDialog;
    int setupDialogRuns = 0;
    int printDialogRuns = 0;
    int orientationWrites = 0;
    int paperWrites = 0;

    bool failBegin = false;
    bool failNewPage = false;
    bool failEnd = false;
    QString jobTitle;
    std::vector<QImage> pages;
    bool aborted = false;

private:
    static void Fail(const QString& error)
    {
        if (!error.isEmpty())
            throw vkl::PrinterError(error);
    }

    void StartPage()
    {
        page_ = QImage(PagePixels(), QImage::Format_ARGB32_Premultiplied);
        // Dots per inch to dots per metre, an inch being 0.0254 m: 96 dpi becomes 3780.
        const double dpm = caps.at(vkl::DeviceCap::LogPixelsX) / 0.0254;
        page_.setDotsPerMeterX(static_cast<int>(std::lround(dpm)));
        page_.setDotsPerMeterY(static_cast<int>(std::lround(caps.at(vkl::DeviceCap::LogPixelsY) / 0.0254)));
        page_.fill(Qt::white);
        painter_ = std::make_unique<QPainter>(&page_);
    }

    QImage page_;
    std::unique_ptr<QPainter> painter_;
};

} // namespace vkl::test
