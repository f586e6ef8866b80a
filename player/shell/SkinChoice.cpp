/*
 * Keeps the chosen skin's path in an ini file and applies it through the skin engine, on the
 * user's command or from the stored record.
 */
#include "player/shell/SkinChoice.h"

#include "platform/core/Folders.h"
#include "platform/ini/ProfileIni.h"
#include "platform/skin/SkinEngine.h"

#include <QDir>
#include <QFileInfo>

namespace player {

namespace {
const QString kSection = QStringLiteral("vesk");
const QString kKey = QStringLiteral("皮肤");
} // namespace

SkinChoiceStore::SkinChoiceStore(QString folder)
    : iniFile_(QDir(folder).filePath(QStringLiteral("skin.ini")))
{
}

QString SkinChoiceStore::lastSkinFile() const
{
    return platform::readProfileString(iniFile_, kSection, kKey, QString());
}

void SkinChoiceStore::rememberSkinFile(const QString& fullPath)
{
    platform::writeProfileString(iniFile_, kSection, kKey, fullPath);
}

void changeSkin(platform::skin::SkinEngine& engine, SkinChoiceStore& store, const SkinFileQuestion& ask)
{
    // The destructor runs on each way out: a cancelled question, a normal end or an exception from
    // the load.
    struct SkinningOnAfterwards {
        platform::skin::SkinEngine& engine;
        ~SkinningOnAfterwards() { engine.setActive(true); }
    } on {engine};
    const QString chosen = ask(
        QStringLiteral("皮肤文件|*.skn"), QDir(platform::currentFolder()).filePath(QStringLiteral("skins")));
    if (chosen.isEmpty())
        return;
    // Made absolute so the record does not depend on the current folder of a later start.
    const QString fullPath = QFileInfo(chosen).absoluteFilePath();
    // Recorded after a successful load, so a refused file leaves the old entry. Separators become
    // native here and are turned back in restoreChosenSkin.
    if (engine.loadSkinFile(fullPath))
        store.rememberSkinFile(QDir::toNativeSeparators(fullPath));
}

void restoreChosenSkin(platform::skin::SkinEngine& engine, const SkinChoiceStore& store)
{
    const QString recorded = store.lastSkinFile();
    if (!recorded.isEmpty())
        engine.loadSkinFile(QDir::fromNativeSeparators(recorded));
    engine.setActive(true);
}

} // namespace player
