#pragma once
// One compiled help file (CHM), read through the help engine's entry points.
#include "platform/help/ChmLibrary.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::help {

class ChmFile {
public:
    // Throws platform::Error naming the file when it is missing or is no CHM.
    ChmFile(const ChmApi& api, const QString& path);
    ~ChmFile();
    ChmFile(const ChmFile&) = delete;
    ChmFile& operator=(const ChmFile&) = delete;

    const QString& path() const { return path_; }
    // An object by its path inside the file ("/index.html"); nullopt when it is not there.
    std::optional<QByteArray> read(const QString& objectPath) const;
    // Every ordinary file inside, with its leading "/".
    QStringList files() const;

    // From the file's system data when it names them, otherwise guessed from the files.
    QString title() const { return title_; }
    QString defaultTopic() const { return defaultTopic_; }
    QString contentsFile() const { return contentsFile_; }

    static constexpr qint64 maxObjectBytes = 16 * 1024 * 1024;

private:
    void readSystemData();

    const ChmApi& api_;
    QString path_;
    chmFile* handle_ = nullptr;
    QString title_;
    QString defaultTopic_;
    QString contentsFile_;
};

QString helpFileMissingText(const QString& path);
QString notAHelpFileText(const QString& path);

} // namespace platform::help
