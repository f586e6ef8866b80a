// The track's own tags: read from the tag lists the pipeline posts, and gathered by the device
// from real tagged files.
#include "platform/media/MediaDevice.h"
#include "platform/media/TagMessages.h"
#include "platform/media/tests/MediaFiles.h"
#include "platform/media/tests/TaggedFiles.h"
#include "platform/testing/TestSupport.h"

#include <QTemporaryDir>
#include <functional>
#include <gst/tag/tag.h>
#include <gtest/gtest.h>
#include <vector>

using platform::TrackTags;
using platform::media::mergeTagList;

namespace {

// A picture as a demuxer hands it over: its bytes, the declared type and the kind of picture.
GstSample* picture(const QByteArray& bytes, const char* type = "image/png",
    GstTagImageType kind = GST_TAG_IMAGE_TYPE_UNDEFINED)
{
    // An empty picture still needs a buffer, only one without memory, so that the merge gets a
    // complete sample to refuse.
    GstBuffer* buffer
        = bytes.isEmpty() ? gst_buffer_new() : gst_buffer_new_memdup(bytes.constData(), gsize(bytes.size()));
    GstCaps* caps = gst_caps_new_empty_simple(type);
    GstStructure* info
        = gst_structure_new("GstTagImageInfo", "image-type", GST_TYPE_TAG_IMAGE_TYPE, kind, nullptr);
    // The sample takes over `info` but adds its own references to the buffer and the caps. That is
    // why those two are released below and the structure is not.
    GstSample* sample = gst_sample_new(buffer, caps, nullptr, info);
    gst_buffer_unref(buffer);
    gst_caps_unref(caps);
    return sample;
}

// A tag list filled by `fill`, freed by the holder.
struct TagList {
    // Made before the constructor body runs, so `fill` gets a list that is ready for use.
    GstTagList* list = gst_tag_list_new_empty();
    explicit TagList(const std::function<void(GstTagList*)>& fill) { fill(list); }
    ~TagList() { gst_tag_list_unref(list); }
    // A copy would share the pointer, and the second destructor would release the list once too
    // often.
    TagList(const TagList&) = delete;
    TagList& operator=(const TagList&) = delete;
};

void addText(GstTagList* list, const char* tag, const char* text)
{
    // Append keeps values already stored under the tag, which is how a list gets two artists. The
    // closing nullptr ends the variable argument list.
    gst_tag_list_add(list, GST_TAG_MERGE_APPEND, tag, text, nullptr);
}

void addPicture(GstTagList* list, const char* tag, GstSample* sample)
{
    gst_tag_list_add(list, GST_TAG_MERGE_APPEND, tag, sample, nullptr);
    // The list holds its own reference by now, so the caller's is dropped here. The sample can
    // thus be made right in the call, but must not be used by the caller afterwards.
    gst_sample_unref(sample);
}

struct MergeCase {
    const char* name;
    std::vector<std::function<void(GstTagList*)>> lists; // posted in this order
    // One entry for each list, in the same order.
    std::vector<bool> changed; // what each merge reports
    // The state after the last list. The braces in the cases fill title, artists, album, track
    // number, cover bytes and cover type in that order.
    TrackTags expected;
};

// The bytes only need to differ, so that the result shows which picture was taken. The expected
// cover type is the one declared in the caps.
const QByteArray pictureA = QByteArrayLiteral("\x89PNG picture A");
const QByteArray pictureB = QByteArrayLiteral("\xff\xd8 picture B");
const QByteArray pictureC = QByteArrayLiteral("preview C");

TEST(TagLists, EachListAddsWhatItHolds)
{
    // The bitrate has no place in TrackTags, so merging such a list has to report no change.
    const auto bitrate
        = [](GstTagList* l) { gst_tag_list_add(l, GST_TAG_MERGE_APPEND, GST_TAG_BITRATE, 128000u, nullptr); };
    // The cases fix the rules of a merge: later lists add to what is there, repeats and empty
    // values change nothing, a front cover beats an earlier picture, and a preview gives way to a
    // picture but does not replace one.
    const MergeCase cases[] = {
        {"one list with everything", {[](GstTagList* l) {
             addText(l, GST_TAG_TITLE, "Lantern Waltz");
             addText(l, GST_TAG_ARTIST, "Mei Lin");
             addText(l, GST_TAG_ARTIST, "河边乐队");
             addText(l, GST_TAG_ALBUM, "Night Walks");
             gst_tag_list_add(l, GST_TAG_MERGE_APPEND, GST_TAG_TRACK_NUMBER, 7u, nullptr);
         }},
            {true},
            {QStringLiteral("Lantern Waltz"), {QStringLiteral("Mei Lin"), QStringLiteral("河边乐队")},
                QStringLiteral("Night Walks"), 7, {}, {}}},
        {"parts in several lists; a list of nothing we publish changes nothing",
            {[](GstTagList* l) { addText(l, GST_TAG_TITLE, "Tide Clock"); },
                [](GstTagList* l) {
                    // This list has no title, and the one from the list before must survive it.
                    addText(l, GST_TAG_ALBUM, "Harbour");
                    gst_tag_list_add(l, GST_TAG_MERGE_APPEND, GST_TAG_TRACK_NUMBER, 2u, nullptr);
                },
                bitrate, [](GstTagList* l) { addText(l, GST_TAG_TITLE, "Tide Clock"); }},
            {true, true, false, false},
            {QStringLiteral("Tide Clock"), {}, QStringLiteral("Harbour"), 2, {}, {}}},
        {"empty texts and track 0 count as missing",
            {[](GstTagList* l) {
                 addText(l, GST_TAG_TITLE, "Morning Steps");
                 addText(l, GST_TAG_ALBUM, "Dawn");
             },
                [](GstTagList* l) {
                    // Empty values must neither clear what is known nor count as a change.
                    addText(l, GST_TAG_TITLE, "");
                    addText(l, GST_TAG_ARTIST, "");
                    addText(l, GST_TAG_ALBUM, "");
                    gst_tag_list_add(l, GST_TAG_MERGE_APPEND, GST_TAG_TRACK_NUMBER, 0u, nullptr);
                }},
            {true, false}, {QStringLiteral("Morning Steps"), {}, QStringLiteral("Dawn"), 0, {}, {}}},
        {"the front cover among several pictures", {[](GstTagList* l) {
             addPicture(l, GST_TAG_IMAGE, picture(pictureA));
             // Added second on purpose: taking simply the first picture would give picture A.
             addPicture(l, GST_TAG_IMAGE, picture(pictureB, "image/jpeg", GST_TAG_IMAGE_TYPE_FRONT_COVER));
         }},
            {true}, {{}, {}, {}, 0, pictureB, QStringLiteral("image/jpeg")}},
        {"the first picture when none is the front cover; the same picture again is no change",
            {[](GstTagList* l) {
                 // Neither picture states its kind, so the order within the list decides.
                 addPicture(l, GST_TAG_IMAGE, picture(pictureA));
                 addPicture(l, GST_TAG_IMAGE, picture(pictureB, "image/jpeg"));
             },
                [](GstTagList* l) { addPicture(l, GST_TAG_IMAGE, picture(pictureA)); }},
            {true, false}, {{}, {}, {}, 0, pictureA, QStringLiteral("image/png")}},
        {"a preview only until a picture comes",
            {[](GstTagList* l) { addPicture(l, GST_TAG_PREVIEW_IMAGE, picture(pictureC)); },
                [](GstTagList* l) { addPicture(l, GST_TAG_IMAGE, picture(pictureB, "image/jpeg")); },
                [](GstTagList* l) { addPicture(l, GST_TAG_PREVIEW_IMAGE, picture(pictureC)); }},
            {true, true, false}, {{}, {}, {}, 0, pictureB, QStringLiteral("image/jpeg")}},
        {"a link or an empty picture is no picture", {[](GstTagList* l) {
             // Both samples claim to be the front cover, so it is their type or emptiness that
             // rules them out and not their rank.
             addPicture(l, GST_TAG_IMAGE,
                 picture("file:///etc/passwd", "text/uri-list", GST_TAG_IMAGE_TYPE_FRONT_COVER));
             addPicture(l, GST_TAG_IMAGE, picture(QByteArray(), "image/png", GST_TAG_IMAGE_TYPE_FRONT_COVER));
         }},
            {false}, {}},
    };
    for (const MergeCase& c : cases) {
        TrackTags tags;
        std::vector<bool> changed;
        for (const auto& fill : c.lists) {
            // Freed at the end of each round. The comparisons below run after that, so the tags
            // must hold copies and not point into a list.
            TagList list(fill);
            changed.push_back(mergeTagList(tags, list.list));
        }
        EXPECT_EQ(changed, c.changed) << c.name;
        EXPECT_EQ(tags.title, c.expected.title) << c.name;
        EXPECT_EQ(tags.artists, c.expected.artists) << c.name;
        EXPECT_EQ(tags.album, c.expected.album) << c.name;
        EXPECT_EQ(tags.trackNumber, c.expected.trackNumber) << c.name;
        EXPECT_EQ(tags.cover, c.expected.cover) << c.name;
        EXPECT_EQ(tags.coverType, c.expected.coverType) << c.name;
    }
}

TEST(TagLists, LongTextsAreCutWithoutSplittingACharacter)
{
    // With the leading "a" the pairs start at odd positions, so an even limit falls inside one.
    // One pair less is kept, and the text ends one unit short of the limit. The 600 pairs make
    // 1200 units, so these cases need an even limit no higher than that.
    const QString clef = QStringLiteral("\U0001D11E"); // two UTF-16 units, four UTF-8 bytes
    struct Case {
        const char* name;
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {"at the limit", QString(platform::kMaxTagTextLength, QLatin1Char('a')),
            QString(platform::kMaxTagTextLength, QLatin1Char('a'))},
        {"beyond it", QString(5000, QLatin1Char('b')),
            QString(platform::kMaxTagTextLength, QLatin1Char('b'))},
        {"a pair across the limit", QStringLiteral("a") + clef.repeated(600),
            QStringLiteral("a") + clef.repeated(platform::kMaxTagTextLength / 2 - 1)},
        {"pairs up to the limit", clef.repeated(600), clef.repeated(platform::kMaxTagTextLength / 2)},
    };
    for (const Case& c : cases) {
        TrackTags tags;
        TagList list([&](GstTagList* l) {
            addText(l, GST_TAG_TITLE, c.text.toUtf8().constData());
            addText(l, GST_TAG_ALBUM, c.text.toUtf8().constData());
        });
        mergeTagList(tags, list.list);
        EXPECT_EQ(tags.title, c.expected) << c.name << ": " << tags.title.size() << " units";
        EXPECT_EQ(tags.album, c.expected) << c.name;
    }

    TrackTags tags;
    TagList many([](GstTagList* l) {
        // The names are numbers in order, so the first and last one kept show that the cut drops
        // the end of the list. This needs kMaxArtists to be at most 100.
        for (int i = 0; i < 100; ++i)
            addText(l, GST_TAG_ARTIST, QByteArray::number(i).constData());
    });
    mergeTagList(tags, many.list);
    // Fatal, because first() and last() below may not be called on an empty list.
    ASSERT_EQ(tags.artists.size(), platform::kMaxArtists);
    EXPECT_EQ(tags.artists.first(), QStringLiteral("0"));
    EXPECT_EQ(tags.artists.last(), QString::number(platform::kMaxArtists - 1));
}

TEST(TagLists, APictureLargerThanTheCapIsLeftOut)
{
    // The two sizes lie on either side of the limit: exactly kMaxCoverBytes is accepted, one byte
    // more is not.
    const QByteArray atCap(platform::kMaxCoverBytes, 'x');
    const QByteArray overCap(platform::kMaxCoverBytes + 1, 'y');
    TrackTags tags;
    {
        TagList list([&](GstTagList* l) {
            addPicture(l, GST_TAG_IMAGE, picture(overCap, "image/png", GST_TAG_IMAGE_TYPE_FRONT_COVER));
        });
        EXPECT_FALSE(mergeTagList(tags, list.list));
        EXPECT_TRUE(tags.cover.isEmpty());
    }
    // A smaller picture next to it is still taken; one exactly at the cap too.
    for (const QByteArray* bytes : {&pictureA, &atCap}) {
        // The tags are kept across both rounds. The second one therefore also shows that a picture
        // in a later list replaces picture A.
        TagList list([&](GstTagList* l) {
            // The oversized front cover must be dropped before the pictures are ranked, or it
            // would win and leave no cover at all.
            addPicture(l, GST_TAG_IMAGE, picture(overCap, "image/png", GST_TAG_IMAGE_TYPE_FRONT_COVER));
            addPicture(l, GST_TAG_IMAGE, picture(*bytes));
        });
        EXPECT_TRUE(mergeTagList(tags, list.list));
        EXPECT_EQ(tags.cover.size(), bytes->size());
    }
}

// Real files, encoded once for every test here, opened by the device.
class TaggedTracks : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        // A repeated run within one process finds the folder already there and uses its files
        // again.
        if (folder)
            return;
        folder = new QTemporaryDir();
        ASSERT_TRUE(folder->isValid());
        media_files::writeWave(path("tone.wav"), 1.5, 440);
        // Serves twice: as the tags written into the file below and as what the device must read
        // back. The WMA set has no picture, so its cover is expected to be empty.
        mp3Tags = {QStringLiteral("Lantern Waltz"), {QStringLiteral("Mei Lin"), QStringLiteral("河边乐队")},
            QStringLiteral("Night Walks"), 7, media_files::drawnPng(), QStringLiteral("image/png")};
        wmaTags = {
            QStringLiteral("潮汐钟"), {QStringLiteral("Harbour Band")}, QStringLiteral("Tides"), 3, {}, {}};
        encodedOk = media_files::encodeTagged(
                        path("tone.wav"), path("tagged.mp3"), "lamemp3enc ! id3v2mux name=tagger", mp3Tags)
            && media_files::encodeTagged(
                path("tone.wav"), path("tagged.wma"), "avenc_wmav2 ! asfmux name=tagger", wmaTags)
            && media_files::encode(path("tone.wav"), path("plain.mp3"), "lamemp3enc");
    }

    static QString path(const char* name) { return folder->filePath(QLatin1String(name)); }

    static QTemporaryDir* folder;
    static bool encodedOk;
    static TrackTags mp3Tags;
    static TrackTags wmaTags;

protected:
    platform::MediaDevice device;
    int notices = 0;

    void SetUp() override
    {
        ASSERT_TRUE(encodedOk) << "encoding the tagged test media failed";
        // Connected before a test opens anything, so a notice sent by the first open is counted
        // too.
        QObject::connect(&device, &platform::MediaDevice::tagsChanged, [this] { ++notices; });
    }

    void open(const char* name)
    {
        // An error from Open is not caught here, so it ends the test as a failure.
        device.setFileName(path(name));
        device.Open();
    }
};

QTemporaryDir* TaggedTracks::folder = nullptr;
bool TaggedTracks::encodedOk = false;
TrackTags TaggedTracks::mp3Tags;
TrackTags TaggedTracks::wmaTags;

TEST_F(TaggedTracks, TheOpenReadsTheFilesTagsAndTellsOfThem)
{
    struct Case {
        const char* file;
        // Refers to the static sets, which SetUpTestSuite has filled by the time the test runs.
        const TrackTags& expected;
    };
    for (const Case& c : {Case {"tagged.mp3", mp3Tags}, Case {"tagged.wma", wmaTags}}) {
        notices = 0;
        open(c.file);
        // Read as soon as Open has returned, so the tags must be complete by then. The signal may
        // come later, which is why it is waited for at the end.
        const TrackTags tags = device.tags();
        EXPECT_EQ(tags.title, c.expected.title) << c.file;
        EXPECT_EQ(tags.artists, c.expected.artists) << c.file;
        EXPECT_EQ(tags.album, c.expected.album) << c.file;
        EXPECT_EQ(tags.trackNumber, c.expected.trackNumber) << c.file;
        // Compared inside EXPECT_TRUE so that a mismatch prints the size and not the whole
        // picture.
        EXPECT_TRUE(tags.cover == c.expected.cover)
            << c.file << ": a picture of " << tags.cover.size() << " bytes";
        EXPECT_EQ(tags.coverType, c.expected.coverType) << c.file;
        EXPECT_TRUE(testing_support::waitUntil([&] { return notices > 0; })) << c.file;
    }
}

TEST_F(TaggedTracks, NothingIsCarriedOverToTheNextFileOrPastTheClose)
{
    open("tagged.mp3");
    // Fatal, since finding no tags after the next open would prove nothing if there had been none
    // before.
    ASSERT_FALSE(device.tags().isEmpty());
    open("plain.mp3");
    EXPECT_TRUE(device.tags().isEmpty()) << device.tags().title.toStdString();
    open("tagged.wma");
    ASSERT_FALSE(device.tags().isEmpty());
    device.Close();
    EXPECT_TRUE(device.tags().isEmpty());
}

TEST_F(TaggedTracks, TagsStayAsTheTrackPlaysToItsEnd)
{
    int ended = 0;
    QObject::connect(&device, &platform::MediaDevice::notify, [&] { ++ended; });
    open("tagged.mp3");
    const TrackTags atOpen = device.tags();
    device.Play();
    ASSERT_TRUE(testing_support::waitUntil([&] { return ended > 0; }, 20000));
    // Compares the complete set, so nothing the pipeline reports during play may alter or clear
    // what the open found.
    EXPECT_TRUE(device.tags() == atOpen);
}

} // namespace
