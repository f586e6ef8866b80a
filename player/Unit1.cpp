// TForm1: construction, the creation steps, the close steps and the window's own events.
#include "player/Unit1.h"

#include "player/CheckListView.h"
#include "player/FileTypes.h"
#include "player/Panels.h"

#include "platform/banner/ScrollingBanner.h"
#include "platform/core/Application.h"
#include "platform/core/Folders.h"
#include "platform/menus/MenuCommands.h"
#include "platform/timer/Timer.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLayout>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QUrl>

namespace player {

namespace {
// Handlers reached through signals report their errors here rather than unwinding through Qt.
template<typename F> auto reported(F f)
{
    // The handler is copied into the lambda, so it outlives the connect call. The lambda takes no
    // parameters, so Qt drops the signal's arguments, such as a button's checked flag or a bar's
    // new value.
    return [f] { platform::reportErrors(f); };
}
} // namespace

// Needs the application object to exist already, since the path and the arguments are read from
// it.
FormOptions FormOptions::fromApplication()
{
    FormOptions o;
    o.programFolder = platform::programFolder();
    o.executable = QCoreApplication::applicationFilePath();
    o.arguments = QCoreApplication::arguments();
    o.copyDataName = copyDataSocketName();
    return o;
}

// A device is created and owned here only when the options bring none; otherwise the caller's
// device is driven and must outlive the form. The banner callback looks up SecretPanel1 when it is
// called, so it can be handed over before the controls are built.
TForm1::TForm1(const FormOptions& options, QWidget* parent)
    : QMainWindow(parent)
    , options_(options)
    , ownMedia_(options.media ? nullptr : std::make_unique<MediaDeviceControl>())
    , media_(options.media ? options.media : ownMedia_.get())
    , transport_(playlist_, *media_, [this](const QString& text) { SecretPanel1->setText(text); })
{
    buildControls();
    buildMenus();
    Timer1 = new platform::Timer(this, 1000, true);
    Timer2 = new platform::Timer(this, 1000, true);
    Timer5 = new platform::Timer(this, 10, true);
    Timer6 = new platform::Timer(this, 100, false);
    // Comes after the controls, menus and timers, because it dereferences their pointers.
    connectHandlers();
    // Ties the window to its layout's size hint, so the user can't resize it. Activating the
    // layout applies this now instead of at a later layout event.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();
    move(316, 107);
    // Comes last: a file on the command line is loaded in here and sets the banner, which needs
    // the finished controls.
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::connectHandlers()
{
    const std::pair<QAction*, void (TForm1::*)()> commands[] = {
        {N2, &TForm1::N2Click},
        {N3, &TForm1::N3Click},
        {N5, &TForm1::N5Click},
        {N6, &TForm1::N6Click},
        {N7, &TForm1::N7Click},
        {N8, &TForm1::N8Click},
        {N9, &TForm1::N9Click},
        {N10, &TForm1::N10Click},
        {N11, &TForm1::N11Click},
        {N12, &TForm1::N12Click},
        {N14, &TForm1::N14Click},
        {N15, &TForm1::N15Click},
        {N16, &TForm1::N16Click},
        {N33, &TForm1::N33Click},
    };
    // The init-capture is needed because C++17 doesn't let a lambda capture a structured binding
    // by name.
    for (const auto& [item, handler] : commands)
        connect(item, &QAction::triggered, this, reported([this, handler = handler] { (this->*handler)(); }));

    const std::pair<QPushButton*, void (TForm1::*)()> buttons[] = {
        {Button4, &TForm1::Button4Click},
        {Button5, &TForm1::Button5Click},
        {Button6, &TForm1::Button6Click},
        {Button7, &TForm1::Button7Click},
        {Button8, &TForm1::Button8Click},
        {BitBtn1, &TForm1::BitBtn1Click},
        {Button1, &TForm1::Button1Click},
        {qavr, &TForm1::qavrClick},
    };
    for (const auto& [b, handler] : buttons)
        connect(b, &QPushButton::clicked, this, reported([this, handler = handler] { (this->*handler)(); }));

    // valueChanged also fires when code moves the bar, not only when the user drags it.
    connect(ScrollBarVolume, &QScrollBar::valueChanged, this, reported([this] { ScrollBarVolumeChange(); }));
    connect(
        ScrollBarBalance, &QScrollBar::valueChanged, this, reported([this] { ScrollBarBalanceChange(); }));
    Panel4->onMouseDown
        = [this](Qt::MouseButton button, QPoint at) { Panel4MouseDown(button, at.x(), at.y()); };
    checkshow->onUserSelect = [this](int row) { checkshowClick(row); };
    checkshow->onDoubleClick = [this] { platform::reportErrors([this] { checkshowDblClick(); }); };

    Timer1->onTimer = [this] { Timer1Timer(); };
    Timer2->onTimer = [this] { Timer2Timer(); };
    Timer5->onTimer = [this] { Timer5Timer(); };
    Timer6->onTimer = [this] { Timer6Timer(); };

    // The text is captured by reference, so it is valid only for the duration of this call.
    copyData_.onCopyData
        = [this](const QByteArray& text) { platform::reportErrors([this, &text] { WMCopyData(text); }); };
    platform::installMenuShortcuts(this, {N1});
}

void TForm1::FormCreate()
{
    platform::runSteps({
        [] {
            // The advertising banner's opening call comes with the window shell.
        },
        [this] {
            // setChecked doesn't emit triggered, so N33Click doesn't run; the two timers are
            // therefore set by hand to match the unchecked entry.
            N33->setChecked(false);
            Timer1->setEnabled(true);
            Timer6->setEnabled(false);
        },
        [] {
            // Topmost from the window flags; position and size stay.
        },
        [this] {
            registerfiletype(QStringLiteral(".wma"), QStringLiteral("qavrinfile"), kFileTypeDescription,
                options_.executable, options_.executable);
            registerfiletype(QStringLiteral(".mp3"), QStringLiteral("qavrin1file"), kFileTypeDescription,
                options_.executable, options_.executable);
            // The option guards only the desktop registration; the two file types above are
            // registered either way.
            if (options_.registerDesktopOpener)
                registerDesktopOpener(options_.executable);
        },
        [this] {
            // Argument 0 is the program name. With no argument 1, value() gives an empty string
            // instead of failing, and the step ends there.
            const QString file = options_.arguments.value(1);
            if (file.isEmpty())
                return;
            LoadAndPlay(file);
            // Skipped when the load throws, so a file that fails doesn't get its name shown here.
            SetBanner(displayName(file));
        },
        [this] { copyData_.start(options_.copyDataName); },
        [this] { createMissingListFiles(options_.programFolder); },
        [this] {
            // The flag is set only once the load has returned. If the load throws, the flag isn't
            // set here, and FormClose then leaves the list files alone.
            loadListFiles(playlist_, options_.programFolder);
            listsLoaded_ = true;
        },
        [this] { setAcceptDrops(true); },
        [] {
            // Plug-ins come with the plug-in host.
        },
    });
}

void TForm1::registerfiletype(const QString& extension, const QString& progId, const QString& description,
    const QString& iconPath, const QString& commandPath)
{
    registerFileType(extension, progId, description, iconPath, commandPath);
}

void TForm1::FormClose()
{
    // Plug-ins are freed and the advertising banner closed here once those exist.
    // Lists that never loaded would replace a playlist the user still has on disk.
    if (listsLoaded_)
        saveListFiles(playlist_, options_.programFolder);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A close step that fails keeps the window open, with the lists as they are; the error
    // reaches the standard error box.
    event->ignore();
    FormClose();
    event->accept();
}

void TForm1::contextMenuEvent(QContextMenuEvent* event)
{
    // The pop-up is the client area's; the menu bar has none.
    if (!centralWidget()->geometry().contains(event->pos())) {
        // An ignored event goes on to the parent widget, if there is one.
        event->ignore();
        return;
    }
    // The hit test uses the form's own coordinates, as the central widget's geometry does, but the
    // menu needs screen coordinates. popup() returns without waiting for a choice.
    PopupMenu1->popup(event->globalPos());
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    // Without this acceptance Qt wouldn't deliver the drop. Remote links pass here too and are
    // sorted out in dropEvent.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->acceptProposedAction();
    WMDropFiles(paths);
}

} // namespace player
