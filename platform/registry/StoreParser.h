#pragma once
// The reader of the registry store's text, shared by the store (which builds every key) and its
// index (which notes where keys are and reads their values only when asked). It reads the UTF-8
// bytes as they are: every character that has a meaning in the text is ASCII, and decoding a
// large store first would cost more than reading it. Not for use outside platform/registry.
#include "platform/registry/RegistryStore.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform::registry {

// What the reader finds, in the order of the text.
class StoreSink {
public:
    virtual ~StoreSink() = default;
    // A key line. `path` views the text (UTF-8); its values follow from byte `valuesFrom` on
    // `line`, for readValues.
    virtual void key(QByteArrayView path, qsizetype valuesFrom, int line) = 0;
    // Whether value lines are built and handed over; a sink that only notes keys saves that work.
    virtual bool buildsValues() const = 0;
    virtual void value(Value&& value) = 0;
};

// Reads a whole text; false, with *error set (the line and what is wrong), when it is not a
// store (including when it is not UTF-8).
bool readStoreText(QByteArrayView utf8, StoreSink& sink, QString* error);
// Reads the value lines of one key of a text that readStoreText accepted.
void readValues(QByteArrayView utf8, qsizetype valuesFrom, int line, StoreSink& sink);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF), as Qt's decoder requires.
bool isUtf8(QByteArrayView bytes);
// UTF-8 to text keeping a leading U+FEFF, which QString::fromUtf8 drops as a byte order mark.
QString decodeUtf8(QByteArrayView bytes);

// FNV-1a over the case-folded code points, as names compare; `hash` continues an earlier one,
// so that a path hashes the same whole or a piece at a time, and the same in UTF-16 or UTF-8.
constexpr std::size_t foldedHashStart = 14695981039346656037ull;
std::size_t foldedHash(QStringView text, std::size_t hash = foldedHashStart);
std::size_t foldedHash(QByteArrayView utf8, std::size_t hash = foldedHashStart);

} // namespace platform::registry
