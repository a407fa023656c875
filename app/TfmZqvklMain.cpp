/*
 * Assembles the main window and handles its start, the requests that reach it from outside and its
 * closing. The constructor builds actions and menus, then the widget areas, then connects the
 * commands, and afterwards installs the host through which the document windows reach this window.
 * Recent-file items and later starts do not open a drawing here; they emit one signal that carries
 * the path. On closing, the document windows are asked first, and the current tool is dropped once
 * none of them refuses. The host registration and the current tool are shared state outside the
 * window, so the destructor has to clear them.
 */
#include "app/TfmZqvklMain.h"

#include "app/MainWindowHost.h"
#include "app/TAboutBox.h"
#include "app/TPageScroller.h"
#include "app/ToolCommands.h"
#include "app/Vklpublicvar.h"
#include "commands/tools/CCommand.h"
#include "foundation/base/Utilities.h"
#include "foundation/draw/CVklDrawMode.h"
#include "library/TSymbolPanel.h"

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <cmath>

namespace {

// The widths of the status bar's five panels, in pixels; they share the bar
// in these proportions.
constexpr int kStatusPanelWidths[] = {250, 194, 194, 188, 375};
// Interval of the autosave pacing timer.
constexpr int kTimeSaveMs = 60000;

QWidget* NewPanel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

} // namespace

TfmZqvklMain::TfmZqvklMain(const QString& appDir, QWidget* parent) : QMainWindow(parent), appDir_(appDir)
{
    setObjectName(QStringLiteral("fmZqvklMain"));

    BuildActions();
    BuildMenus();

    auto* central = NewPanel(this, "MainClient");
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The area pointers are null until their Build call has run, so each call must stay ahead of
    // the addWidget that uses its panel.
    BuildTopTools();
    column->addWidget(pnlMainTop);
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    BuildPalette();
    middle->addWidget(pnlVklTools);
    BuildDocumentArea();
    // Stretch 1 gives the splitter the width the palette leaves; the middle row gets the remaining
    // height in the same way.
    middle->addWidget(spltuku, 1);
    column->addLayout(middle, 1);
    BuildBottomStrip();
    column->addWidget(pnlbottomtools);
    setCentralWidget(central);
    BuildStatusBar();
    BuildToolRoutes();

    TimeSave = new QTimer(this);
    TimeSave->setObjectName(QStringLiteral("TimeSave"));
    TimeSave->setInterval(kTimeSaveMs);
    connect(TimeSave, &QTimer::timeout, this, &TfmZqvklMain::TimeSaveTimer);
    TimeSave->start();
    BuildFileDialogs();
    ConnectDocumentCommands();
    ConnectStyleCommands();
    ConnectEditCommands();
    ConnectViewCommands();
    vkl::ConnectToolCommands(*this);
    ConnectLibraryCommands();

    // The document windows reach this window through the host from now on.
    host_ = std::make_unique<vkl::MainWindowHost>(*this);
    // A plain pointer is registered while host_ keeps the ownership, which is why the destructor
    // withdraws it.
    vkl::SetDocumentWindowHost(host_.get());

    // FormCreate: caption, recent files, menus.
    setWindowTitle(GetAppTitle(appDir_) + QLatin1Char(' ') +
                   GetFileVersionText(QCoreApplication::applicationFilePath()));
    // The exit item's position is looked up in the finished menu, so it stays right when items are
    // added before it. BuildMenus must have run by now.
    LoadRecentFiles(FRecentFiles, RecentFilesIniPath(), File1, static_cast<int>(File1->actions().indexOf(FileExitItem)),
                    [this](QAction* item) { OpenRecentFile(item); });
    AdjustMenusAtStart();
    UpdateWindowActions();
}

// Members are destroyed after this body and the child widgets later still, by the base class.
// Whatever could call back into the window is therefore cut off here by hand. The host is
// withdrawn only if it is still this window's own, so one installed by another window stays.
TfmZqvklMain::~TfmZqvklMain()
{
    // The document area reports its windows closing while this window is
    // half destroyed; nothing here may hear it.
    MdiClient->disconnect(this);
    // The document windows go with this window, after the host: they must
    // not reach it any more.
    if (vkl::DocumentWindowHost() == host_.get())
        vkl::SetDocumentWindowHost(nullptr);
    // The tool belongs to this window's session, closed or not.
    CurrentCommand.reset();
    // Released while the child widgets still exist.
    FSymbolPanel.reset();
}

QString TfmZqvklMain::RecentFilesIniPath() const
{
    return appDir_ + QStringLiteral("zqvklIniFile.INI");
}

// Left of the splitter is the MDI area, right of it the symbol panel: a row with the category box
// and close button, and below it a scroller holding the scroll area around pboxtuku.
void TfmZqvklMain::BuildDocumentArea()
{
    spltuku = new QSplitter(Qt::Horizontal, this);
    spltuku->setObjectName(QStringLiteral("spltuku"));
    spltuku->setHandleWidth(4);
    spltuku->setChildrenCollapsible(false);

    MdiClient = new QMdiArea(spltuku);
    MdiClient->setObjectName(QStringLiteral("MdiClient"));
    MdiClient->setBackground(palette().brush(QPalette::Dark));
    // The signal also arrives with a null window when no document window is active any more.
    // Giving this window as context lets the destructor's disconnect remove the lambda.
    connect(MdiClient, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        UpdateWindowActions();
        DocumentWindowActivated(window);
    });

    pnltuku = NewPanel(spltuku, "pnltuku");
    // An explicit minimum replaces the one the layout would impose, so the panel can become
    // narrower than its contents.
    pnltuku->setMinimumWidth(1);
    auto* column = new QVBoxLayout(pnltuku);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    pnlRighttop = NewPanel(pnltuku, "pnlRighttop");
    pnlRighttop->setFixedHeight(27);
    auto* top = new QHBoxLayout(pnlRighttop);
    top->setContentsMargins(2, 2, 2, 2);
    top->setSpacing(2);
    cbbChartype = new QComboBox(pnlRighttop);
    cbbChartype->setObjectName(QStringLiteral("cbbChartype"));
    cbbChartype->setMinimumWidth(0);
    // Keeps a long entry from widening the box, and with it the panel.
    cbbChartype->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    closetukubut = new QToolButton(pnlRighttop);
    closetukubut->setObjectName(QStringLiteral("closetukubut"));
    closetukubut->setText(QStringLiteral("×"));
    closetukubut->setToolTip(QStringLiteral("关闭图库"));
    closetukubut->setAutoRaise(true);
    closetukubut->setFixedSize(23, 23);
    top->addWidget(cbbChartype, 1);
    top->addWidget(closetukubut);
    column->addWidget(pnlRighttop);

    pgscrTuku = new TPageScroller(Qt::Vertical, pnltuku);
    pgscrTuku->setObjectName(QStringLiteral("pgscrTuku"));
    pgscrTuku->SetButtonSize(30);
    pnlEnyTools = NewPanel(nullptr, "pnlEnyTools");
    auto* host = new QVBoxLayout(pnlEnyTools);
    host->setContentsMargins(0, 0, 0, 0);
    scboxtuyuan = new QScrollArea(pnlEnyTools);
    scboxtuyuan->setObjectName(QStringLiteral("scboxtuyuan"));
    scboxtuyuan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scboxtuyuan->verticalScrollBar()->setSingleStep(32);
    scboxtuyuan->setWidgetResizable(true);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it.
    pboxtuku = new QWidget;
    pboxtuku->setObjectName(QStringLiteral("pboxtuku"));
    pboxtuku->setBackgroundRole(QPalette::Base);
    pboxtuku->setAutoFillBackground(true);
    // A right click only emits a signal; poptuku does not open by itself.
    pboxtuku->setContextMenuPolicy(Qt::CustomContextMenu);
    scboxtuyuan->setWidget(pboxtuku);
    host->addWidget(scboxtuyuan);
    pgscrTuku->SetControl(pnlEnyTools);
    column->addWidget(pgscrTuku, 1);

    poptuku = new QMenu(pboxtuku);
    poptuku->setObjectName(QStringLiteral("poptuku"));
    renamepop = poptuku->addAction(QStringLiteral("重命名"));
    renamepop->setObjectName(QStringLiteral("renamepop"));
    delpop = poptuku->addAction(QStringLiteral("删除"));
    delpop->setObjectName(QStringLiteral("delpop"));

    // Adding them again in this order fixes the indexes: 0 is the document area, 1 the symbol
    // panel. The stretch factors and SetSymbolPanelWidth depend on that. When the window is
    // resized, the document area takes the difference.
    spltuku->addWidget(MdiClient);
    spltuku->addWidget(pnltuku);
    spltuku->setStretchFactor(0, 1);
    spltuku->setStretchFactor(1, 0);
}

void TfmZqvklMain::BuildBottomStrip()
{
    pnlbottomtools = NewPanel(this, "pnlbottomtools");
    pnlbottomtools->setFixedHeight(30);
    auto* row = new QHBoxLayout(pnlbottomtools);
    row->setContentsMargins(0, 1, 0, 1);
    row->setSpacing(4);

    pnlBotcmd = NewPanel(pnlbottomtools, "pnlBotcmd");
    BuildStripButtons();
    row->addWidget(pnlBotcmd);

    pnlShowdata = NewPanel(pnlbottomtools, "pnlShowdata");
    auto* data = new QHBoxLayout(pnlShowdata);
    data->setContentsMargins(0, 0, 0, 0);
    data->setSpacing(4);
    paneltishi = NewPanel(pnlShowdata, "paneltishi");
    auto* prompt = new QHBoxLayout(paneltishi);
    prompt->setContentsMargins(0, 0, 0, 0);
    lbtishi = new QLineEdit(QStringLiteral("提示信息"), paneltishi);
    lbtishi->setObjectName(QStringLiteral("lbtishi"));
    lbtishi->setFrame(false);
    lbtishi->setReadOnly(true);
    // Display only: a click here must not take the keyboard focus from the drawing.
    lbtishi->setFocusPolicy(Qt::NoFocus);
    lbtishi->setMinimumWidth(260);
    QPalette navy = lbtishi->palette();
    navy.setColor(QPalette::Text, QColor(0, 0, 128));
    lbtishi->setPalette(navy);
    prompt->addWidget(lbtishi);
    paneltishi->hide();
    data->addWidget(paneltishi);

    stabar = new QStatusBar(pnlShowdata);
    stabar->setObjectName(QStringLiteral("stabar"));
    stabar->setSizeGripEnabled(false);
    stabarPanel = new QLabel(stabar);
    stabarPanel->setObjectName(QStringLiteral("stabarPanel"));
    stabarPanel->setTextFormat(Qt::PlainText);
    stabarPanel->setMinimumWidth(63);
    QPalette red = stabarPanel->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    stabarPanel->setPalette(red);
    stabar->addWidget(stabarPanel, 1);
    data->addWidget(stabar, 1);
    row->addWidget(pnlShowdata, 1);
}

void TfmZqvklMain::BuildStatusBar()
{
    StatusBar = statusBar();
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    int index = 0;
    for (const int width : kStatusPanelWidths) {
        auto* panel = new QLabel(StatusBar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(index++));
        // The panels show names and texts of the drawing: never as markup.
        panel->setTextFormat(Qt::PlainText);
        panel->setMinimumWidth(0);
        // Ignoring the text's own width keeps a long text from pushing the others aside, so the
        // stretch factors alone decide. They add up to 1201: in a bar 1600 pixels wide the first
        // panel gets about 1600 * 250 / 1201 = 333, spacing aside.
        panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        StatusBar->addWidget(panel, width);
        StatusPanels.push_back(panel);
    }
}

int TfmZqvklMain::SymbolPanelOpenWidth()
{
    // The factor is 40 / 25.4, millimetres to inches. The fraction is cut off, not rounded: 96 dpi
    // gives 151.18 and so 151, 120 dpi gives 188.98 and so 188.
    return static_cast<int>(std::trunc(ScreenDpiX * 1.5748031496062993));
}

void TfmZqvklMain::SetSymbolPanelWidth(int pixels)
{
    // A total of 1200 and a panel of 151 leave 1200 - 151 - 4 = 1045 for the documents. The lower
    // limit of 1 keeps that size positive when the panel asks for more than there is.
    const int total = spltuku->width() > 0 ? spltuku->width() : width();
    spltuku->setSizes({std::max(1, total - pixels - spltuku->handleWidth()), pixels});
}

void TfmZqvklMain::AdjustMenusAtStart()
{
    if (SoftNameFileExists(appDir_)) {
        // A menu's entry in the menu bar is its action, so that is what has to be hidden.
        Helpmenu->menuAction()->setVisible(false);
        menuLinkHelp->setVisible(false);
    }
    SetSymbolPanelWidth(SymbolPanelOpenWidth());
}

// The current window stays current while another application (or a dialog
// of this one) is active.
QMdiSubWindow* TfmZqvklMain::ActiveDocumentWindow() const
{
    // activeSubWindow() would return null in those cases.
    return MdiClient->currentSubWindow();
}

void TfmZqvklMain::ShowPrompt(const QString& text)
{
    stabarPanel->setText(text);
}

void TfmZqvklMain::ShowInputBox(const QString& text)
{
    paneltishi->show();
    lbtishi->setText(text);
}

void TfmZqvklMain::HideInputBox()
{
    paneltishi->hide();
}

void TfmZqvklMain::ReceiveHandOff(const QString& text)
{
    // A later start that names no file just brings the window forward.
    const QString path = UnquoteParam(text);
    if (!path.isEmpty())
        Q_EMIT openDocumentRequested(path);
    // Only the minimised bit is cleared and the maximised one set; other state bits are kept.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    show();
    raise();
    activateWindow();
}

void TfmZqvklMain::OpenRecentFile(QAction* item)
{
    const QString path = vkl::RecentFileOfItem(item);
    if (!path.isEmpty())
        Q_EMIT openDocumentRequested(path);
}

void TfmZqvklMain::FileExit1Execute()
{
    // Goes through closeEvent, so the document windows can still refuse.
    close();
}

void TfmZqvklMain::HelpAbout1Execute()
{
    TAboutBox box(appDir_, this);
    box.exec();
}

void TfmZqvklMain::menuHelpClick()
{
    QDesktopServices::openUrl(QUrl(vkl::OnlineHelpAddress()));
}

void TfmZqvklMain::acLinkhelpExecute()
{
    QDesktopServices::openUrl(QUrl(vkl::BuiltInWebSite()));
}

bool TfmZqvklMain::event(QEvent* event)
{
    // Hints of the controls show in the status bar's first panel.
    if (event->type() == QEvent::StatusTip) {
        if (!StatusPanels.empty())
            StatusPanels.front()->setText(static_cast<QStatusTipEvent*>(event)->tip());
        // Passing the event on would make QMainWindow show the hint as a temporary message, which
        // hides the panels. An empty hint clears the first panel; before BuildStatusBar has run
        // the hint is dropped.
        return true;
    }
    return QMainWindow::event(event);
}

void TfmZqvklMain::FormClose()
{
    CurrentCommand.reset();
}

void TfmZqvklMain::closeEvent(QCloseEvent* event)
{
    // Every document window asks first; one that refuses keeps the program
    // open.
    MdiClient->closeAllSubWindows();
    // closeAllSubWindows reports no result, so a refusal shows as a window that is still visible.
    // An empty list would be the wrong test, since a closed window may be listed until it is
    // deleted. Windows that agreed stay closed even if another refuses.
    for (const QMdiSubWindow* window : MdiClient->subWindowList()) {
        if (window->isVisible()) {
            event->ignore();
            return;
        }
    }
    // Done only after the last refusal is ruled out, so a cancelled exit keeps the current tool.
    FormClose();
    event->accept();
}
