#include "platform/registry/RegistryStore.h"

#include <QStringDecoder>
#include <algorithm>
#include <cctype>

namespace platform::registry {

namespace {

// Below this many entries a scan is as quick as a lookup and costs no memory.
constexpr std::size_t indexFrom = 16;

template<class Item>
std::optional<std::size_t> findByName(
    const std::vector<Item>& items, const NameIndex& index, QStringView name)
{
    if (!index.empty())
        return index.find(name);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (FoldedName()(items[i].name, name))
            return i;
    }
    return std::nullopt;
}

// Called after an item was appended.
template<class Item> void noteAppended(const std::vector<Item>& items, NameIndex& index)
{
    if (!index.empty()) {
        index.add(items.back().name, items.size() - 1);
    } else if (items.size() >= indexFrom) {
        for (std::size_t i = 0; i < items.size(); ++i)
            index.add(items[i].name, i);
    }
}

void appendQuoted(QString& out, const QString& text)
{
    out.append(QLatin1Char('"'));
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            out.append(QLatin1Char('\\'));
        out.append(c);
    }
    out.append(QLatin1Char('"'));
}

void appendValue(QString& out, const Value& value)
{
    if (value.name.isEmpty())
        out.append(QLatin1Char('@'));
    else
        appendQuoted(out, value.name);
    out.append(QLatin1Char('='));
    switch (value.type) {
    case Value::Type::String:
        appendQuoted(out, value.text);
        break;
    case Value::Type::Dword:
        out.append(QStringLiteral("dword:%1").arg(value.number, 8, 16, QLatin1Char('0')));
        break;
    case Value::Type::Other:
        out.append(value.other);
        break;
    }
    out.append(QLatin1String("\r\n"));
}

// Names that differ only in case are one key, so the case-blind order is total.
std::vector<const Key*> sortedSubkeys(const Key& key)
{
    std::vector<const Key*> sorted;
    sorted.reserve(key.subkeys.size());
    for (const Key& sub : key.subkeys)
        sorted.push_back(&sub);
    std::sort(sorted.begin(), sorted.end(),
        [](const Key* a, const Key* b) { return a->name.compare(b->name, Qt::CaseInsensitive) < 0; });
    return sorted;
}

// Roots are written only when they hold values; every key below them is written.
void appendKey(QString& out, const Key& key, const QString& path, bool isRoot)
{
    if (!isRoot || !key.values.empty()) {
        out.append(QLatin1String("\r\n[")).append(path).append(QLatin1String("]\r\n"));
        for (const Value& value : key.values)
            appendValue(out, value);
    }
    for (const Key* sub : sortedSubkeys(key))
        appendKey(out, *sub, path + QLatin1Char('\\') + sub->name, false);
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// A character-level reader: quoted strings may hold line breaks, so the text is not split first.
class Parser {
public:
    explicit Parser(const QString& text)
        : text_(text)
    {
    }

    std::optional<Store> run(QString* error)
    {
        if (!parseAll()) {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(line_).arg(problem_);
            return std::nullopt;
        }
        return std::move(store_);
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    QChar peek() const { return atEnd() ? QChar() : text_[pos_]; }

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
        if (text_[pos_] == QLatin1Char('\r') && pos_ + 1 < text_.size()
            && text_[pos_ + 1] == QLatin1Char('\n'))
            ++pos_;
        ++pos_;
        ++line_;
        return true;
    }

    bool endOfLine()
    {
        skipBlanks();
        return atEnd() || lineEnd() || fail(QStringLiteral("unexpected text after the entry"));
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
        if (peek() == QChar(0xFEFF))
            ++pos_;
        static const QString header = QStringLiteral("REGEDIT4");
        if (QStringView(text_).sliced(pos_).left(header.size()) != header)
            return fail(QStringLiteral("the first line is not REGEDIT4"));
        pos_ += header.size();
        if (!endOfLine())
            return false;
        while (!atEnd()) {
            skipBlanks();
            if (lineEnd() || atEnd())
                continue;
            const QChar c = peek();
            if (c == QLatin1Char(';')) {
                pos_ = lineEndPos();
            } else if (c == QLatin1Char('[')) {
                if (!keyLine())
                    return false;
            } else if (c == QLatin1Char('"') || c == QLatin1Char('@')) {
                if (!valueLine())
                    return false;
            } else {
                return fail(QStringLiteral("a line that is neither a key nor a value"));
            }
        }
        return true;
    }

    bool keyLine()
    {
        const qsizetype end = lineEndPos();
        QStringView line = QStringView(text_).sliced(pos_ + 1, end - pos_ - 1);
        while (!line.isEmpty() && isBlank(line.back()))
            line.chop(1);
        if (!line.endsWith(QLatin1Char(']')))
            return fail(QStringLiteral("a key without its closing bracket"));
        line.chop(1); // key names may hold ']', so the line's last one closes it
        for (QStringView name : line.tokenize(QLatin1Char('\\'))) {
            if (name.isEmpty())
                return fail(QStringLiteral("an empty key name"));
        }
        if (!line.startsWith(QLatin1String("HKEY_"), Qt::CaseInsensitive))
            return fail(QStringLiteral("a key outside the registry roots"));
        current_ = &store_.create(line);
        pos_ = end;
        return true;
    }

    bool quoted(QString& out)
    {
        ++pos_; // the opening quote
        while (!atEnd()) {
            QChar c = text_[pos_++];
            if (c == QLatin1Char('"'))
                return true;
            if (c == QLatin1Char('\\') && !atEnd()
                && (text_[pos_] == QLatin1Char('\\') || text_[pos_] == QLatin1Char('"')))
                c = text_[pos_++];
            else if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && peek() != QLatin1Char('\n')))
                ++line_;
            out.append(c);
        }
        return fail(QStringLiteral("a text without its closing quote"));
    }

    bool valueLine()
    {
        if (!current_)
            return fail(QStringLiteral("a value before the first key"));
        Value value;
        if (peek() == QLatin1Char('@'))
            ++pos_;
        else if (!quoted(value.name))
            return false;
        skipBlanks();
        if (peek() != QLatin1Char('='))
            return fail(QStringLiteral("a value without '='"));
        ++pos_;
        skipBlanks();
        if (peek() == QLatin1Char('"')) {
            value.type = Value::Type::String;
            if (!quoted(value.text) || !endOfLine())
                return false;
        } else if (!dword(value)) {
            otherData(value);
        }
        current_->setValue(std::move(value));
        return true;
    }

    // "dword:" and one to eight hex digits, alone on the rest of the line.
    bool dword(Value& value)
    {
        static const QString prefix = QStringLiteral("dword:");
        const qsizetype end = lineEndPos();
        QStringView rest = QStringView(text_).sliced(pos_, end - pos_);
        while (!rest.isEmpty() && isBlank(rest.back()))
            rest.chop(1);
        if (!rest.startsWith(prefix, Qt::CaseInsensitive))
            return false;
        const QStringView digits = rest.sliced(prefix.size());
        bool ok = false;
        const qulonglong number = digits.toULongLong(&ok, 16);
        if (!ok || digits.isEmpty() || digits.size() > 8
            || !std::all_of(digits.begin(), digits.end(),
                [](QChar c) { return c.unicode() < 128 && isxdigit(c.unicode()); }))
            return false;
        value.type = Value::Type::Dword;
        value.number = static_cast<std::uint32_t>(number);
        pos_ = end;
        lineEnd();
        return true;
    }

    // Data of another type (hex:, hex(2):, ...) is kept as it stands, with its continuation lines
    // (a line ending in a backslash continues on the next line when that starts with a hex digit).
    void otherData(Value& value)
    {
        value.type = Value::Type::Other;
        for (;;) {
            const qsizetype end = lineEndPos();
            QStringView part = QStringView(text_).sliced(pos_, end - pos_);
            while (!part.isEmpty() && isBlank(part.back()))
                part.chop(1);
            value.other.append(part);
            pos_ = end;
            if (!part.endsWith(QLatin1Char('\\')))
                break;
            const qsizetype before = pos_;
            const int lineBefore = line_;
            if (!lineEnd())
                break;
            const qsizetype next = pos_;
            skipBlanks();
            // Continuation lines hold hex digits; a value, key, comment or blank line ends the data.
            if (atEnd() || peek().unicode() >= 128 || !isxdigit(peek().unicode())) {
                pos_ = before;
                line_ = lineBefore;
                break;
            }
            pos_ = next;
            value.other.append(QLatin1String("\r\n"));
        }
        lineEnd();
    }

    const QString& text_;
    qsizetype pos_ = 0;
    int line_ = 1;
    QString problem_;
    Store store_;
    Key* current_ = nullptr;
};

} // namespace

std::size_t FoldedName::operator()(QStringView name) const
{
    // FNV-1a over the case-folded code points, as the comparison folds them.
    std::size_t hash = 14695981039346656037ull;
    const qsizetype size = name.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = name[i].unicode();
        if (c < 128) {
            if (c >= 'A' && c <= 'Z')
                c += 32;
        } else {
            if (QChar::isHighSurrogate(c) && i + 1 < size && name[i + 1].isLowSurrogate())
                c = QChar::surrogateToUcs4(char16_t(c), name[++i].unicode());
            c = QChar::toCaseFolded(c);
        }
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

bool FoldedName::operator()(QStringView a, QStringView b) const noexcept
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

NameIndex::NameIndex(const NameIndex& other)
    : map_(other.map_ ? std::make_unique<Map>(*other.map_) : nullptr)
{
}

NameIndex& NameIndex::operator=(const NameIndex& other)
{
    if (this != &other)
        map_ = other.map_ ? std::make_unique<Map>(*other.map_) : nullptr;
    return *this;
}

NameIndex::~NameIndex() = default;

std::optional<std::size_t> NameIndex::find(QStringView name) const
{
    if (!map_)
        return std::nullopt;
    const auto it = map_->find(name);
    return it == map_->end() ? std::nullopt : std::optional<std::size_t>(it->second);
}

void NameIndex::add(const QString& name, std::size_t position)
{
    if (!map_)
        map_ = std::make_unique<Map>();
    map_->emplace(name, position);
}

// Growing a key's list of subkeys moves them; a copy would copy every key below.
static_assert(std::is_nothrow_move_constructible_v<Key>);

Key* Key::subkey(QStringView name)
{
    const auto found = findByName(subkeys, subkeyIndex, name);
    return found ? &subkeys[*found] : nullptr;
}

const Key* Key::subkey(QStringView name) const
{
    const auto found = findByName(subkeys, subkeyIndex, name);
    return found ? &subkeys[*found] : nullptr;
}

Key& Key::addSubkey(const QString& name)
{
    subkeys.push_back(Key {name, {}, {}, {}, {}});
    noteAppended(subkeys, subkeyIndex);
    return subkeys.back();
}

const Value* Key::value(QStringView name) const
{
    const auto found = findByName(values, valueIndex, name);
    return found ? &values[*found] : nullptr;
}

void Key::setValue(Value value)
{
    const auto found = findByName(values, valueIndex, value.name);
    if (!found) {
        values.push_back(std::move(value));
        noteAppended(values, valueIndex);
    } else {
        Value& existing = values[*found];
        value.name = existing.name; // the first spelling stays
        existing = std::move(value);
    }
}

const Key* Store::find(const QStringList& path) const
{
    const Key* key = &top_;
    for (const QString& name : path) {
        key = key->subkey(name);
        if (!key)
            return nullptr;
    }
    return key;
}

Key& Store::create(const QStringList& path)
{
    Key* key = &top_;
    for (const QString& name : path) {
        Key* sub = key->subkey(name);
        key = sub ? sub : &key->addSubkey(name);
    }
    return *key;
}

Key& Store::create(QStringView backslashPath)
{
    Key* key = &top_;
    for (QStringView name : backslashPath.tokenize(QLatin1Char('\\'))) {
        Key* sub = key->subkey(name);
        key = sub ? sub : &key->addSubkey(name.toString());
    }
    return *key;
}

QByteArray Store::serialize() const
{
    QString out = QStringLiteral("REGEDIT4\r\n");
    for (const Key* root : sortedSubkeys(top_))
        appendKey(out, *root, root->name, true);
    out.append(QLatin1String("\r\n"));
    return out.toUtf8();
}

std::optional<Store> Store::parse(const QByteArray& utf8, QString* error)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder(utf8);
    if (decoder.hasError()) {
        if (error)
            *error = QStringLiteral("the text is not UTF-8");
        return std::nullopt;
    }
    return Parser(text).run(error);
}

} // namespace platform::registry
