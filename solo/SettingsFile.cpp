#include "solo/SettingsFile.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Error.h"
#include "platform/ini/ProfileIni.h"
#include "platform/ini/ProfileText.h"
#include "platform/text/Ansi.h"

#include <QFile>
#include <optional>
#include <type_traits>

namespace solo {

namespace {

std::optional<QString> storedText(QByteArrayView ini, const char* key)
{
    if (std::optional<QByteArray> raw = platform::profile::findValue(ini, SettingsSection, key))
        return platform::fromAnsi(*raw);
    return std::nullopt;
}

// The profile rule tells a failed parse only through its default: a text that parses gives the
// same number whatever the default.
std::optional<int> storedInteger(QByteArrayView ini, const char* key)
{
    const std::optional<QString> text = storedText(ini, key);
    if (!text)
        return std::nullopt;
    const int value = platform::parseProfileInteger(*text, 0);
    if (value == 0 && platform::parseProfileInteger(*text, 1) != 0)
        return std::nullopt;
    return value;
}

struct Reader {
    QByteArrayView ini;

    void text(const char* key, std::string& value) const
    {
        if (const std::optional<QString> stored = storedText(ini, key))
            value = stored->toStdString();
    }
    void boolean(const char* key, bool& value) const
    {
        if (const std::optional<int> stored = storedInteger(ini, key))
            value = *stored != 0;
    }
    template<class I> void integer(const char* key, I& value) const
    {
        static_assert(std::is_integral_v<I> && sizeof(I) == 4);
        if (const std::optional<int> stored = storedInteger(ini, key))
            value = static_cast<I>(*stored);
    }
};

// Text as it stands, unless the reader would not get it back that way (blanks at either end, or
// quotes around it, which the reader strips): then in quotes, which the reader takes off.
QString storedForm(const QString& text)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\v'; };
    const bool quoted
        = text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front();
    if (!text.isEmpty() && (blank(text.front()) || blank(text.back()) || quoted))
        return QLatin1Char('"') + text + QLatin1Char('"');
    return text;
}

// Every key is written, in its own form, as the profile writer would: in place on its line, or
// after the section's last key when missing.
struct Writer {
    QByteArray ini;

    void set(const char* key, const QString& text)
    {
        ini = platform::profile::withValue(ini, SettingsSection, key, platform::toAnsi(text));
    }
    void text(const char* key, const std::string& value)
    {
        set(key, storedForm(QString::fromStdString(value)));
    }
    void boolean(const char* key, bool value) { set(key, value ? QStringLiteral("1") : QStringLiteral("0")); }
    template<class I> void integer(const char* key, I value)
    {
        // Colours are written as the signed 32-bit number they are read as.
        set(key, QString::number(static_cast<int>(value)));
    }
};

} // namespace

SoloSettings readSettings(QByteArrayView ini)
{
    SoloSettings settings;
    forEachSetting(settings, Reader {ini});
    return settings;
}

QByteArray withSettings(QByteArrayView ini, const SoloSettings& settings)
{
    Writer writer {ini.toByteArray()};
    forEachSetting(settings, writer);
    return writer.ini;
}

SoloSettings loadSettingsFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Error(
            platform::withCause(QStringLiteral("无法读取设置文件 %1，游戏这次以默认设置运行。"
                                               "请检查这个文件的读取权限，然后重新启动游戏。")
                                    .arg(path),
                file.errorString()));
    return readSettings(file.readAll());
}

void saveSettingsFile(const QString& path, const SoloSettings& settings)
{
    QByteArray before;
    QFile file(path);
    const bool exists = file.exists();
    if (exists) {
        if (!file.open(QIODevice::ReadOnly))
            throw platform::Error(platform::withCause(
                QStringLiteral("没有保存设置：设置文件 %1 无法读取，为免丢失其中的内容，游戏没有改写它。"
                               "请检查这个文件的读取权限。")
                    .arg(path),
                file.errorString()));
        before = file.readAll();
        file.close();
    }
    const QByteArray after = withSettings(before, settings);
    if (exists && after == before)
        return;
    try {
        platform::writeFileAtomically(path, after);
    } catch (const platform::Error& e) {
        throw platform::Error(platform::withCause(
            QStringLiteral("无法保存设置文件 %1，这次更改的选项没有保存。请确认游戏所在的文件夹可以写入。")
                .arg(path),
            e.text()));
    }
}

} // namespace solo
