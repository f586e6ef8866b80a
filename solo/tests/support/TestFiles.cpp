/*
 * Writes and reads whole files for the tests and synthesises a tone as a wave file.
 */
#include "solo/tests/support/TestFiles.h"

#include "assets/synth/Synth.h"

#include <QFile>
#include <gtest/gtest.h>

namespace solo::testing {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed open ends only this helper; the calling test is marked failed but runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeTone(const QString& path, double seconds)
{
    synth::Buffer tone;
    synth::addTone(tone, 0, seconds, 440, 440, synth::Wave::Sine, 0.4, 0.002, 0.002);
    synth::writeFile(QFile::encodeName(path).toStdString(), synth::waveBytes(tone));
}

} // namespace solo::testing
