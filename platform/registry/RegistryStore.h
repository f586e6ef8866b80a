#pragma once
// The registry store's content and its REGEDIT4-style text, without file access (shared with
// the fuzz targets). Key and value names compare without regard to case, as in the registry.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::registry {

struct Value {
    enum class Type { String, Dword, Other };
    QString name; // empty: the key's default value ("@")
    Type type = Type::String;
    QString text; // String
    std::uint32_t number = 0; // Dword
    QString other; // Other: the data as it stood after '=' (hex:..., with continuations)
};

struct Key {
    QString name;
    std::vector<Value> values; // in the order they were created
    std::vector<Key> subkeys; // sorted when written

    Key* subkey(const QString& name);
    const Key* subkey(const QString& name) const;
    // Appends a subkey; the caller has made sure there is none of that name.
    Key& addSubkey(const QString& name);
    const Value* value(const QString& name) const;
    // Replaces the value of that name in place, or appends it.
    void setValue(Value value);

    // Positions by case-folded name, kept once a key has many entries, so that a store with tens
    // of thousands of sibling keys is read in linear time; empty for small keys.
    QHash<QString, std::size_t> subkeyIndex;
    QHash<QString, std::size_t> valueIndex;
};

class Store {
public:
    // path: the root name ("HKEY_LOCAL_MACHINE") and the key names below it.
    const Key* find(const QStringList& path) const;
    // Creates the key and every missing key above it, as the registry does.
    Key& create(const QStringList& path);

    // The text: "REGEDIT4", each key after a blank line, CR LF line ends, a final blank line, UTF-8.
    QByteArray serialize() const;
    // nullopt with *error set (the line and what is wrong) when the text is not a store.
    static std::optional<Store> parse(const QByteArray& utf8, QString* error);

private:
    Key top_; // its subkeys are the roots
};

} // namespace platform::registry
