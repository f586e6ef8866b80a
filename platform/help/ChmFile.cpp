/*
 * Opens one CHM through the entry points it is given and answers questions about its contents. The
 * constructor turns away a missing file or a wrong signature, opens the handle, then reads the
 * #SYSTEM object through read() to learn the title, default topic and contents file. Later reads
 * share that handle until the destructor closes it, so the ChmApi, kept by reference, must outlive
 * the object.
 */
#include "platform/help/ChmFile.h"

#include "platform/core/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform::help {

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString withSlash(const QString& path)
{
    return path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
}

// The engine calls this for each object. Folders (a trailing "/") and names starting with "/#" or
// "/$" are left out. Returning CHM_ENUMERATOR_SUCCESS ends the walk early, once 100000 names are
// held.
int collectFile(chmFile*, chmUnitInfo* ui, void* context)
{
    auto* names = static_cast<QStringList*>(context);
    const QString name = QString::fromUtf8(ui->path);
    if (!name.endsWith(QLatin1Char('/')) && !name.startsWith(QLatin1String("/#"))
        && !name.startsWith(QLatin1String("/$")))
        names->append(name);
    return names->size() < 100000 ? CHM_ENUMERATOR_CONTINUE : CHM_ENUMERATOR_SUCCESS;
}

QString zeroEnded(const QByteArray& bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.first(end));
}

} // namespace

QString helpFileMissingText(const QString& path)
{
    return QStringLiteral("找不到帮助文件“%1”。请确认它在当前文件夹中，或重新安装程序。").arg(shown(path));
}

QString notAHelpFileText(const QString& path)
{
    return QStringLiteral("文件“%1”不是编译的帮助文件（CHM），无法打开。请重新安装程序以恢复这个文件。")
        .arg(shown(path));
}

ChmFile::ChmFile(const ChmApi& api, const QString& path)
    : api_(api)
    , path_(QFileInfo(path).absoluteFilePath())
{
    if (!QFileInfo(path).isFile())
        throw Error(helpFileMissingText(path));
    // chmlib trusts the header: only a file that starts like a CHM is given to it.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.read(4) != "ITSF")
        throw Error(notAHelpFileText(path));
    handle_ = api_.open(QFile::encodeName(path_).constData());
    if (!handle_)
        throw Error(notAHelpFileText(path));
    readSystemData();
}

ChmFile::~ChmFile()
{
    if (handle_)
        api_.close(handle_);
}

std::optional<QByteArray> ChmFile::read(const QString& objectPath) const
{
    chmUnitInfo ui {};
    const QByteArray name = withSlash(objectPath).toUtf8();
    if (name.size() > CHM_MAX_PATHLEN
        || api_.resolveObject(handle_, name.constData(), &ui) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    // The length comes from the file, so it is compared while still unsigned, before it sizes a
    // buffer or becomes a signed qsizetype.
    if (ui.length > LONGUINT64(maxObjectBytes))
        return std::nullopt;
    QByteArray bytes(qsizetype(ui.length), Qt::Uninitialized);
    const LONGINT64 got = api_.retrieveObject(
        handle_, &ui, reinterpret_cast<unsigned char*>(bytes.data()), 0, LONGINT64(ui.length));
    if (got < 0)
        return std::nullopt;
    // Fewer bytes than asked for may arrive; the rest of the buffer was never initialised and must
    // be cut off.
    bytes.truncate(qsizetype(got));
    return bytes;
}

QStringList ChmFile::files() const
{
    QStringList names;
    api_.enumerate(handle_, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collectFile, &names);
    return names;
}

void ChmFile::readSystemData()
{
    // #SYSTEM: a 4-byte version, then records of a 16-bit code, a 16-bit length and the data.
    if (const auto system = read(QStringLiteral("/#SYSTEM"))) {
        const QByteArray& s = *system;
        // Low byte first: the bytes 02 01 give 258. The quint8 casts keep bytes from 0x80 up from
        // turning negative.
        auto u16 = [&](qsizetype at) { return int(quint8(s[at])) | (int(quint8(s[at + 1])) << 8); };
        for (qsizetype at = 4; at + 4 <= s.size();) {
            const int code = u16(at), length = u16(at + 2);
            // A record that claims more bytes than are left ends the loop; what earlier records
            // gave is kept.
            if (at + 4 + length > s.size())
                break;
            const QString text = zeroEnded(s.mid(at + 4, length));
            if (code == 0)
                contentsFile_ = withSlash(text);
            else if (code == 2)
                defaultTopic_ = withSlash(text);
            else if (code == 3)
                title_ = text;
            at += 4 + length;
        }
    }
    // The files are listed only if one of the two names is still unknown; the first match in the
    // engine's order is taken.
    const QStringList all = (contentsFile_.isEmpty() || defaultTopic_.isEmpty()) ? files() : QStringList();
    for (const QString& name : all) {
        const QString lower = name.toLower();
        if (contentsFile_.isEmpty() && lower.endsWith(QLatin1String(".hhc")))
            contentsFile_ = name;
        if (defaultTopic_.isEmpty()
            && (lower.endsWith(QLatin1String(".htm")) || lower.endsWith(QLatin1String(".html"))))
            defaultTopic_ = name;
    }
}

} // namespace platform::help
