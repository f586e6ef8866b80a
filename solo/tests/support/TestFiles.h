#pragma once
// Small helpers the bricksolo tests share: files written and read whole, text with CR LF line
// ends, the text of the error a call throws, and a short tone as a wave file.
#include "platform/testing/TestSupport.h"

#include <QByteArray>
#include <QString>

namespace solo::testing {

using testing_support::crlf;
using testing_support::errorOf;

void writeFile(const QString& path, const QByteArray& bytes);
// The whole file; empty when it cannot be read.
QByteArray fileBytes(const QString& path);
// A 440 Hz sine tone of that length, 16-bit mono, as a wave file a media device plays.
void writeTone(const QString& path, double seconds);

} // namespace solo::testing
