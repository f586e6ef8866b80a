// The saved games: six slots to save to and load from, each a file in the current folder, or in
// the user's data folder for an installed copy.
#include "solo/SoloWindow.h"

#include "platform/core/MessageBox.h"
#include "solo/BufferedPaintBox.h"
#include "solo/GameDrawing.h"
#include "solo/GameTexts.h"
#include "solo/SaveFile.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <functional>

namespace solo {

namespace {

struct Slot {
    const char* saveItem;
    const char* loadItem;
    const char* caption;
    const char* fileName;
};
constexpr Slot Slots[] = {
    {"SaveData1", "LoadData1", "档案一", "Save1.dat"},
    {"SaveData2", "LoadData2", "档案二", "Save2.dat"},
    {"SaveData3", "LoadData3", "档案三", "Save3.dat"},
    {"SaveData4", "LoadData4", "档案四", "Save4.dat"},
    {"SaveData5", "LoadData5", "档案五", "Save5.dat"},
    {"SaveDefaultItem", "LoadDefaultItem", "默认档案(&D)", "Default.dat"},
};
constexpr std::size_t DefaultSlot = 5;

// The one place a slot's failure is shown: in the box the player knows for it, its own caption
// and icon. Any other error goes on to the standard error box.
void reportingSlotErrors(QWidget* window, const std::function<void()>& command)
{
    try {
        command();
    } catch (const SaveFileError& e) {
        platform::messageBox(window, QString::fromUtf8(texts::SaveErrorCaption), e.text(),
            platform::MsgIcon::Warning, platform::MsgButtons::Ok);
    }
}

// A name relative to the current folder stays so, as the file boxes show it.
QString savedGamePath(const platform::UserFiles& userFiles, const QString& fileName)
{
    return userFiles.folder(platform::UserFileKind::Data, QString()) + fileName;
}

} // namespace

void SoloWindow::buildSaveMenu()
{
    saveMenu_ = menuBar()->addMenu(QStringLiteral("存储(&S)"));
    saveMenu_->setObjectName(QStringLiteral("MenuSaveLoad"));
    QMenu* saveItems = saveMenu_->addMenu(QStringLiteral("存储游戏(&S) "));
    saveItems->setObjectName(QStringLiteral("SaveDataItem"));
    QMenu* loadItems = saveMenu_->addMenu(QStringLiteral("读取游戏(&L)"));
    loadItems->setObjectName(QStringLiteral("LoadDataItem"));
    for (std::size_t i = 0; i < std::size(Slots); ++i) {
        const Slot& slot = Slots[i];
        const QString fileName = QLatin1String(slot.fileName);
        if (i == DefaultSlot) {
            saveItems->addSeparator();
            loadItems->addSeparator();
        }
        QAction* save = saveItems->addAction(QString::fromUtf8(slot.caption));
        save->setObjectName(QLatin1String(slot.saveItem));
        connect(save, &QAction::triggered, this,
            [this, fileName] { reportingSlotErrors(this, [&] { saveGame(fileName); }); });
        QAction* load = loadItems->addAction(QString::fromUtf8(slot.caption));
        load->setObjectName(QLatin1String(slot.loadItem));
        connect(load, &QAction::triggered, this,
            [this, fileName] { reportingSlotErrors(this, [&] { loadGame(fileName); }); });
        if (i == DefaultSlot) {
            save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
            load->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
        }
    }
}

void SoloWindow::saveGame(const QString& fileName)
{
    // Works in every state and changes none.
    try {
        userFiles_.makeFolder(platform::UserFileKind::Data);
    } catch (const platform::Error& e) {
        throw SaveFileError(QString::fromUtf8(texts::SaveFailed), e.text());
    }
    writeSaveFile(savedGamePath(userFiles_, fileName), encodeSaveRecord(game_.progress()));
}

void SoloWindow::loadGame(const QString& fileName)
{
    // Read first: a slot that fails leaves the game as it was.
    const SaveRecord record = readSaveFile(savedGamePath(userFiles_, fileName));
    // The model takes the record and ends paused (idle, it starts a game first, whose falling
    // piece stays); the window then shows the result, as a start and a pause would leave it.
    if (game_.phase() == SoloGame::Phase::Idle) {
        game_.start();
        closeQuestion_.gameBegun();
    }
    if (game_.pause())
        setMessage(QString::fromUtf8(texts::Paused));
    game_.restoreProgress(decodeSaveRecord(record));
    playfieldCover_->show();
    followGameState();

    // The full-width colon until the next gravity tick shows its own label.
    shownScore_.reset();
    scoreLabel_->setText(QString::fromUtf8(texts::LoadedScorePrefix) + QString::number(game_.score()));
    scoreLabel_->adjustSize();
    // The falling piece stays as it was and is drawn over the loaded grid.
    repaintGamePicture();
    paintBox_->showDrawn(paintBox_->rect());
}

} // namespace solo
