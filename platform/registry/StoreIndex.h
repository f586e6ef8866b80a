#pragma once
// A store's text, read only to find keys and values: reading it costs one pass over the text
// with no key or value built, and a lookup reads just the lines of the key asked for. So a
// program that reads a few values from a store of tens of thousands of keys pays for a scan, not
// for the whole tree (see Store for changing it).
#include "platform/registry/RegistryStore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace platform::registry {

class StoreIndex {
public:
    // Accepts exactly what Store::parse accepts; nullopt with *error set otherwise.
    static std::optional<StoreIndex> parse(const QByteArray& utf8, QString* error);

    // path: the root name and the key names below it, as for Store::find. A key exists when it
    // has a line of its own or a key below it has.
    bool hasKey(const QStringList& path) const;
    // The value as the key holds it, duplicate lines merged as Store does; nullopt when missing.
    std::optional<Value> value(const QStringList& path, QStringView name) const;

private:
    // Small, as there are as many as keys: byte offsets (a store is far below 4 GiB).
    struct Section {
        std::uint32_t pathFrom; // the key's path in the text
        std::uint32_t pathSize;
        std::uint32_t valuesFrom;
        int line;
    };
    // One per key line and per leading part of its path (a parent it implies), by the folded
    // hash of that path; sorted by hash.
    struct Entry {
        std::size_t hash;
        std::uint32_t section;
        std::uint32_t depth : 31; // how many names of the section's path
        std::uint32_t whole : 1; // the section's own path, not a parent of it
        // By hash, and a key's lines in the order of the text.
        bool operator<(const Entry& other) const
        {
            return hash != other.hash ? hash < other.hash : section < other.section;
        }
    };

    using EntryIt = std::vector<Entry>::const_iterator;
    std::pair<EntryIt, EntryIt> entriesFor(std::size_t hash) const;

    friend class IndexSink;
    bool leadsWith(const Section& section, const QStringList& path) const;

    QByteArray text_; // UTF-8, as read

    std::vector<Section> sections_;
    std::vector<Entry> entries_;
};

} // namespace platform::registry
