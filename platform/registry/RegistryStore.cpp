/*
 * Keeps the registry in memory as a tree of keys, writes it as REGEDIT4-style text and builds it
 * again from such text. Lookups start at an unnamed top key and go down one name at a time;
 * creating a key adds the names missing on the way. Keys hold their items in vectors, with a name
 * index beside them from 16 items on. That index stores positions, so items must be appended or
 * replaced in place, not removed or reordered. Parsing gives the text reader a sink, which fills
 * the tree through the same create and setValue that other callers use.
 */
#include "platform/registry/RegistryStore.h"

#include "platform/registry/StoreParser.h"

#include <algorithm>

namespace platform::registry {

namespace {

// Below this many entries a scan is as quick as a lookup and costs no memory.
constexpr std::size_t indexFrom = 16;

// An index that exists covers the whole list, so a miss in it is final and no scan follows. Either
// way the result is the position of the first item of that name.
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
        // The append that brings the list to 16 items indexes all of them; later ones add just
        // their own entry. Once there is an index, an item appended without this call could not be
        // found by name.
        for (std::size_t i = 0; i < items.size(); ++i)
            index.add(items[i].name, i);
    }
}

// Backslashes and quotes get a backslash in front, so C:\a"b is written as "C:\\a\"b" and the
// closing quote stays unambiguous.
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
        // Padded with zeros to eight hexadecimal digits: 255 becomes dword:000000ff.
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

// Roots are written only when they hold values; every key below them is written. Keys are
// visited with a stack of their own, and one path is grown and cut back, so that a deep chain of
// keys costs neither the call stack nor a copy of the path per key.
void appendRoot(QString& out, const Key& root)
{
    struct Visit {
        std::vector<const Key*> subkeys; // sorted; taken from the back
        qsizetype pathSize; // the path up to and including this key's name
    };
    QString path = root.name;
    if (!root.values.empty()) {
        out.append(QLatin1String("\r\n[")).append(path).append(QLatin1String("]\r\n"));
        for (const Value& value : root.values)
            appendValue(out, value);
    }
    std::vector<Visit> stack;
    const auto enter = [&](const Key& key) {
        std::vector<const Key*> subkeys = sortedSubkeys(key);
        // The walk takes keys from the back, so the sorted list is reversed to write the first
        // name first.
        std::reverse(subkeys.begin(), subkeys.end());
        stack.push_back({std::move(subkeys), path.size()});
    };
    enter(root);
    while (!stack.empty()) {
        Visit& top = stack.back();
        if (top.subkeys.empty()) {
            stack.pop_back();
            continue;
        }
        const Key* key = top.subkeys.back();
        top.subkeys.pop_back();
        // Cuts off what the previous sibling and the keys below it left. With HKEY_LOCAL_MACHINE
        // as the parent, pathSize is 18, and adding \Software makes the path 27 long, which enter
        // then records for that key's own subkeys.
        path.truncate(top.pathSize);
        path.append(QLatin1Char('\\')).append(key->name);
        out.append(QLatin1String("\r\n[")).append(path).append(QLatin1String("]\r\n"));
        for (const Value& value : key->values)
            appendValue(out, value);
        // This pushes onto the stack and may move its elements, so top must not be used after it.
        enter(*key);
    }
}

} // namespace

std::size_t FoldedName::operator()(QStringView name) const
{
    return foldedHash(name);
}

// Names equal here must also have equal hashes from the overload above, or the map would miss a
// name spelled in another case.
bool FoldedName::operator()(QStringView a, QStringView b) const noexcept
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A copied key needs a map of its own, as the copy may grow differently. The positions stay right
// because the vectors are copied in the same order.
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
    // A name already present keeps its first position, which matches what a scan would return.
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

// The reference, like pointers from subkey, holds until this key gets another subkey, since
// growing the vector can move its elements.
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
        // Name and position both stay, so the index needs no update: setting "volume" where
        // "Volume" exists changes the data under "Volume".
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
        // Adding a subkey can move the children of key but not key itself, so the pointer stays
        // good on the way down.
        key = sub ? sub : &key->addSubkey(name);
    }
    return *key;
}

Key& Store::create(QStringView backslashPath)
{
    Key* key = &top_;
    for (QStringView name : backslashPath.tokenize(QLatin1Char('\\'))) {
        Key* sub = key->subkey(name);
        // The name is a view into the caller's path, so a new key takes its own copy.
        key = sub ? sub : &key->addSubkey(name.toString());
    }
    return *key;
}

// Roots and subkeys are sorted, while values keep their order of creation. An empty store gives
// the header line and one blank line.
QByteArray Store::serialize() const
{
    QString out = QStringLiteral("REGEDIT4\r\n");
    for (const Key* root : sortedSubkeys(top_))
        appendRoot(out, *root);
    out.append(QLatin1String("\r\n"));
    return out.toUtf8();
}

namespace {

// Builds every key and value.
class TreeSink : public StoreSink {
public:
    explicit TreeSink(Store& store)
        : store_(store)
    {
    }
    // A repeated key line leads back to the existing key, so its values are merged there. The
    // pointer is renewed at each key line, before later keys can move the one it names; a key must
    // come before the first value.
    void key(QByteArrayView path, qsizetype, int) override { current_ = &store_.create(decodeUtf8(path)); }
    bool buildsValues() const override { return true; }
    void value(Value&& value) override { current_->setValue(std::move(value)); }

private:
    Store& store_;
    Key* current_ = nullptr;
};

} // namespace

std::optional<Store> Store::parse(const QByteArray& utf8, QString* error)
{
    Store store;
    TreeSink sink(store);
    // On failure the partly filled store is dropped, so the caller gets the whole text as a tree
    // or nothing.
    if (!readStoreText(utf8, sink, error))
        return std::nullopt;
    return store;
}

} // namespace platform::registry
