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

struct Writer {
    QByteArray ini;

    void set(const char* key, const QString& text)
    {
        ini = platform::profile::withValue(ini, SettingsSection, key, platform::toAnsi(text));
    }
    void text(const char* key, const std::string& value)
    {
        const QString wanted = QString::fromStdString(value);
        if (storedText(ini, key) != wanted)
            set(key, wanted);
    }
    void boolean(const char* key, bool value)
    {
        const std::optional<int> stored = storedInteger(ini, key);
        if (!stored || (*stored != 0) != value)
            set(key, value ? QStringLiteral("1") : QStringLiteral("0"));
    }
    template<class I> void integer(const char* key, I value)
    {
        // Colours are written as the signed 32-bit number they are read as.
        const int wanted = static_cast<int>(value);
        if (storedInteger(ini, key) != wanted)
            set(key, QString::number(wanted));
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
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return readSettings(file.readAll());
}

void saveSettingsFile(const QString& path, const SoloSettings& settings)
{
    QByteArray before;
    QFile file(path);
    const bool exists = file.exists();
    if (exists) {
        if (!file.open(QIODevice::ReadOnly))
            throw platform::Error(
                platform::withCause(QStringLiteral("Unable to write to %1").arg(path), file.errorString()));
        before = file.readAll();
        file.close();
    }
    const QByteArray after = withSettings(before, settings);
    if (exists && after == before)
        return;
    platform::writeFileAtomically(path, after);
}

} // namespace solo
