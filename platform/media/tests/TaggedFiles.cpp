/*
 * Makes tagged test tracks by handing a tag list to the tag writer in an encoding pipeline before
 * it starts. The list is built from a TrackTags, the pipeline runs to its end, and the finished
 * file then has its object count corrected if it is ASF. A small drawn PNG can serve as the cover.
 */
#include "platform/media/tests/TaggedFiles.h"

#include "platform/media/tests/MediaFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtEndian>
#include <gst/gst.h>
#include <gst/tag/tag.h>

namespace media_files {

namespace {

GstTagList* tagListOf(const platform::TrackTags& tags)
{
    GstTagList* list = gst_tag_list_new_empty();
    if (!tags.title.isEmpty())
        gst_tag_list_add(list, GST_TAG_MERGE_APPEND, GST_TAG_TITLE, tags.title.toUtf8().constData(), nullptr);
    // Appending keeps each artist as a value of its own; replacing would leave only the last.
    for (const QString& artist : tags.artists)
        gst_tag_list_add(list, GST_TAG_MERGE_APPEND, GST_TAG_ARTIST, artist.toUtf8().constData(), nullptr);
    if (!tags.album.isEmpty())
        gst_tag_list_add(list, GST_TAG_MERGE_APPEND, GST_TAG_ALBUM, tags.album.toUtf8().constData(), nullptr);
    if (tags.trackNumber > 0)
        gst_tag_list_add(list, GST_TAG_MERGE_APPEND, GST_TAG_TRACK_NUMBER, guint(tags.trackNumber), nullptr);
    if (!tags.cover.isEmpty()) {
        GstSample* picture
            = gst_tag_image_data_to_image_sample(reinterpret_cast<const guint8*>(tags.cover.constData()),
                guint(tags.cover.size()), GST_TAG_IMAGE_TYPE_FRONT_COVER);
        // Null when the bytes are not recognised as an image; the track is then encoded without a
        // cover. The coverType field plays no part.
        if (picture) {
            gst_tag_list_add(list, GST_TAG_MERGE_APPEND, GST_TAG_IMAGE, picture, nullptr);
            gst_sample_unref(picture);
        }
    }
    return list;
}

// asfmux counts the header's objects without the tag objects it adds, and a reader trusts the
// count: the count is made right, so the file reads as a WMA file written elsewhere would.
void recountAsfHeader(const QString& path)
{
    static const QByteArray headerGuid = QByteArray::fromHex("3026b2758e66cf11a6d900aa0062ce6c");
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return;
    const QByteArray start = file.read(30);
    if (start.size() < 30 || !start.startsWith(headerGuid))
        return;
    const quint64 headerSize = qFromLittleEndian<quint64>(start.constData() + 16);
    const QByteArray header = start + file.read(qint64(headerSize) - 30);
    quint32 objects = 0;
    // Starts after the 30 fixed bytes and steps by each object's own size, stored 16 bytes into
    // it: a 50-byte object at 30 puts the next at 80.
    for (quint64 at = 30; at + 24 <= quint64(header.size()); ++objects) {
        const quint64 size = qFromLittleEndian<quint64>(header.constData() + at + 16);
        // An object's id and size alone take 24 bytes; a stored size of zero would keep the loop
        // in place for ever.
        if (size < 24)
            break;
        at += size;
    }
    uchar count[4];
    qToLittleEndian(objects, count);
    // The count follows the 16-byte id and the 8-byte header size.
    file.seek(24);
    file.write(reinterpret_cast<const char*>(count), 4);
}

} // namespace

bool encodeTagged(const QString& wavePath, const QString& outPath, const char* encoderChain,
    const platform::TrackTags& tags)
{
    GstElement* pipeline = encodingPipeline(wavePath, outPath, encoderChain);
    if (!pipeline)
        return false;
    GstElement* tagger = gst_bin_get_by_name(GST_BIN(pipeline), "tagger");
    if (!tagger || !GST_IS_TAG_SETTER(tagger)) {
        if (tagger)
            gst_object_unref(tagger);
        gst_object_unref(pipeline);
        return false;
    }
    GstTagList* list = tagListOf(tags);
    gst_tag_setter_merge_tags(GST_TAG_SETTER(tagger), list, GST_TAG_MERGE_REPLACE);
    gst_tag_list_unref(list);
    gst_object_unref(tagger);

    const bool ok = runToEnd(pipeline);
    // Only now is the file closed by the pipeline and ready to be patched.
    if (ok)
        recountAsfHeader(outPath);
    return ok;
}

QByteArray drawnPng(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    QPainter painter(&image);
    const QColor bands[] = {QColor(200, 60, 40), QColor(240, 200, 60), QColor(40, 120, 200)};
    // The extra row covers the rounding: side 25 puts the bands at 0, 8 and 16, each 9 high, so
    // the last reaches row 24. A new QImage is uninitialised, so an uncovered row would hold
    // arbitrary pixels.
    for (int i = 0; i < 3; ++i)
        painter.fillRect(0, i * side / 3, side, side / 3 + 1, bands[i]);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace media_files
