#pragma once
// A registry store of the test's own ($SUITE_REGISTRY_FILE in a temporary folder) for as long as
// the object lives; the previous setting comes back afterwards. Never the user's store.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace solo::testing {

class TemporaryRegistry {
public:
    TemporaryRegistry()
        : hadPrevious_(qEnvironmentVariableIsSet("SUITE_REGISTRY_FILE"))
        , previous_(qgetenv("SUITE_REGISTRY_FILE"))
    {
        qputenv("SUITE_REGISTRY_FILE", QFile::encodeName(path()));
    }
    ~TemporaryRegistry()
    {
        if (hadPrevious_)
            qputenv("SUITE_REGISTRY_FILE", previous_);
        else
            qunsetenv("SUITE_REGISTRY_FILE");
    }
    TemporaryRegistry(const TemporaryRegistry&) = delete;
    TemporaryRegistry& operator=(const TemporaryRegistry&) = delete;

    QString path() const { return folder_.filePath(QStringLiteral("registry.reg")); }
    QByteArray contents() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void write(const QByteArray& text) const
    {
        QFile file(path());
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }

private:
    QTemporaryDir folder_;
    bool hadPrevious_;
    QByteArray previous_;
};

} // namespace solo::testing
