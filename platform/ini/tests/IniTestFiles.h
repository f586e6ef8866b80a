#pragma once
// Temporary INI files holding exact bytes, for the profile tests.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ini_test {

// A byte string that may hold NUL bytes.
template<std::size_t N> QByteArray bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

class TempIni : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("game.ini")) const { return dir_.filePath(name); }

    void put(const QByteArray& content, const QString& name = QStringLiteral("game.ini")) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(content), content.size());
    }

    QByteArray get(const QString& name = QStringLiteral("game.ini")) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private:
    QTemporaryDir dir_;
};

} // namespace ini_test
