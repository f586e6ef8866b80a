// The contents file reader: nesting, entities, and pages that are not quite right.
#include "platform/help/Sitemap.h"

#include <gtest/gtest.h>

using namespace platform::help;

namespace {
// Builds one list item as a contents file holds it. Both texts go in unescaped, so a caller has to
// pass "&amp;" for an ampersand.
QByteArray item(const char* name, const char* local)
{
    return QByteArray("<li><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"") + name
        + "\"><param name=\"Local\" value=\"" + local + "\"></OBJECT>\n";
}
} // namespace

// A1 and A2 stand in the list after A and become its children, A1x lies one level deeper, and "B &
// C" is back at the top once both inner lists are closed.
TEST(Sitemap, NestedListsBecomeChildren)
{
    const QByteArray hhc = "<html><body><ul>" + item("A", "a.html") + "<ul>" + item("A1", "a1.html") + "<ul>"
        + item("A1x", "x.html") + "</ul>" + item("A2", "a2.html") + "</ul>" + item("B &amp; C", "b.html")
        + "</ul></body></html>";
    const auto top = parseSitemap(hhc);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].name, QStringLiteral("A"));
    ASSERT_EQ(top[0].children.size(), 2u);
    EXPECT_EQ(top[0].children[0].local, QStringLiteral("a1.html"));
    ASSERT_EQ(top[0].children[0].children.size(), 1u);
    EXPECT_EQ(top[0].children[0].children[0].name, QStringLiteral("A1x"));
    EXPECT_EQ(top[0].children[1].name, QStringLiteral("A2"));
    EXPECT_EQ(top[1].name, QStringLiteral("B & C"));
}

TEST(Sitemap, OddInputGivesWhatCanBeRead)
{
    // Only the number of top entries is compared. In "unclosed lists" B goes under A, because the
    // extra opening tags find an empty list and push it again. In "extra closings" the stray tags
    // have nothing to close and are skipped.
    const struct {
        const char* what;
        QByteArray html;
        size_t topCount;
    } cases[] = {
        {"empty", "", 0},
        {"no list", item("A", "a.html"), 1},
        {"unclosed lists", "<ul>" + item("A", "a") + "<ul><ul><ul>" + item("B", "b"), 1},
        {"extra closings", "</ul></ul>" + item("A", "a") + "</object></ul>", 1},
        {"other objects",
            "<ul><object type=\"text/site properties\"><param name=\"Name\" value=\"x\"></object>"
                + item("A", "a") + "</ul>",
            1},
        {"single quotes and bare values",
            "<ul><li><object type='text/sitemap'><param name=Name value='Q'></object></ul>", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseSitemap(c.html).size(), c.topCount) << c.what;
}
