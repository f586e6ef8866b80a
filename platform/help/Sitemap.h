#pragma once
// The table of contents of a help file: the `.hhc` sitemap, HTML lists of
// <object type="text/sitemap"> entries with "Name" and "Local" parameters, nested by <ul>.
#include <QByteArray>
#include <QString>
#include <vector>

namespace platform::help {

struct ContentsEntry {
    QString name;
    QString local; // the topic's path inside the help file; empty for a heading without a page
    std::vector<ContentsEntry> children;
};

// Tolerant of anything: unknown tags are skipped and unbalanced lists closed.
std::vector<ContentsEntry> parseSitemap(const QByteArray& html);

} // namespace platform::help
