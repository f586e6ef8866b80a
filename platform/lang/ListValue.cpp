/*
 * Turns a list of strings into one comma-separated text and back. The writer quotes just the items
 * that the reader would otherwise split or alter, so the two must agree on what counts as a blank,
 * a quote and a comma.
 */
#include "platform/lang/ListValue.h"

namespace platform {

namespace {

constexpr QChar quote = QLatin1Char('"');
constexpr QChar comma = QLatin1Char(',');

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= u' ';
}

bool needsQuotes(const QString& item)
{
    for (QChar c : item) {
        if (isBlankOrControl(c) || c == quote || c == comma)
            return true;
    }
    return false;
}

// The text up to its first NUL, as a zero-terminated string would end there.
QStringView untilNul(QStringView text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.first(nul);
}

} // namespace

QString formatListValue(const QStringList& items)
{
    // Without quotes this list would become an empty text, which parses as no items at all.
    if (items.size() == 1 && items.front().isEmpty())
        return QStringLiteral("\"\"");
    QString out;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += comma;
        const QString& item = items[i];
        if (!needsQuotes(item)) {
            out += item;
            continue;
        }
        // The item say "x" is written as "say ""x""".
        out += quote;
        for (QChar c : item) {
            if (c == quote)
                out += quote;
            out += c;
        }
        out += quote;
    }
    return out;
}

QStringList parseListValue(QStringView whole)
{
    const QStringView text = untilNul(whole);
    const qsizetype end = text.size();
    QStringList items;
    qsizetype p = 0;
    auto skipBlanks = [&] {
        while (p < end && isBlankOrControl(text[p]))
            ++p;
    };

    skipBlanks();
    while (p < end) {
        QString item;
        if (text[p] == quote) {
            ++p;
            while (p < end) {
                if (text[p] == quote) {
                    if (p + 1 < end && text[p + 1] == quote) {
                        item += quote;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text[p++];
            }
        } else {
            // At a comma this takes an empty item, so a,,b gives three items. The comma is
            // consumed below, which keeps the loop moving.
            const qsizetype start = p;
            while (p < end && !isBlankOrControl(text[p]) && text[p] != comma)
                ++p;
            item = text.sliced(start, p - start).toString();
        }
        items.append(item);
        skipBlanks();
        if (p < end && text[p] == comma) {
            // The loop ends after this comma, so the empty item must be added here: "a," gives two
            // items, but "a, " with a blank after the comma gives one.
            if (p + 1 == end)
                items.append(QString());
            ++p;
            skipBlanks();
        }
    }
    return items;
}

} // namespace platform
