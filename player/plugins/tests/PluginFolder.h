#pragma once
// Temporary program folders laid out with the libraries CMake built, and probes into loaded ones.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace plugin_test {

class PluginFolder {
public:
    // The program folder, with a trailing separator.
    QString root() const { return dir_.path() + QLatin1Char('/'); }
    QString path(const QString& relative) const { return root() + relative; }

    // Copies a built library to relative (folders made as needed); returns its full path.
    QString add(const char* library, const QString& relative) const
    {
        const QString target = path(relative);
        QDir().mkpath(QFileInfo(target).path());
        EXPECT_TRUE(QFile::copy(QString::fromLocal8Bit(library), target)) << relative.toStdString();
        return target;
    }

    QString write(const QString& relative, const QByteArray& content = "not a library\n") const
    {
        const QString target = path(relative);
        QDir().mkpath(QFileInfo(target).path());
        QFile f(target);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return target;
    }

    void mkdir(const QString& relative) const { QDir().mkpath(path(relative)); }

private:
    QTemporaryDir dir_;
};

// Whether the library at path is mapped, without keeping it so.
inline bool isLoaded(const QString& path)
{
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// One of a loaded test plug-in's probe functions (see plugins/testlibs/TestPlugin.cpp), reached
// without adding a reference that would keep the library from being unloaded.
template<typename F> F probe(const QString& path, const char* symbol)
{
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return nullptr;
    void* function = dlsym(handle, symbol);
    dlclose(handle);
    return reinterpret_cast<F>(function);
}

} // namespace plugin_test
