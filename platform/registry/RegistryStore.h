#pragma once
// The registry store's content and its REGEDIT4-style text, without file access (shared with
// the fuzz targets). Key and value names compare without regard to case, as in the registry.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform::registry {

// The registry's limits: keys at most 512 levels below their root, key names at most 255
// characters (UTF-16 units). A text beyond them is refused, and so is a key made beyond them.
constexpr int maxKeyDepth = 512;
constexpr int maxKeyNameLength = 255;

struct Value {
    enum class Type { String, Dword, Other };
    QString name; // empty: the key's default value ("@")
    Type type = Type::String;
    QString text; // String
    std::uint32_t number = 0; // Dword
    QString other; // Other: the data as it stood after '=' (hex:..., with continuations)
};

// Names as the registry compares them: without regard to case. Lookups take views, so that
// finding a name allocates nothing.
struct FoldedName {
    using is_transparent = void;
    // Not noexcept: that makes the standard map keep each name's hash instead of computing it again.
    std::size_t operator()(QStringView name) const;
    bool operator()(QStringView a, QStringView b) const noexcept;
};
// Positions by name, made only for keys with many entries: small keys are scanned, and stay small.
class NameIndex {
public:
    NameIndex() = default;
    NameIndex(const NameIndex& other);
    NameIndex(NameIndex&&) noexcept = default;
    NameIndex& operator=(const NameIndex& other);
    NameIndex& operator=(NameIndex&&) noexcept = default;
    ~NameIndex();

    bool empty() const { return !map_; }
    std::optional<std::size_t> find(QStringView name) const;
    void add(const QString& name, std::size_t position);

private:
    using Map = std::unordered_map<QString, std::size_t, FoldedName, FoldedName>;
    std::unique_ptr<Map> map_;
};

struct Key {
    QString name;
    std::vector<Value> values; // in the order they were created
    std::vector<Key> subkeys; // sorted when written

    Key* subkey(QStringView name);
    const Key* subkey(QStringView name) const;
    // Appends a subkey; the caller has made sure there is none of that name.
    Key& addSubkey(const QString& name);
    const Value* value(QStringView name) const;
    // Replaces the value of that name in place, or appends it.
    void setValue(Value value);

    // Positions by name, kept once a key has many entries, so that a store with tens of thousands
    // of sibling keys is read in linear time; empty for small keys.
    NameIndex subkeyIndex;
    NameIndex valueIndex;
};

class Store {
public:
    // path: the root name ("HKEY_LOCAL_MACHINE") and the key names below it.
    const Key* find(const QStringList& path) const;
    // Creates the key and every missing key above it, as the registry does.
    Key& create(const QStringList& path);
    // The same for a backslash-separated path ("HKEY_CLASSES_ROOT\\.mp3") without empty names.
    Key& create(QStringView backslashPath);

    // The text: "REGEDIT4", each key after a blank line, CR LF line ends, a final blank line, UTF-8.
    QByteArray serialize() const;
    // nullopt with *error set (the line and what is wrong) when the text is not a store.
    static std::optional<Store> parse(const QByteArray& utf8, QString* error);

private:
    Key top_; // its subkeys are the roots
};

} // namespace platform::registry
