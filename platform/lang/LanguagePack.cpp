#include "platform/lang/LanguagePack.h"

#include "platform/core/Error.h"
#include "platform/core/Folders.h"
#include "platform/ini/ProfileIni.h"
#include "platform/lang/LanguageFile.h"
#include "platform/lang/LanguageTargets.h"
#include "platform/lang/ListValue.h"

#include <QDir>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace platform {

namespace {

const QString infoSection = QStringLiteral("INFO");
const QString captionKey = QStringLiteral("000000");

// The owner's components: every object below it, each before its children, siblings in the
// order they were added. Guarded, as re-labelling one may delete another.
void collectComponents(const QObject* parent, QList<QPointer<QObject>>& out)
{
    for (QObject* child : parent->children()) {
        out.append(child);
        collectComponents(child, out);
    }
}

bool isProfileBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\v');
}

// The profile reader trims blanks around a value and strips one pair of enclosing quotes, so a
// list such as "a b","c d" (or "" for one empty item) would come back changed; such values go
// inside one more pair of double quotes, which the reader takes off again.
QString storedForm(const QString& value)
{
    if (value.isEmpty())
        return value;
    const QChar first = value.front();
    const bool enclosed = value.size() >= 2 && (first == QLatin1Char('"') || first == QLatin1Char('\''))
        && value.back() == first;
    if (enclosed || isProfileBlank(first) || isProfileBlank(value.back()))
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

void write(IniFile& file, const QString& section, const QString& key, const QString& value)
{
    file.WriteString(section, key, storedForm(value));
}

// A non-empty value in the file is applied; otherwise the current one is written there.
void readOrHarvest(IniFile& file, const QString& section, const QString& key, const QString& current,
    const std::function<void(const QString&)>& apply)
{
    const QString value = file.ReadString(section, key, QString());
    if (value.isEmpty())
        write(file, section, key, current);
    else
        apply(value);
}

} // namespace

LanguagePack::LanguagePack(QObject* owner)
    : QObject(owner)
    , owner_(owner)
{
}

QString LanguagePack::langString(int index) const
{
    if (index < 0 || index >= strings_.size())
        throw ListIndexError(index);
    return strings_[index];
}

void LanguagePack::loadLanguage(const QString& requested)
{
    QString name = requested.isEmpty() ? QStringLiteral("Default") : requested;
    if (langDir_.isEmpty())
        langDir_ = QStringLiteral("Language");
    if (pageLayout_.isEmpty())
        pageLayout_ = owner_->objectName();
    // One level only; a folder that cannot be made shows up as the first write's error.
    QDir().mkdir(nativeRelativePath(langDir_));
    if (!lang::languageFileExists(langDir_, name))
        name = QStringLiteral("Default");
    IniFile file(lang::languageFilePath(langDir_, name));

    write(file, infoSection, QStringLiteral("Language"), defLang_);
    const QString face = file.ReadString(infoSection, QStringLiteral("Font"), QString());
    if (face.isEmpty())
        write(file, infoSection, QStringLiteral("Font"), fontName_);
    else
        fontName_ = face;
    const QString size = file.ReadString(infoSection, QStringLiteral("FontSize"), QString());
    if (size.isEmpty())
        write(file, infoSection, QStringLiteral("FontSize"), QString::number(fontSize_));
    else
        fontSize_ = lang::languageInteger(size);

    readOrHarvest(file, pageLayout_, captionKey, owner_->property("windowTitle").toString(),
        [this](const QString& caption) { owner_->setProperty("windowTitle", caption); });

    const QString stringSection = pageLayout_ + QStringLiteral("_Str");
    const int count
        = lang::languageInteger(file.ReadString(stringSection, QStringLiteral("Count"), QStringLiteral("0")));
    strings_.clear();
    for (int i = 0; i < count; ++i)
        strings_.append(
            file.ReadString(stringSection, QStringLiteral("Str_") + QString::number(i), QString()));

    QList<QPointer<QObject>> components;
    collectComponents(owner_, components);
    const int total = static_cast<int>(components.size());
    for (int i = 0; i < total; ++i) {
        emit progress(total, i);
        QObject* component = components[i];
        if (!component)
            continue;
        const int tag = lang::tagOf(component);
        if (tag != 0)
            relabel(component, lang::tagKey(tag), file);
    }
    emit progress(1, 1);
    emit done();
}

void LanguagePack::relabel(QObject* component, const QString& key, IniFile& file)
{
    switch (lang::targetKind(component)) {
    case lang::TargetKind::Caption:
        readOrHarvest(file, pageLayout_, key, lang::captionOf(component),
            [component](const QString& text) { lang::setCaption(component, text); });
        lang::applyFont(static_cast<QWidget*>(component), fontName_, fontSize_);
        break;
    case lang::TargetKind::Items:
        readOrHarvest(file, pageLayout_, key, formatListValue(lang::itemsOf(component)),
            [component](const QString& list) { lang::setItems(component, parseListValue(list)); });
        lang::applyFont(static_cast<QWidget*>(component), fontName_, fontSize_);
        break;
    case lang::TargetKind::MainMenu:
    case lang::TargetKind::SubMenu:
        readOrHarvest(file, pageLayout_, key, formatListValue(lang::menuCaptionsOf(component)),
            [component](const QString& list) { lang::setMenuCaptions(component, parseListValue(list)); });
        break;
    case lang::TargetKind::None:
        break;
    }
}

} // namespace platform
