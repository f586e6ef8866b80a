// The saved games: six slots to save to and load from, each a file in the current folder.
#include "solo/SoloWindow.h"

#include "platform/core/MessageBox.h"
#include "solo/BufferedPaintBox.h"
#include "solo/GameDrawing.h"
#include "solo/GameTexts.h"
#include "solo/SaveFile.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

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

void showSaveError(QWidget* parent, const QString& text)
{
    platform::messageBox(parent, QString::fromUtf8(texts::SaveErrorCaption), text, platform::MsgIcon::Warning,
        platform::MsgButtons::Ok);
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
        connect(save, &QAction::triggered, this, [this, fileName] { saveGame(fileName); });
        QAction* load = loadItems->addAction(QString::fromUtf8(slot.caption));
        load->setObjectName(QLatin1String(slot.loadItem));
        connect(load, &QAction::triggered, this, [this, fileName] { loadGame(fileName); });
        if (i == DefaultSlot) {
            save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
            load->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
        }
    }
}

void SoloWindow::saveGame(const QString& fileName)
{
    // Works in every state and changes none.
    if (!writeSaveFile(fileName, encodeSaveRecord(game_.progress())))
        showSaveError(this, QString::fromUtf8(texts::SaveFailed));
}

void SoloWindow::loadGame(const QString& fileName)
{
    if (!QFileInfo::exists(fileName)) {
        showSaveError(this,
            QString::fromUtf8(texts::SaveMissingPrefix) + fileName
                + QString::fromUtf8(texts::SaveMissingSuffix));
        return;
    }
    SaveRecord record;
    if (!readSaveFile(fileName, record)) {
        showSaveError(this, QString::fromUtf8(texts::LoadFailed));
        return;
    }
    // Idle, this starts a game for the record to replace; whatever the state, it ends paused.
    startGame();
    pauseGame();
    game_.restoreProgress(decodeSaveRecord(record));

    // The full-width colon until the next gravity tick shows its own label.
    shownScore_.reset();
    scoreLabel_->setText(QString::fromUtf8(texts::LoadedScorePrefix) + QString::number(game_.score()));
    scoreLabel_->adjustSize();
    // The falling piece stays as it was and is drawn over the loaded grid.
    repaintGamePicture();
    paintBox_->showDrawn(paintBox_->rect());
}

} // namespace solo
