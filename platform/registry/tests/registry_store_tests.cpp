/*
 * Checks the registry store's text format from both ends: what a Store writes, and what
 * Store::parse and StoreIndex::parse accept or refuse. Accepted texts are parsed, written and
 * parsed again, and the second writing must give the same bytes. The index is run on the same
 * texts and held to the store's answers, down to equal error texts. Tables carry the accepted,
 * refused and limit-breaking inputs; the other tests build stores in memory or generate larger
 * texts. Everything happens on byte arrays, with no file involved.
 */
#include "platform/registry/RegistryStore.h"
#include "platform/registry/StoreIndex.h"

#include <gtest/gtest.h>

namespace {

using platform::registry::Store;
using platform::registry::Value;

Value text(const QString& name, const QString& value)
{
    return Value {name, Value::Type::String, value, 0, {}};
}
Value dword(const QString& name, std::uint32_t number)
{
    return Value {name, Value::Type::Dword, {}, number, {}};
}

// Keys come out ordered by name, not by creation: b, A and .mp3 are created in that order and
// written as .mp3, A, b. Values keep the order in which they were first set. A root gets no line
// of its own, while Software, which has no values and exists just as a parent, does.
TEST(RegistryStoreText, SerializesLikeARegedit4Export)
{
    Store store;
    auto& pinewick = store.create({"HKEY_LOCAL_MACHINE", "Software", "Pinewick"});
    pinewick.setValue(text("Pinewick", "true"));
    pinewick.setValue(text("Name1", QString::fromUtf8("匿名")));
    pinewick.setValue(dword("Score1", 15));
    pinewick.setValue(dword("Score2", 0xFFFFFFFFu));
    pinewick.setValue(text("name1", "a \"b\" \\c")); // replaced in place, first spelling kept
    // An empty name stands for the key's default value, written as @ without quotes.
    store.create({"HKEY_CLASSES_ROOT", "b"}).setValue(text("", "default"));
    store.create({"HKEY_CLASSES_ROOT", "A"});
    store.create({"HKEY_CLASSES_ROOT", ".mp3"});

    EXPECT_EQ(store.serialize(),
        QString::fromUtf8("REGEDIT4\r\n"
                          "\r\n[HKEY_CLASSES_ROOT\\.mp3]\r\n"
                          "\r\n[HKEY_CLASSES_ROOT\\A]\r\n"
                          "\r\n[HKEY_CLASSES_ROOT\\b]\r\n"
                          "@=\"default\"\r\n"
                          "\r\n[HKEY_LOCAL_MACHINE\\Software]\r\n"
                          "\r\n[HKEY_LOCAL_MACHINE\\Software\\Pinewick]\r\n"
                          "\"Pinewick\"=\"true\"\r\n"
                          "\"Name1\"=\"a \\\"b\\\" \\\\c\"\r\n"
                          "\"Score1\"=dword:0000000f\r\n"
                          "\"Score2\"=dword:ffffffff\r\n"
                          "\r\n")
            .toUtf8());
}

TEST(RegistryStoreText, EmptyStore)
{
    // The blank line that closes a text is written even with no keys, so the shortest store is the
    // header and one blank line.
    EXPECT_EQ(Store().serialize(), "REGEDIT4\r\n\r\n");
}

// One input of the parser table. The name becomes the last part of the test's name, so it must be
// unique within its suite and made of letters, digits or underscores.
struct ParseCase {
    const char* name;
    QByteArray input;
    QByteArray written; // empty: the input must be refused
};

class RegistryStoreParse : public ::testing::TestWithParam<ParseCase> { };

TEST_P(RegistryStoreParse, ReadsWhatItCanKeepAndRefusesTheRest)
{
    const ParseCase& c = GetParam();
    QString error;
    const std::optional<Store> store = Store::parse(c.input, &error);
    // An empty text can mark a refusal because a store that was read writes at least its header,
    // so no accepted input has an empty result.
    if (c.written.isEmpty()) {
        EXPECT_FALSE(store.has_value());
        EXPECT_FALSE(error.isEmpty());
        return;
    }
    ASSERT_TRUE(store.has_value()) << error.toStdString();
    EXPECT_EQ(store->serialize(), c.written);
    // What is written reads back to the same text.
    EXPECT_EQ(Store::parse(c.written, nullptr)->serialize(), c.written);
}

// The form the store writes for one value two levels below the root: CR LF line ends, the parent
// on a line of its own, eight lower-case digits. Four accepted inputs below must come down to
// these bytes.
const QByteArray pinewick
    = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software]\r\n"
      "\r\n[HKEY_LOCAL_MACHINE\\Software\\Pinewick]\r\n\"Score1\"=dword:0000000f\r\n\r\n";

// In duplicatesMerge the second key line differs in case alone, so SCORE1=f overwrites the 1 while
// the first spellings stay. In otherTypesKept, 123456789 has nine digits where dword: takes at
// most eight, so it is kept as text. The data of cut ends in a backslash before a blank line: the
// parser finds no hex digit there, steps back to before the line break and ends the value, keeping
// the backslash.
INSTANTIATE_TEST_SUITE_P(Accepted, RegistryStoreParse,
    ::testing::Values(ParseCase {"ownOutput", pinewick, pinewick},
        ParseCase {"lfAndParentsImplied",
            "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Pinewick]\n\"Score1\"=dword:f\n", pinewick},
        ParseCase {"commentsBlanksAndBom",
            "\xEF\xBB\xBFREGEDIT4 \r\n; hand edited\r\n\r\n  [HKEY_LOCAL_MACHINE\\Software\\Pinewick]  \r\n"
            "  \"Score1\" = DWORD:0000000F  \r\n",
            pinewick},
        ParseCase {"duplicatesMerge",
            "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software\\Pinewick]\r\n\"Score1\"=dword:1\r\n"
            "[hkey_local_machine\\software\\PINEWICK]\r\n\"SCORE1\"=dword:f\r\n",
            pinewick},
        ParseCase {"multiLineTextAndBracketInName",
            "REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a]b]\r\n\"x\"=\"1\r\n2\"\r\n\"\"=\"default\"\r\n",
            "REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\a]b]\r\n\"x\"=\"1\r\n2\"\r\n@=\"default\"\r\n\r\n"},
        // Types the programs never write are kept as they stand, continuation lines included.
        ParseCase {"otherTypesKept",
            "REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a]\r\n\"bin\"=hex:01,02,\\\r\n  "
            "03\r\n\"odd\"=dword:123456789\r\n"
            "\"cut\"=hex:01,\\\r\n\r\n",
            "REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\a]\r\n\"bin\"=hex:01,02,\\\r\n  03\r\n"
            "\"odd\"=dword:123456789\r\n\"cut\"=hex:01,\\\r\n\r\n"},
        ParseCase {"headerOnly", "REGEDIT4", "REGEDIT4\r\n\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// unclosedText fails at the end of the text, not of the line, because a quoted text may run over
// line breaks. [] and the trailing backslash both leave an empty name. In notUtf8 the byte C4
// opens a two-byte sequence, but E4 is outside 80 to BF, so the text is refused before its first
// line is read.
INSTANTIATE_TEST_SUITE_P(Refused, RegistryStoreParse,
    ::testing::Values(ParseCase {"empty", "", {}},
        ParseCase {"otherHeader", "Windows Registry Editor Version 5.00\r\n", {}},
        ParseCase {"textAfterHeader", "REGEDIT4 x\r\n", {}},
        ParseCase {"valueBeforeKey", "REGEDIT4\r\n\"a\"=\"b\"\r\n", {}},
        ParseCase {"unclosedText", "REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a]\r\n\"a\"=\"b\r\n", {}},
        ParseCase {"textAfterValue", "REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a]\r\n\"a\"=\"b\" c\r\n", {}},
        ParseCase {"noEquals", "REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a]\r\n\"a\" \"b\"\r\n", {}},
        ParseCase {"unclosedKey", "REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a\r\n", {}},
        ParseCase {"emptyKeyName", "REGEDIT4\r\n[HKEY_CLASSES_ROOT\\\\a]\r\n", {}},
        ParseCase {"noKeyName", "REGEDIT4\r\n[]\r\n", {}},
        ParseCase {"trailingBackslash", "REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a\\]\r\n", {}},
        ParseCase {"notARoot", "REGEDIT4\r\n[Software\\a]\r\n", {}},
        ParseCase {"strayLine", "REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a]\r\nhello\r\n", {}},
        ParseCase {"notUtf8", "REGEDIT4\r\n[HKEY_CLASSES_ROOT\\\xC4\xE4]\r\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegistryStoreText, ErrorNamesTheLine)
{
    QString error;
    EXPECT_FALSE(Store::parse("REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a]\r\n\"x\"=\"1\r\n2\"\r\nbad\r\n", &error));
    EXPECT_TRUE(error.startsWith(QString::fromUtf8("第 5 行："))) << error.toStdString();
}

} // namespace

namespace {

// Past a few entries, keys and values are found through an index by case-folded name; it must
// agree with the scan that small keys use.
TEST(RegistryStoreText, ManyKeysAndValuesAreFoundWithoutRegardToCase)
{
    constexpr int many = 100;
    QByteArray text = "REGEDIT4\r\n";
    // The first arg call fills both places marked %1, the second fills %2 in base 16; for 16 the
    // value line ends in dword:10.
    for (int i = 0; i < many; ++i)
        text += QStringLiteral("[HKEY_CLASSES_ROOT\\Prog%1]\r\n\"Value%1\"=dword:%2\r\n")
                    .arg(i)
                    .arg(i, 0, 16)
                    .toUtf8();
    text += "[hkey_classes_root\\PROG7]\r\n\"VALUE7\"=dword:77\r\n"; // the same key and value again
    const std::optional<Store> store = Store::parse(text, nullptr);
    ASSERT_TRUE(store.has_value());
    const auto* root = store->find({"HKEY_CLASSES_ROOT"});
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->subkeys.size(), std::size_t(many));
    // The first and last entries, the one written twice, and 15 and 16, where the hex text goes
    // from one digit to two.
    for (int i : {0, 7, 15, 16, 99}) {
        const auto* key = store->find({"hkey_CLASSES_root", QStringLiteral("pROG%1").arg(i)});
        ASSERT_NE(key, nullptr) << i;
        EXPECT_EQ(key->name, QStringLiteral("Prog%1").arg(i));
        ASSERT_NE(key->value(QStringLiteral("VALUE%1").arg(i)), nullptr) << i;
        EXPECT_EQ(key->value(QStringLiteral("value%1").arg(i))->number, i == 7 ? 0x77u : std::uint32_t(i));
    }
    EXPECT_EQ(store->find({"HKEY_CLASSES_ROOT", "Prog100"}), nullptr);

    Store many_values;
    auto& key = many_values.create({"HKEY_LOCAL_MACHINE", "Software", "Pinewick"});
    for (int i = 0; i < many; ++i)
        key.setValue(dword(QStringLiteral("Score%1").arg(i), std::uint32_t(i)));
    key.setValue(dword("SCORE42", 1)); // replaced in place, first spelling kept
    ASSERT_EQ(key.values.size(), std::size_t(many));
    // Values keep their order of insertion and counting began at 0, so Score42 sits at index 42.
    EXPECT_EQ(key.values[42].name, "Score42");
    EXPECT_EQ(key.value(u"score42")->number, 1u);
    EXPECT_EQ(key.value(u"Score99")->number, 99u);
}

} // namespace

namespace {

using platform::registry::StoreIndex;

// The index answers reads without building the store; it must answer as the store does.
TEST(RegistryStoreIndex, FindsWhatTheStoreFinds)
{
    const QByteArray text = "REGEDIT4\r\n"
                            "[HKEY_CLASSES_ROOT\\a\\b\\c]\r\n" // a and a\\b implied
                            "\"x\"=\"1\r\n2\"\r\n"
                            "\"Quote\"=\"say \\\"hi\\\" \\\\o/\"\r\n"
                            "[HKEY_LOCAL_MACHINE\\Software\\Pinewick]\r\n"
                            "\"Score1\"=dword:1\r\n"
                            "@=\"default\"\r\n"
                            "\"Bin\"=hex:01,\\\r\n  02\r\n"
                            "; a comment\r\n"
                            "[hkey_local_machine\\SOFTWARE\\pinewick]\r\n" // the same key again
                            "\"SCORE1\"=dword:f\r\n"
                            "\"Name1\"=\"x\"\r\n";
    const std::optional<Store> store = Store::parse(text, nullptr);
    const std::optional<StoreIndex> index = StoreIndex::parse(text, nullptr);
    ASSERT_TRUE(store.has_value());
    ASSERT_TRUE(index.has_value());

    // Hits and misses mixed. b and a\c are real names in the wrong place, so matching a name
    // without its full path would find them; HKEY_USERS is a root that the text does not mention.
    const std::vector<QStringList> keys = {{"HKEY_CLASSES_ROOT"}, {"hkey_classes_root", "A"},
        {"HKEY_CLASSES_ROOT", "a", "B"}, {"HKEY_CLASSES_ROOT", "a", "b", "c"},
        {"HKEY_CLASSES_ROOT", "a", "b", "c", "d"}, {"HKEY_CLASSES_ROOT", "b"},
        {"HKEY_CLASSES_ROOT", "a", "c"}, {"HKEY_LOCAL_MACHINE", "software", "Pinewick"}, {"HKEY_USERS"}};
    for (const QStringList& key : keys)
        EXPECT_EQ(index->hasKey(key), store->find(key) != nullptr) << key.join('\\').toStdString();

    // Looks one value up in both and compares field by field. A missing key and a missing value
    // both give a null expected value, and the index must answer either with an empty optional.
    const auto expectSame = [&](const QStringList& key, const QString& name) {
        SCOPED_TRACE((key.join('\\') + " " + name).toStdString());
        const platform::registry::Key* stored = store->find(key);
        const Value* expected = stored ? stored->value(name) : nullptr;
        const std::optional<Value> found = index->value(key, name);
        ASSERT_EQ(found.has_value(), expected != nullptr);
        if (!expected)
            return;
        EXPECT_EQ(found->name, expected->name);
        EXPECT_EQ(found->type, expected->type);
        EXPECT_EQ(found->text, expected->text);
        EXPECT_EQ(found->number, expected->number);
        EXPECT_EQ(found->other, expected->other);
    };
    const QStringList pinewick {"HKEY_LOCAL_MACHINE", "Software", "Pinewick"};
    // Score1 is in both blocks of the key, Name1 in the second, the default and Bin in the first,
    // so the index has to search the two as one key.
    for (const char* name : {"score1", "Name1", "", "Bin", "Missing"})
        expectSame(pinewick, name);
    const QStringList c {"HKEY_CLASSES_ROOT", "a", "b", "c"};
    for (const char* name : {"x", "quote", "y"})
        expectSame(c, name);
    // a exists just as a parent of c; the x that belongs to c must not show up in it.
    expectSame({"HKEY_CLASSES_ROOT", "a"}, "x");
    EXPECT_EQ(index->value(pinewick, u"Score1")->number, 0xFu); // the later line wins
    EXPECT_EQ(index->value(pinewick, u"Score1")->name, "Score1"); // the first spelling stays
}

TEST(RegistryStoreIndex, RefusesWhatTheStoreRefuses)
{
    for (const QByteArray& text : {QByteArray(), QByteArray("REGEDIT4\r\n\"a\"=\"b\"\r\n"),
             QByteArray("REGEDIT4\r\n[HKEY_CLASSES_ROOT\\a]\r\n\"a\"=\"b\r\n"),
             QByteArray("REGEDIT4\r\n[]\r\n"), QByteArray("REGEDIT4\r\n[HKEY_CLASSES_ROOT\\\xC4\xE4]\r\n")}) {
        QString storeError;
        QString indexError;
        EXPECT_FALSE(Store::parse(text, &storeError).has_value());
        EXPECT_FALSE(StoreIndex::parse(text, &indexError).has_value());
        // Same words and same line number, so a caller gets one explanation whichever of the two
        // met the text.
        EXPECT_EQ(indexError, storeError);
    }
}

} // namespace

namespace {

using platform::registry::maxKeyDepth;
using platform::registry::maxKeyNameLength;

// A key line `levels` names below HKEY_LOCAL_MACHINE, each name `name`.
QByteArray storeWithKey(int levels, const QByteArray& name)
{
    QByteArray text = "REGEDIT4\r\n[HKEY_LOCAL_MACHINE";
    // Each level adds the name and one backslash, and 32 bytes cover the rest of the text; with
    // 100000 levels this spares repeated growth.
    text.reserve(text.size() + qsizetype(levels) * (name.size() + 1) + 32);
    for (int i = 0; i < levels; ++i)
        text += '\\' + name;
    return text + "]\r\n\"v\"=dword:1\r\n";
}

struct LimitCase {
    const char* name;
    int levels;
    QByteArray keyName;
    bool accepted;
};

class RegistryStoreLimits : public ::testing::TestWithParam<LimitCase> { };

// The registry's own limits, counted as it counts them: levels below the root, UTF-16 units.
TEST_P(RegistryStoreLimits, TextsBeyondTheRegistrysLimitsAreRefused)
{
    const LimitCase& c = GetParam();
    const QByteArray text = storeWithKey(c.levels, c.keyName);
    QString storeError;
    QString indexError;
    const std::optional<Store> store = Store::parse(text, &storeError);
    const std::optional<StoreIndex> index = StoreIndex::parse(text, &indexError);
    ASSERT_EQ(store.has_value(), c.accepted) << storeError.toStdString();
    ASSERT_EQ(index.has_value(), c.accepted) << indexError.toStdString();
    if (!c.accepted) {
        EXPECT_TRUE(storeError.startsWith(QString::fromUtf8("第 2 行："))) << storeError.toStdString();
        EXPECT_EQ(indexError, storeError);
        return;
    }
    QStringList path {"HKEY_LOCAL_MACHINE"};
    for (int i = 0; i < c.levels; ++i)
        path << QString::fromUtf8(c.keyName);
    ASSERT_NE(store->find(path), nullptr);
    EXPECT_EQ(index->value(path, u"v")->number, 1u);
    // Written without recursion and read back the same: the deepest key stays a store's key.
    const QByteArray written = store->serialize();
    EXPECT_EQ(Store::parse(written, nullptr)->serialize(), written);
}

const QByteArray longName(maxKeyNameLength, 'k');
const QByteArray han = "\xE9\x9F\xB3"; // one UTF-16 unit, three bytes
const QByteArray note = "\xF0\x9F\x8E\xB5"; // a surrogate pair: two units, four bytes

// The root is level 0, so 512 names below it pass and the 513th fails; for 100000 levels the
// reader stops at that same 513th. 255 Han characters pass although they take 765 bytes, while 127
// pairs make 254 units and 128 make 256. A name of pairs alone cannot come to 255 units, so that
// case stops at 254.
INSTANTIATE_TEST_SUITE_P(Table, RegistryStoreLimits,
    ::testing::Values(LimitCase {"depth512", maxKeyDepth, "a", true},
        LimitCase {"depth513", maxKeyDepth + 1, "a", false}, LimitCase {"depth100000", 100000, "a", false},
        LimitCase {"name255", 1, longName, true}, LimitCase {"name256", 1, longName + "k", false},
        LimitCase {"name255Han", 1, han.repeated(maxKeyNameLength), true},
        LimitCase {"name256Han", 1, han.repeated(maxKeyNameLength + 1), false},
        LimitCase {"name254UnitsOfPairs", 1, note.repeated(127), true},
        LimitCase {"name256UnitsOfPairs", 1, note.repeated(128), false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
