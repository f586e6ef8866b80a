#include "platform/registry/StoreParser.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>

namespace platform::registry {

namespace {

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool startsWithAscii(QByteArrayView text, QByteArrayView lowerPrefix)
{
    if (text.size() < lowerPrefix.size())
        return false;
    for (qsizetype i = 0; i < lowerPrefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
        if (c != lowerPrefix[i])
            return false;
    }
    return true;
}

// Names are limited in UTF-16 units, as the registry counts them.
qsizetype utf16Length(QByteArrayView utf8)
{
    qsizetype length = 0;
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80)
            length += byte >= 0xF0 ? 2 : 1;
    }
    return length;
}

QByteArrayView trimmedEnd(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// A character-level reader: quoted strings may hold line breaks, so the text is not split first.
class Parser {
public:
    Parser(QByteArrayView text, StoreSink& sink)
        : text_(text)
        , sink_(sink)
        , buildValues_(sink.buildsValues())
    {
    }

    bool run(QString* error)
    {
        if (!isUtf8(text_)) {
            if (error)
                *error = QStringLiteral("文本不是 UTF-8 编码");
            return false;
        }
        if (parseAll())
            return true;
        if (error)
            *error = QStringLiteral("第 %1 行：%2").arg(line_).arg(problem_);
        return false;
    }

    // The value lines from `from` up to the next key line, in a text already read whole.
    void runValues(qsizetype from, int line)
    {
        pos_ = from;
        line_ = line;
        haveKey_ = true;
        while (!atEnd()) {
            skipBlanks();
            if (lineEnd() || atEnd())
                continue;
            const char c = peek();
            if (c == ';')
                pos_ = lineEndPos();
            else if ((c != '"' && c != '@') || !valueLine())
                return;
        }
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    bool fail(const QString& problem)
    {
        problem_ = problem;
        return false;
    }

    void skipBlanks()
    {
        while (!atEnd() && isBlank(text_[pos_]))
            ++pos_;
    }

    // Consumes one line end (CR LF, LF or CR) if there is one.
    bool lineEnd()
    {
        if (atEnd() || !isLineEnd(text_[pos_]))
            return false;
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')
            ++pos_;
        ++pos_;
        ++line_;
        return true;
    }

    bool endOfLine()
    {
        skipBlanks();
        return atEnd() || lineEnd() || fail(QStringLiteral("条目后面还有多余的文字"));
    }

    qsizetype lineEndPos() const
    {
        qsizetype end = pos_;
        while (end < text_.size() && !isLineEnd(text_[end]))
            ++end;
        return end;
    }

    bool parseAll()
    {
        if (text_.startsWith("\xEF\xBB\xBF"))
            pos_ += 3;
        if (!text_.sliced(pos_).startsWith("REGEDIT4"))
            return fail(QStringLiteral("第一行不是 REGEDIT4"));
        pos_ += 8;
        if (!endOfLine())
            return false;
        while (!atEnd()) {
            skipBlanks();
            if (lineEnd() || atEnd())
                continue;
            const char c = peek();
            if (c == ';') {
                pos_ = lineEndPos();
            } else if (c == '[') {
                if (!keyLine())
                    return false;
            } else if (c == '"' || c == '@') {
                if (!valueLine())
                    return false;
            } else {
                return fail(QStringLiteral("这一行既不是项也不是值"));
            }
        }
        return true;
    }

    bool keyLine()
    {
        const qsizetype end = lineEndPos();
        QByteArrayView line = trimmedEnd(text_.sliced(pos_ + 1, end - pos_ - 1));
        if (!line.endsWith(']'))
            return fail(QStringLiteral("项缺少右方括号"));
        line.chop(1); // key names may hold ']', so the line's last one closes it
        // The registry's own limits: a store beyond them is not one the registry could have
        // written, and a chain of keys that deep costs every later write dearly.
        int depth = -1; // the root is not a level
        for (qsizetype from = 0;;) {
            const qsizetype slash = line.indexOf('\\', from);
            const qsizetype end = slash < 0 ? line.size() : slash;
            if (end == from)
                return fail(QStringLiteral("项名称为空"));
            if (++depth > maxKeyDepth)
                return fail(QStringLiteral("项的层数超过 %1 层").arg(maxKeyDepth));
            if (utf16Length(line.sliced(from, end - from)) > maxKeyNameLength)
                return fail(QStringLiteral("项名称长于 %1 个字符").arg(maxKeyNameLength));
            if (slash < 0)
                break;
            from = slash + 1;
        }
        if (!startsWithAscii(line, "hkey_"))
            return fail(QStringLiteral("项不在注册表的根项之下"));
        pos_ = end;
        haveKey_ = true;
        sink_.key(line, pos_, line_);
        return true;
    }

    // Reads a quoted text, unescaping \\ and \"; `out` may be nullptr when only the end matters.
    bool quoted(QByteArray* out)
    {
        ++pos_; // the opening quote
        qsizetype from = pos_; // the part not yet copied to out
        while (!atEnd()) {
            const char c = text_[pos_++];
            if (c == '"') {
                if (out)
                    out->append(text_.sliced(from, pos_ - 1 - from));
                return true;
            }
            if (c == '\\' && !atEnd() && (text_[pos_] == '\\' || text_[pos_] == '"')) {
                if (out)
                    out->append(text_.sliced(from, pos_ - 1 - from));
                from = pos_++; // the escaped character is the next one copied
            } else if (c == '\n' || (c == '\r' && peek() != '\n')) {
                ++line_;
            }
        }
        return fail(QStringLiteral("文字缺少右引号"));
    }

    bool quotedText(QString* out)
    {
        if (!out)
            return quoted(nullptr);
        QByteArray bytes;
        if (!quoted(&bytes))
            return false;
        *out = decodeUtf8(bytes);
        return true;
    }

    bool valueLine()
    {
        if (!haveKey_)
            return fail(QStringLiteral("值出现在第一个项之前"));
        Value value;
        if (peek() == '@')
            ++pos_;
        else if (!quotedText(buildValues_ ? &value.name : nullptr))
            return false;
        skipBlanks();
        if (peek() != '=')
            return fail(QStringLiteral("值缺少等号"));
        ++pos_;
        skipBlanks();
        if (peek() == '"') {
            value.type = Value::Type::String;
            if (!quotedText(buildValues_ ? &value.text : nullptr) || !endOfLine())
                return false;
        } else if (!dword(value)) {
            otherData(value);
        }
        if (buildValues_)
            sink_.value(std::move(value));
        return true;
    }

    // "dword:" and one to eight hex digits, alone on the rest of the line.
    bool dword(Value& value)
    {
        const qsizetype end = lineEndPos();
        const QByteArrayView rest = trimmedEnd(text_.sliced(pos_, end - pos_));
        if (!startsWithAscii(rest, "dword:"))
            return false;
        const QByteArrayView digits = rest.sliced(6);
        if (digits.isEmpty() || digits.size() > 8)
            return false;
        std::uint32_t number = 0;
        for (char c : digits) {
            const int digit = hexDigit(c);
            if (digit < 0)
                return false;
            number = number << 4 | std::uint32_t(digit);
        }
        value.type = Value::Type::Dword;
        value.number = number;
        pos_ = end;
        lineEnd();
        return true;
    }

    // Data of another type (hex:, hex(2):, ...) is kept as it stands, with its continuation lines
    // (a line ending in a backslash continues on the next line when that starts with a hex digit).
    void otherData(Value& value)
    {
        value.type = Value::Type::Other;
        QByteArray data;
        for (;;) {
            const qsizetype end = lineEndPos();
            const QByteArrayView part = trimmedEnd(text_.sliced(pos_, end - pos_));
            if (buildValues_)
                data.append(part);
            pos_ = end;
            if (!part.endsWith('\\'))
                break;
            const qsizetype before = pos_;
            const int lineBefore = line_;
            if (!lineEnd())
                break;
            const qsizetype next = pos_;
            skipBlanks();
            // Continuation lines hold hex digits; a value, key, comment or blank line ends the data.
            if (atEnd() || hexDigit(peek()) < 0) {
                pos_ = before;
                line_ = lineBefore;
                break;
            }
            pos_ = next;
            if (buildValues_)
                data.append("\r\n");
        }
        if (buildValues_)
            value.other = decodeUtf8(data);
        lineEnd();
    }

    QByteArrayView text_;
    StoreSink& sink_;
    const bool buildValues_;
    qsizetype pos_ = 0;
    int line_ = 1;
    QString problem_;
    bool haveKey_ = false;
};

char32_t folded(char32_t c)
{
    if (c < 128)
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    return QChar::toCaseFolded(c);
}

} // namespace

bool readStoreText(QByteArrayView utf8, StoreSink& sink, QString* error)
{
    return Parser(utf8, sink).run(error);
}

void readValues(QByteArrayView utf8, qsizetype valuesFrom, int line, StoreSink& sink)
{
    Parser(utf8, sink).runValues(valuesFrom, line);
}

QString decodeUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

bool isUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        // Most of a store is ASCII: eight bytes at a time while no byte has its top bit set.
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ull)
                break;
            p += 8;
        }
        if (p == end)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        // The well-formed sequences of the Unicode standard (table 3-7).
        int length;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (end - p < length || p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i < length; ++i) {
            if (p[i] < 0x80 || p[i] > 0xBF)
                return false;
        }
        p += length;
    }
    return true;
}

std::size_t foldedHash(QStringView text, std::size_t hash)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        hash = (hash ^ folded(c)) * 1099511628211ull;
    }
    return hash;
}

std::size_t foldedHash(QByteArrayView utf8, std::size_t hash)
{
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + utf8.size();
    while (p < end) {
        char32_t c = *p++;
        if (c >= 0x80) {
            // Well-formed (the reader checked): the lead byte tells the length.
            const int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
            c &= 0x3F >> more;
            for (int i = 0; i < more && p < end; ++i)
                c = c << 6 | (*p++ & 0x3F);
        }
        hash = (hash ^ folded(c)) * 1099511628211ull;
    }
    return hash;
}

} // namespace platform::registry
