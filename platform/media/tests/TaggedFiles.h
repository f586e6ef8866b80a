#pragma once
// Tracks that carry tags, made by the tests: a wave encoded with a tag writer in its chain, and a
// small picture drawn here to put in them.
#include "platform/media/TrackTags.h"

#include <QByteArray>
#include <QString>

namespace media_files {

// Encodes like encode(), with `tags` handed to the chain's element named "tagger", a tag writer
// ("lamemp3enc ! id3v2mux name=tagger", "avenc_wmav2 ! asfmux name=tagger"). The cover goes in as
// the front cover, its type found from its bytes. Returns false when the pipeline failed.
bool encodeTagged(const QString& wavePath, const QString& outPath, const char* encoderChain,
    const platform::TrackTags& tags);
// A PNG picture of `side` pixels square: a few coloured bands.
QByteArray drawnPng(int side = 24);

} // namespace media_files
