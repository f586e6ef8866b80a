#pragma once
// Small helpers the bricksolo tests share: files written and read whole, text with CR LF line
// ends, the text of the error a call throws, and a short tone as a wave file.
#include <QByteArray>
#include <QString>
#include <functional>

namespace solo::testing {

// Hand-written file text with CR LF line ends, as the system's own files have.
QByteArray crlf(const char* text);
// The text of the platform::Error that f throws; empty when it throws none.
QString errorOf(const std::function<void()>& f);

void writeFile(const QString& path, const QByteArray& bytes);
// The whole file; empty when it cannot be read.
QByteArray fileBytes(const QString& path);
// A 440 Hz sine tone of that length, 16-bit mono, as a wave file a media device plays.
void writeTone(const QString& path, double seconds);

} // namespace solo::testing
