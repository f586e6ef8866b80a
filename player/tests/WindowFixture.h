/*
 * Lets a test drive the window's controls and see what reached the device. playerWithTracks writes
 * both list files before it builds the player over the fixture's media; control, action and button
 * then look up objects below the window by object name. PaintCounter can be attached to a widget
 * to count its repaints.
 */
#pragma once
// The real window over a fake media device, and ways to reach its controls by design name.
#include "FakeMedia.h"
#include "PlayerFixture.h"

#include "player/CheckListView.h"
#include "player/MediaOpenDialog.h"
#include "player/Panels.h"
#include "player/PlaybackTimers.h"

#include "platform/banner/ScrollingBanner.h"
#include "platform/core/DialogOwner.h"
#include "platform/media/WaveVolume.h"
#include "platform/menus/MenuCommands.h"
#include "platform/text/Ansi.h"
#include "platform/timer/Timer.h"

#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

namespace player_test {

using player::MediaMode;

class WindowTest : public PlayerFixture {
protected:
    FakeMedia media;

    // For n = 2 the path file holds /m/t0.mp3 and /m/t1.mp3 and the name file t0.mp3 and t1.mp3,
    // each line ended by CR LF. The player points at media, so it must not outlive the fixture.
    std::unique_ptr<player::Tunedeck> playerWithTracks(int n)
    {
        QByteArray paths, names;
        for (int i = 0; i < n; ++i) {
            paths += QStringLiteral("/m/t%1.mp3\r\n").arg(i).toLatin1();
            names += QStringLiteral("t%1.mp3\r\n").arg(i).toLatin1();
        }
        writeProgramFile(player::kPathListFile, paths);
        writeProgramFile(player::kNameListFile, names);
        return makePlayer({}, &media);
    }
    // Counts line ends, so a last line without CR LF is left out: "a\r\nb" gives 1.
    static int lines(const QByteArray& bytes) { return int(bytes.count("\r\n")); }
};

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // False lets the event go on to the widget, which still paints itself.
        return false;
    }
    int count = 0;
};

// A control of the window by its design name.
template<typename T> T* control(player::Tunedeck& deck, const char* designName)
{
    T* found = deck.window().findChild<T*>(QLatin1String(designName));
    // The failure is recorded but the test goes on, so the caller gets null and must not use it
    // unchecked.
    if (!found)
        ADD_FAILURE() << "no control " << designName;
    return found;
}
inline QAction* action(player::Tunedeck& deck, const char* designName)
{
    return control<QAction>(deck, designName);
}
inline QPushButton* button(player::Tunedeck& deck, const char* designName)
{
    return control<QPushButton>(deck, designName);
}

} // namespace player_test
