#include "platform/ini/ProfileText.h"

#include "platform/text/AnsiChars.h"

namespace platform::profile {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v';
}

char foldAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// ASCII case folding only on whole single-byte characters: trail bytes of double-byte
// characters fall in the letter range and must compare exactly.
bool sameName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    qsizetype pos = 0;
    while (pos < a.size()) {
        const qsizetype length = ansiCharLength(a, pos);
        if (length == 1) {
            if (foldAscii(a[pos]) != foldAscii(b[pos]))
                return false;
        } else if (a.sliced(pos, length) != b.sliced(pos, length)) {
            return false;
        }
        pos += length;
    }
    return true;
}

struct Range {
    qsizetype begin = 0;
    qsizetype end = 0;
};

Range trimmed(QByteArrayView text, Range r)
{
    while (r.begin < r.end && isBlank(text[r.begin]))
        ++r.begin;
    while (r.end > r.begin && isBlank(text[r.end - 1]))
        --r.end;
    return r;
}

enum class LineKind { Other, Section, Key };

// One line of the file: its text, the position after its line end, and what it holds.
struct Line {
    Range text;
    qsizetype next = 0;
    bool terminated = false;
    LineKind kind = LineKind::Other;
    Range name; // section or key name, trimmed
    Range value; // key value, trimmed
};

class LineReader {
public:
    explicit LineReader(QByteArrayView file)
        : file_(file)
    {
    }

    bool next(Line& line)
    {
        if (pos_ >= file_.size())
            return false;
        line = Line {};
        line.text.begin = pos_;
        qsizetype end = pos_;
        while (end < file_.size() && file_[end] != '\r' && file_[end] != '\n')
            ++end;
        line.text.end = end;
        if (end < file_.size()) {
            line.terminated = true;
            end += (file_[end] == '\r' && end + 1 < file_.size() && file_[end + 1] == '\n') ? 2 : 1;
        }
        line.next = pos_ = end;
        classify(line);
        return true;
    }

private:
    void classify(Line& line) const
    {
        qsizetype first = line.text.begin;
        while (first < line.text.end && isBlank(file_[first]))
            ++first;
        if (first == line.text.end || file_[first] == ';')
            return;
        if (file_[first] == '[') {
            // The name ends at the first whole-character ']' (a trail byte can be 0x5D).
            qsizetype close = first + 1;
            while (close < line.text.end && file_[close] != ']')
                close += ansiCharLength(file_.first(line.text.end), close);
            line.kind = LineKind::Section;
            line.name = trimmed(file_, {first + 1, std::min(close, line.text.end)});
            return;
        }
        // '=' is below the trail-byte range, so a plain byte search is safe.
        const qsizetype equals = file_.sliced(first, line.text.end - first).indexOf('=');
        if (equals < 0)
            return;
        line.kind = LineKind::Key;
        line.name = trimmed(file_, {first, first + equals});
        line.value = trimmed(file_, {first + equals + 1, line.text.end});
    }

    QByteArrayView file_;
    qsizetype pos_ = 0;
};

QByteArrayView view(QByteArrayView file, Range r)
{
    return file.sliced(r.begin, r.end - r.begin);
}

QByteArray readerValue(QByteArrayView raw)
{
    if (raw.size() >= 2 && (raw.front() == '"' || raw.front() == '\'') && raw.back() == raw.front())
        raw = raw.sliced(1, raw.size() - 2);
    const qsizetype nul = raw.indexOf('\0');
    if (nul >= 0)
        raw = raw.first(nul);
    if (raw.size() > maxValueBytes)
        raw = raw.first(ansiBoundaryAtOrBefore(raw, maxValueBytes));
    return raw.toByteArray();
}

// A line break in a written name or value would start a new line of the file (and could forge
// sections); a reader could never get it back anyway, so the text ends there.
QByteArrayView singleLine(QByteArrayView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n')
            return text.first(i);
    }
    return text;
}

} // namespace

std::optional<QByteArray> findValue(QByteArrayView file, QByteArrayView section, QByteArrayView key)
{
    LineReader reader(file);
    Line line;
    bool inSection = false;
    while (reader.next(line)) {
        if (line.kind == LineKind::Section) {
            if (inSection)
                return std::nullopt; // only the first section of that name is searched
            inSection = sameName(view(file, line.name), section);
        } else if (inSection && line.kind == LineKind::Key && sameName(view(file, line.name), key)) {
            return readerValue(view(file, line.value));
        }
    }
    return std::nullopt;
}

QByteArray withValue(QByteArrayView file, QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    static constexpr QByteArrayView crlf("\r\n");
    section = singleLine(section);
    key = singleLine(key);
    value = singleLine(value);

    LineReader reader(file);
    Line line;
    bool inSection = false;
    bool sectionFound = false;
    qsizetype insertAt = 0;
    bool insertNeedsLineEnd = false;
    while (reader.next(line)) {
        if (line.kind == LineKind::Section) {
            if (inSection)
                break;
            inSection = sameName(view(file, line.name), section);
        }
        if (!inSection)
            continue;
        if (line.kind == LineKind::Key && sameName(view(file, line.name), key)) {
            // Keep the line up to the value (name spelling, '=' and the blanks after it).
            qsizetype valueStart = line.text.begin + file.sliced(line.text.begin).indexOf('=') + 1;
            while (valueStart < line.text.end && isBlank(file[valueStart]))
                ++valueStart;
            QByteArray out;
            out.reserve(file.size() + value.size() + 2);
            out.append(file.first(valueStart)).append(value).append(crlf).append(file.sliced(line.next));
            return out;
        }
        if (line.kind != LineKind::Other) { // the header, then each key line
            sectionFound = true;
            insertAt = line.next;
            insertNeedsLineEnd = !line.terminated;
        }
    }

    QByteArray out;
    out.reserve(file.size() + section.size() + key.size() + value.size() + 10);
    if (sectionFound) {
        out.append(file.first(insertAt));
        if (insertNeedsLineEnd)
            out.append(crlf);
        out.append(key).append('=').append(value).append(crlf).append(file.sliced(insertAt));
        return out;
    }
    out.append(file);
    if (!file.isEmpty() && !file.endsWith(crlf))
        out.append(crlf);
    out.append('[').append(section).append(']').append(crlf);
    out.append(key).append('=').append(value).append(crlf);
    return out;
}

} // namespace platform::profile
