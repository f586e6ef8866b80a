/*
 * Merges GStreamer tag lists into one TrackTags that the caller keeps from message to message. A
 * tag message is unpacked to its list, and a field found there replaces the held one only when it
 * differs, so the returned flag marks real changes. Pictures are filtered by declared type and
 * size, one is chosen, and its bytes are copied only when new. Fields the list lacks are never
 * cleared, so another track needs a fresh TrackTags.
 */
#include "platform/media/TagMessages.h"

#include <cstring>
#include <utility>

namespace platform::media {

namespace {

// GstTagImageType's front cover; its type lives in the tag library, which we need for nothing else.
constexpr int frontCoverImage = 1;

// At most kMaxTagTextLength units, never half of a pair; only as many bytes are read as can make them.
QString boundedText(const gchar* text)
{
    // Valid UTF-8 takes at most three bytes per UTF-16 unit, so 4096 bytes of a longer text give
    // more than 1024 units; a character split at the byte limit falls in the part cut off below.
    QString decoded = QString::fromUtf8(text, qsizetype(strnlen(text, size_t(kMaxTagTextLength) * 4)));
    if (decoded.size() > kMaxTagTextLength) {
        qsizetype keep = kMaxTagTextLength;
        // A high surrogate at unit 1023 has its partner at unit 1024, just past the cut, so 1023
        // units are kept.
        if (decoded.at(keep - 1).isHighSurrogate())
            --keep;
        decoded.truncate(keep);
    }
    return decoded;
}

QString firstText(const GstTagList* list, const char* tag)
{
    const gchar* text = nullptr;
    if (!gst_tag_list_peek_string_index(list, tag, 0, &text) || !text)
        return {};
    return boundedText(text);
}

QStringList allTexts(const GstTagList* list, const char* tag)
{
    QStringList texts;
    const guint count = gst_tag_list_get_tag_size(list, tag);
    // The limit counts the texts kept, so skipped empty ones do not use up the 32 places.
    for (guint i = 0; i < count && texts.size() < kMaxArtists; ++i) {
        const gchar* text = nullptr;
        if (gst_tag_list_peek_string_index(list, tag, i, &text) && text && *text)
            texts << boundedText(text);
    }
    return texts;
}

// Looks in the sample's info structure first, then in its caps. Without a type it gives -1, so
// such a picture can still be chosen, but not as the front cover.
int imageType(GstSample* sample)
{
    const GstStructure* info = gst_sample_get_info(sample);
    const GValue* value = info ? gst_structure_get_value(info, "image-type") : nullptr;
    if (!value) {
        GstCaps* caps = gst_sample_get_caps(sample);
        if (caps && gst_caps_get_size(caps) > 0)
            value = gst_structure_get_value(gst_caps_get_structure(caps, 0), "image-type");
    }
    return value && G_VALUE_HOLDS_ENUM(value) ? g_value_get_enum(value) : -1;
}

// The declared type when it names an image; a link or anything else is not a picture.
QString declaredImageType(GstSample* sample)
{
    GstCaps* caps = gst_sample_get_caps(sample);
    if (!caps || gst_caps_get_size(caps) == 0)
        return {};
    const QString type = QString::fromUtf8(gst_structure_get_name(gst_caps_get_structure(caps, 0)));
    return type.startsWith(QLatin1String("image/")) ? type : QString();
}

bool usable(GstSample* sample)
{
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    if (!buffer || declaredImageType(sample).isEmpty())
        return false;
    // The size is known without mapping the buffer; exactly kMaxCoverBytes still passes.
    const gsize size = gst_buffer_get_size(buffer);
    return size > 0 && size <= gsize(kMaxCoverBytes);
}

// The picture to show: the first front cover, else the first usable one. Referenced; null without one.
GstSample* choosePicture(const GstTagList* list, const char* tag)
{
    GstSample* chosen = nullptr;
    const guint count = gst_tag_list_get_tag_size(list, tag);
    for (guint i = 0; i < count; ++i) {
        GstSample* sample = nullptr;
        // Each sample handed out here carries a reference, so every way through the loop releases
        // it or keeps it in chosen.
        if (!gst_tag_list_get_sample_index(list, tag, i, &sample))
            continue;
        if (!usable(sample)) {
            gst_sample_unref(sample);
            continue;
        }
        const bool front = imageType(sample) == frontCoverImage;
        if (!chosen || front) {
            if (chosen)
                gst_sample_unref(chosen);
            chosen = sample;
            if (front)
                break;
        } else {
            gst_sample_unref(sample);
        }
    }
    return chosen;
}

// Whether the picture differs from the one held; the sink posts the whole list again and again,
// and the same picture is not copied again.
bool takePicture(TrackTags& tags, GstSample* sample)
{
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return false;
    const QByteArrayView bytes(reinterpret_cast<const char*>(map.data), qsizetype(map.size));
    const QString type = declaredImageType(sample);
    const bool changed = bytes != tags.cover || type != tags.coverType;
    if (changed) {
        // The view points into the mapped buffer, so the bytes must be copied before the unmap
        // below.
        tags.cover = bytes.toByteArray();
        tags.coverType = type;
    }
    gst_buffer_unmap(buffer, &map);
    return changed;
}

template<typename T> bool replace(T& field, T value)
{
    if (field == value)
        return false;
    field = std::move(value);
    return true;
}

} // namespace

bool mergeTagList(TrackTags& tags, const GstTagList* list)
{
    if (!list)
        return false;
    bool changed = false;
    // With |= every replace runs; a short-circuiting || would stop merging after the first change.
    if (QString title = firstText(list, GST_TAG_TITLE); !title.isEmpty())
        changed |= replace(tags.title, std::move(title));
    if (QStringList artists = allTexts(list, GST_TAG_ARTIST); !artists.isEmpty())
        changed |= replace(tags.artists, std::move(artists));
    if (QString album = firstText(list, GST_TAG_ALBUM); !album.isEmpty())
        changed |= replace(tags.album, std::move(album));
    guint number = 0;
    if (gst_tag_list_get_uint(list, GST_TAG_TRACK_NUMBER, &number) && number > 0)
        changed |= replace(tags.trackNumber, unsigned(number));
    GstSample* picture = choosePicture(list, GST_TAG_IMAGE);
    // A preview fills only an empty cover; a full picture in a later message still replaces it.
    if (!picture && tags.cover.isEmpty())
        picture = choosePicture(list, GST_TAG_PREVIEW_IMAGE);
    if (picture) {
        changed |= takePicture(tags, picture);
        gst_sample_unref(picture);
    }
    return changed;
}

bool mergeTagMessage(TrackTags& tags, GstMessage* message)
{
    if (!message || GST_MESSAGE_TYPE(message) != GST_MESSAGE_TAG)
        return false;
    GstTagList* list = nullptr;
    gst_message_parse_tag(message, &list);
    const bool changed = mergeTagList(tags, list);
    // Parsing the message handed over a reference to the list, released here.
    if (list)
        gst_tag_list_unref(list);
    return changed;
}

} // namespace platform::media
