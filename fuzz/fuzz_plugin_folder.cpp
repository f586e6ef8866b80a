// The plug-in host on a program folder of random files and folders: loading never crashes, and
// ends either quietly (no candidate) or with "装载" + the first candidate's full path + "失败".
// No file here is a library (none starts like one), so every candidate fails to load.
#include "fuzz/FuzzCheck.h"
#include "player/plugins/PluginFiles.h"
#include "player/plugins/PluginHost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size)
        : data_(data)
        , size_(size)
    {
    }
    bool empty() const { return pos_ >= size_; }
    std::uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Names from a small alphabet rich in the characters that matter: dots, the suffix's letters in
// both cases, a blank and a non-ASCII letter.
QString nameFrom(Input& in)
{
    static const QString alphabet = QStringLiteral("sSoO.._-a x1第ſ");
    static const QString endings[] = {QString(), QStringLiteral(".so"), QStringLiteral(".SO"),
        QStringLiteral(".so.1"), QStringLiteral(".sox"), QStringLiteral(".so.txt"), QStringLiteral(".dll")};
    const int length = in.next() % 12;
    QString name;
    for (int i = 0; i < length; ++i)
        name += alphabet[in.next() % alphabet.size()];
    return name + endings[in.next() % std::size(endings)];
}

bool hidden(const QString& relative)
{
    for (const QString& part : relative.split(QLatin1Char('/'))) {
        if (part.startsWith(QLatin1Char('.')))
            return true;
    }
    return false;
}

bool containsSuffix(const QString& name)
{
    QString upper = name;
    for (QChar& c : upper) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    }
    return upper.contains(QLatin1String(".SO"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir base(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
            ? QStringLiteral("/dev/shm/fuzz_plugin_folder-XXXXXX")
            : QString());
    QTemporaryDir dir(base.filePath(QStringLiteral("run-XXXXXX")));
    FUZZ_CHECK(dir.isValid());
    const QString root = dir.path() + QLatin1Char('/');

    Input in(data, size);
    QStringList folders {QString()}; // relative, each ending with '/' except the root's ""
    QSet<QString> candidates;
    for (int entry = 0; entry < 24 && !in.empty(); ++entry) {
        const QString parent = folders[in.next() % folders.size()];
        const QString name = nameFrom(in);
        const QString relative = parent + name;
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
            || QFileInfo::exists(root + relative))
            continue;
        if (in.next() % 3 == 0) {
            if (folders.size() < 8 && QDir().mkdir(root + relative))
                folders.append(relative + QLatin1Char('/'));
            continue;
        }
        QFile file(root + relative);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly));
        QByteArray content(in.next() % 64, '\0');
        for (char& c : content)
            c = static_cast<char>(in.next());
        if (!content.isEmpty() && content[0] == '\x7f')
            content[0] = '#'; // never an ELF file
        file.write(content);
        if (containsSuffix(name) && !hidden(relative))
            candidates.insert(root + relative);
    }

    QStringList found;
    player::findFiles(root, QStringLiteral(".so"), found);
    FUZZ_CHECK(QSet<QString>(found.begin(), found.end()) == candidates);
    FUZZ_CHECK(found.size() == candidates.size());

    player::PluginHost host;
    try {
        host.load(root);
        FUZZ_CHECK(candidates.isEmpty());
    } catch (const player::PluginLoadError& e) {
        FUZZ_CHECK(!found.isEmpty());
        FUZZ_CHECK(e.text() == QStringLiteral("装载") + found.front() + QStringLiteral("失败"));
    }
    FUZZ_CHECK(host.count() == 0);
    return 0;
}
