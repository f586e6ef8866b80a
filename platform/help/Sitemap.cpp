/*
 * Reads the tags of a contents file in one pass with a regular expression and builds a tree of
 * entries. An object tag starts an entry, param tags fill it, and the closing object tag adds it
 * to the list on top of a stack of pointers. The ul tags push and pop that stack. Attribute values
 * lose their quotes and have their entities decoded on the way.
 */
#include "platform/help/Sitemap.h"

#include "platform/text/Ansi.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace platform::help {

namespace {

// The output is not scanned again, so "&amp;lt;" becomes "&lt;" and no further. Names outside the
// pattern stay as written; numbers that are zero, surrogates or above 0x10ffff are dropped.
QString decodeEntities(QString text)
{
    static const QRegularExpression entity(
        QStringLiteral("&(#x[0-9a-fA-F]{1,6}|#[0-9]{1,7}|amp|lt|gt|quot|apos);"));
    QString out;
    qsizetype last = 0;
    auto it = entity.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += QStringView(text).sliced(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        if (name == QLatin1String("amp"))
            out += QLatin1Char('&');
        else if (name == QLatin1String("lt"))
            out += QLatin1Char('<');
        else if (name == QLatin1String("gt"))
            out += QLatin1Char('>');
        else if (name == QLatin1String("quot"))
            out += QLatin1Char('"');
        else if (name == QLatin1String("apos"))
            out += QLatin1Char('\'');
        else {
            // "#x41" is read as 41 in base 16, which is 65, the letter A.
            const bool hex = name.startsWith(QLatin1String("#x"));
            const uint code = name.mid(hex ? 2 : 1).toUInt(nullptr, hex ? 16 : 10);
            if (code > 0 && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff))
                out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        }
        last = m.capturedEnd();
    }
    out += QStringView(text).sliced(last);
    return out;
}

QString attribute(const QString& tag, const QString& name)
{
    const QRegularExpression pattern(
        QStringLiteral("\\b%1\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))").arg(name),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = pattern.match(tag);
    if (!m.hasMatch())
        return {};
    // Groups 2 to 4 are the double-quoted, single-quoted and bare forms; the two that did not
    // match have a start of -1.
    for (int i = 2; i <= 4; ++i)
        if (m.capturedStart(i) >= 0)
            return decodeEntities(m.captured(i));
    return {};
}

QString decode(const QByteArray& html)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Decoding has to come before the question about errors, since the flag is set along the way.
    const QString text = utf8.decode(html);
    // Older help files are in the ANSI code page.
    return utf8.hasError() ? fromAnsi(html) : text;
}

} // namespace

std::vector<ContentsEntry> parseSitemap(const QByteArray& html)
{
    constexpr int maxDepth = 32;
    std::vector<ContentsEntry> top;
    // levels.back() is the list that takes the next entry. Only that vector grows, and no other
    // pointer on the stack leads into its elements, so a reallocation leaves the stack valid.
    std::vector<std::vector<ContentsEntry>*> levels {&top};
    int ulDepth = 0; // <ul> seen, for the outermost list that holds the top level
    bool inEntry = false;
    ContentsEntry entry;

    static const QRegularExpression tagPattern(QStringLiteral("<\\s*(/?)\\s*([a-zA-Z]+)([^>]*)>"));
    const QString text = decode(html);
    auto it = tagPattern.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const bool closing = !m.capturedView(1).isEmpty();
        const QString tag = m.captured(2).toLower();
        const QString rest = m.captured(3);
        if (tag == QLatin1String("ul")) {
            if (!closing) {
                // A list after an entry holds that entry's children; the first list holds the top.
                ++ulDepth;
                // A list that follows no entry, or would go past maxDepth, pushes the current list
                // again, so that each closing tag still pops one level. With a list holding A,
                // then two opening tags in a row, then B, B ends up directly under A.
                if (ulDepth > 1 && !levels.back()->empty() && int(levels.size()) < maxDepth)
                    levels.push_back(&levels.back()->back().children);
                else if (ulDepth > 1)
                    levels.push_back(levels.back());
            } else if (ulDepth > 0) {
                --ulDepth;
                if (levels.size() > 1)
                    levels.pop_back();
            }
        } else if (tag == QLatin1String("object")) {
            if (!closing
                && attribute(rest, QStringLiteral("type"))
                        .compare(QLatin1String("text/sitemap"), Qt::CaseInsensitive)
                    == 0) {
                inEntry = true;
                entry = {};
            } else if (closing && inEntry) {
                inEntry = false;
                if (!entry.name.isEmpty() || !entry.local.isEmpty())
                    levels.back()->push_back(std::move(entry));
                entry = {};
            }
        } else if (tag == QLatin1String("param") && inEntry) {
            const QString name = attribute(rest, QStringLiteral("name")).toLower();
            const QString value = attribute(rest, QStringLiteral("value"));
            // The first non-empty value wins if a parameter is repeated, and overlong values are
            // cut.
            if (name == QLatin1String("name") && entry.name.isEmpty())
                entry.name = value.left(200);
            else if (name == QLatin1String("local") && entry.local.isEmpty())
                entry.local = value.left(512);
        }
    }
    return top;
}

} // namespace platform::help
