/*
 * Finds keys and values in store text through byte offsets and path hashes, without building a
 * tree. Parsing records a section for each key line and entries for its path and the parents it
 * implies, then sorts the entries by hash. A lookup hashes the asked path, searches the entries
 * and compares the names in the text, since different paths can share a hash. For a value, it then
 * reads the lines below each matching key line and merges them.
 */
#include "platform/registry/StoreIndex.h"

#include "platform/registry/StoreParser.h"

#include <algorithm>
#include <limits>

namespace platform::registry {

namespace {

// Must feed the hash the same pieces in the same order as IndexSink::key does, name, backslash,
// name, or existing keys would not be found.
std::size_t pathHash(const QStringList& path)
{
    std::size_t hash = foldedHashStart;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (i > 0)
            hash = foldedHash(u"\\", hash);
        hash = foldedHash(path[i], hash);
    }
    return hash;
}

// Collects one key's values, merged as Key::setValue merges them.
class ValueSink : public StoreSink {
public:
    // Keeps just a view of the name, so the name must outlive the sink.
    explicit ValueSink(QStringView name)
        : name_(name)
    {
    }
    void key(QByteArrayView, qsizetype, int) override { }
    bool buildsValues() const override { return true; }
    void value(Value&& value) override
    {
        if (!FoldedName()(value.name, name_))
            return;
        // With "Vol" on one line and "VOL" on a later one, the result has the later data under the
        // name "Vol".
        if (found)
            value.name = found->name; // the first spelling stays
        found = std::move(value);
    }

    std::optional<Value> found;

private:
    QStringView name_;
};

} // namespace

// Notes where each key line is, and the parents its path implies, without building anything.
class IndexSink : public StoreSink {
public:
    explicit IndexSink(StoreIndex& index)
        : index_(index)
    {
    }

    void key(QByteArrayView path, qsizetype valuesFrom, int line) override
    {
        const auto section = std::uint32_t(index_.sections_.size());
        // The path must be a view into text_, as its offset is the distance from the start of that
        // buffer. Offsets, unlike pointers, also stay right when the index is copied.
        index_.sections_.push_back({std::uint32_t(path.data() - index_.text_.constData()),
            std::uint32_t(path.size()), std::uint32_t(valuesFrom), line});
        // Keys in a written store come parent first: most parents were noted with the key before.
        // Measured once, so that a deep key costs one pass over its path.
        qsizetype shared = 0;
        while (shared < path.size() && shared < previous_.size() && path[shared] == previous_[shared])
            ++shared;
        std::size_t hash = foldedHashStart;
        std::uint32_t depth = 0;
        qsizetype from = 0;
        for (;;) {
            const qsizetype slash = path.indexOf('\\', from);
            const QByteArrayView lead = path.first(slash < 0 ? path.size() : slash);
            hash = foldedHash(lead.sliced(from), hash);
            ++depth;
            if (slash < 0) {
                // Added even when the same key line came before, so that value finds the lines of
                // every repetition.
                index_.entries_.push_back({hash, section, depth, true});
                break;
            }
            // After A\B\C, the path A\B\D shares four bytes, so A and A\B are skipped. The check
            // for a name's end matters: after AB, the path A\C shares one byte, but A was not
            // noted. Bytes are compared exactly, so a parent in another case gets a further entry,
            // which does no harm.
            const bool notedBefore = lead.size() <= shared
                && (previous_.size() == lead.size() || previous_[lead.size()] == '\\');
            if (!notedBefore)
                index_.entries_.push_back({hash, section, depth, false});
            hash = foldedHash(QByteArrayView("\\"), hash);
            from = slash + 1;
        }
        previous_ = path;
    }
    bool buildsValues() const override { return false; }
    void value(Value&&) override { }

private:
    StoreIndex& index_;
    QByteArrayView previous_; // the path of the key before
};

std::optional<StoreIndex> StoreIndex::parse(const QByteArray& utf8, QString* error)
{
    // Offsets are kept in 32 bits; a store that large is no store of ours.
    if (utf8.size() > std::numeric_limits<std::uint32_t>::max()) {
        if (error)
            *error = QStringLiteral("文件太大");
        return std::nullopt;
    }
    StoreIndex index;
    index.text_ = utf8; // shared, not copied
    // Room for every key line at once: growing would copy, and touch memory twice.
    const auto keyLines = std::size_t(utf8.count("\n[")) + 1;
    index.sections_.reserve(keyLines);
    // The extra quarter is for implied parents; if there are more, the vector grows.
    index.entries_.reserve(keyLines + keyLines / 4);
    IndexSink sink(index);
    if (!readStoreText(index.text_, sink, error))
        return std::nullopt;
    // The binary search needs this order. Equal hashes stay in text order, so later lines override
    // earlier ones in value.
    std::sort(index.entries_.begin(), index.entries_.end());
    return index;
}

// True also when the section's path goes on after the asked names, so callers compare the depth
// too. If it ends early, as A does for A\B, at becomes 2, past the size of 1, and the answer is
// false.
bool StoreIndex::leadsWith(const Section& section, const QStringList& path) const
{
    qsizetype at = 0;
    const QByteArrayView sectionPath = QByteArrayView(text_).sliced(section.pathFrom, section.pathSize);
    for (const QString& name : path) {
        if (at > sectionPath.size())
            return false;
        const qsizetype slash = sectionPath.indexOf('\\', at);
        const qsizetype end = slash < 0 ? sectionPath.size() : slash;
        if (!FoldedName()(decodeUtf8(sectionPath.sliced(at, end - at)), name))
            return false;
        at = end + 1;
    }
    return true;
}

std::pair<StoreIndex::EntryIt, StoreIndex::EntryIt> StoreIndex::entriesFor(std::size_t hash) const
{
    const auto byHash = [](const Entry& entry, std::size_t h) { return entry.hash < h; };
    const auto first = std::lower_bound(entries_.begin(), entries_.end(), hash, byHash);
    auto last = first;
    while (last != entries_.end() && last->hash == hash)
        ++last;
    return {first, last};
}

bool StoreIndex::hasKey(const QStringList& path) const
{
    // The empty path means the top above the roots, which exists in any store, as in Store::find.
    if (path.isEmpty())
        return true;
    const auto [first, last] = entriesFor(pathHash(path));
    return std::any_of(first, last, [&](const Entry& entry) {
        return entry.depth == path.size() && leadsWith(sections_[entry.section], path);
    });
}

// Goes through all matching key lines instead of stopping at the first, because a later one may
// set the value again. An empty path finds nothing, as entries have a depth of at least 1.
std::optional<Value> StoreIndex::value(const QStringList& path, QStringView name) const
{
    const auto [first, last] = entriesFor(pathHash(path));
    ValueSink sink(name);
    for (auto it = first; it != last; ++it) {
        const Section& section = sections_[it->section];
        // An entry for an implied parent points to the section of a key below it, whose values are
        // not the parent's.
        if (it->whole && it->depth == path.size() && leadsWith(section, path))
            readValues(text_, section.valuesFrom, section.line, sink);
    }
    return sink.found;
}

} // namespace platform::registry
