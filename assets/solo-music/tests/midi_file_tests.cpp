// The MIDI writer and the game.mid the build writes with it, read back by an independent reader
// that checks the chunk structure the way a player's parser walks it.
#include "assets/solo-music/MidiWriter.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// One channel message with its absolute tick. The low four bits of `status` hold the channel;
// `data2` is 0 for messages that carry a single data byte.
struct ChannelEvent {
    std::uint32_t tick;
    std::uint8_t status;
    std::uint8_t data1;
    std::uint8_t data2;
};

// What readTrack keeps of one chunk: channel messages in file order, the end and the tempo. Names
// and time signatures are stepped over.
struct ReadTrack {
    std::vector<ChannelEvent> channelEvents;
    std::uint32_t endTick = 0; // tick of End of Track
    std::uint32_t tempo = 0; // microseconds per quarter, 0 when the track sets none
};

struct ReadFile {
    int format = -1;
    int division = 0;
    std::vector<ReadTrack> tracks;
};

// A single forward walk over the bytes: `pos` is the shared cursor, and each helper consumes what
// it reads. Any fault throws std::runtime_error with the position. It keeps a reference, so the
// bytes must outlive the reader.
class Reader {
public:
    explicit Reader(const Bytes& bytes)
        : data(bytes)
    {
    }

    // Works once per Reader, since `pos` is not rewound and a second call would find no header
    // tag.
    ReadFile read()
    {
        ReadFile file;
        expectTag("MThd");
        if (u32() != 6)
            fail("header length is not 6");
        file.format = u16();
        const int trackCount = u16();
        file.division = u16();
        if (file.format > 1 || (file.format == 0 && trackCount != 1))
            fail("format and track count disagree");
        // A set high bit marks timing in frames instead of ticks per quarter. Zero is refused too,
        // as the tempo arithmetic in the tests divides by this number.
        if (file.division == 0 || file.division & 0x8000)
            fail("division is not ticks per quarter");
        // Chunks lie back to back: readTrack leaves `pos` on its chunk's end, where the next MTrk
        // tag must start. A track count that is too high therefore fails on the missing tag.
        for (int i = 0; i < trackCount; ++i)
            file.tracks.push_back(readTrack());
        if (pos != data.size())
            fail("bytes after the last track");
        return file;
    }

private:
    [[noreturn]] void fail(const std::string& what) const
    {
        throw std::runtime_error(what + " (at byte " + std::to_string(pos) + ")");
    }
    std::uint8_t byte(std::size_t end)
    {
        // `end` is the chunk's end for event data, so a broken event cannot borrow bytes from the
        // following track.
        if (pos >= end)
            fail("read past the end of the chunk");
        return data[pos++];
    }
    // Most significant byte first: 0x01 0xE0 gives 1 * 256 + 224 = 480.
    std::uint32_t bigEndian(int count)
    {
        std::uint32_t v = 0;
        for (int i = 0; i < count; ++i)
            v = v << 8 | byte(data.size());
        return v;
    }
    std::uint32_t u32() { return bigEndian(4); }
    int u16() { return int(bigEndian(2)); }
    void expectTag(const char* tag)
    {
        for (int i = 0; i < 4; ++i)
            if (byte(data.size()) != std::uint8_t(tag[i]))
                fail(std::string("expected chunk ") + tag);
    }
    // The reverse of midi::variableLength: 0x81 0x00 gives 1, then 1 * 128 + 0 = 128. Four bytes
    // hold 28 bits; a fourth byte that still has its high bit set is an error.
    std::uint32_t variableLength(std::size_t end)
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t b = byte(end);
            v = v << 7 | (b & 0x7F);
            if (!(b & 0x80))
                return v;
        }
        fail("variable-length number longer than four bytes");
    }

    ReadTrack readTrack()
    {
        expectTag("MTrk");
        const std::uint32_t length = u32();
        // Compared with the bytes left, not as `pos + length`, so a huge length cannot wrap round
        // and pass.
        if (length > data.size() - pos)
            fail("track length runs past the end of the file");
        const std::size_t end = pos + length;
        ReadTrack track;
        std::uint32_t tick = 0;
        // The last channel status, reused when an event begins with a data byte. It is 0 until one
        // has been seen, so a chunk that opens with a data byte ends in the last branch and fails.
        std::uint8_t runningStatus = 0;
        while (pos < end) {
            tick += variableLength(end);
            std::uint8_t status = data[pos] & 0x80 ? byte(end) : runningStatus;
            if (status == 0xFF) {
                const std::uint8_t type = byte(end);
                const std::uint32_t size = variableLength(end);
                if (size > end - pos)
                    fail("meta event runs past the end of the chunk");
                // Three bytes, high one first: 0x07 0xA1 0x20 is 500000 microseconds. The size
                // check above covers these direct reads, and a later tempo in the same track
                // replaces an earlier one.
                if (type == 0x51 && size == 3)
                    track.tempo = std::uint32_t(data[pos]) << 16 | data[pos + 1] << 8 | data[pos + 2];
                pos += size;
                // End of Track must be empty and finish exactly on the chunk's declared end. This
                // is what catches a chunk length that is one too large.
                if (type == 0x2F) {
                    if (size != 0 || pos != end)
                        fail("End of Track is not the last event of the chunk");
                    track.endTick = tick;
                    return track;
                }
            } else if (status == 0xF0 || status == 0xF7) {
                pos += variableLength(end);
            } else if (status & 0x80) {
                runningStatus = status;
                const int kind = status & 0xF0;
                const std::uint8_t d1 = byte(end);
                // Program change and channel pressure have one data byte. Reading a second would
                // swallow the next event's delta time and shift everything after it.
                const std::uint8_t d2 = (kind == 0xC0 || kind == 0xD0) ? 0 : byte(end);
                if ((d1 | d2) & 0x80)
                    fail("data byte with the high bit set");
                track.channelEvents.push_back({tick, status, d1, d2});
            } else {
                fail("data byte with no running status");
            }
        }
        // Reached when the events fill the chunk but none of them was End of Track, the only way
        // to return normally.
        fail("track ends without End of Track");
    }

    const Bytes& data;
    std::size_t pos = 0;
};

ReadFile readMidi(const Bytes& bytes)
{
    return Reader(bytes).read();
}

// A file that cannot be opened gives an empty vector, not an error, so the tests assert the size
// before they parse.
Bytes loadGameMusic()
{
    std::ifstream in(GAME_MID_PATH, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// MIDI treats a note on with velocity 0 as a note off, so both helpers look at `data2` as well as
// the status.
bool isNoteOn(const ChannelEvent& e)
{
    return (e.status & 0xF0) == 0x90 && e.data2 > 0;
}
bool isNoteOff(const ChannelEvent& e)
{
    return (e.status & 0xF0) == 0x80 || ((e.status & 0xF0) == 0x90 && e.data2 == 0);
}

// Every note that starts also ends, in the same track, by the End of Track.
void expectNotesBalanced(const ReadTrack& track, int trackIndex)
{
    std::map<int, int> sounding; // channel * 128 + key -> count
    for (const ChannelEvent& e : track.channelEvents) {
        const int key = (e.status & 0x0F) * 128 + e.data1;
        if (isNoteOn(e)) {
            ++sounding[key];
        } else if (isNoteOff(e)) {
            // The count is compared before it is lowered. A stray note off finds a new entry at 0
            // and fails here, then leaves -1, which the loop at the end reports again.
            EXPECT_GT(sounding[key]--, 0)
                << "track " << trackIndex << ": note off without note on at " << e.tick;
        }
        EXPECT_LE(e.tick, track.endTick) << "track " << trackIndex;
    }
    for (const auto& [key, count] : sounding)
        EXPECT_EQ(count, 0) << "track " << trackIndex << ": key " << key % 128 << " left sounding";
}

TEST(MidiWriter, VariableLengthNumbers)
{
    // The values sit on both sides of each length step: 0x7F is the last to fit one byte, and 0x80
    // needs two, 0x81 0x00. 0x0FFFFFFF fills all 28 bits, so the next number must throw.
    const struct {
        std::uint32_t value;
        Bytes bytes;
    } cases[] = {
        {0, {0x00}},
        {0x40, {0x40}},
        {0x7F, {0x7F}},
        {0x80, {0x81, 0x00}},
        {0x2000, {0xC0, 0x00}},
        {0x3FFF, {0xFF, 0x7F}},
        {0x4000, {0x81, 0x80, 0x00}},
        {0x1FFFFF, {0xFF, 0xFF, 0x7F}},
        {0x200000, {0x81, 0x80, 0x80, 0x00}},
        {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(midi::variableLength(c.value), c.bytes) << std::hex << c.value;
    EXPECT_THROW(midi::variableLength(0x10000000), std::invalid_argument);
}

TEST(MidiWriter, RepeatedKeyIsReleasedBeforeItSoundsAgainAndDeltasAddUp)
{
    midi::Track track;
    track.note(480, 480, 2, 60, 90); // written out of order on purpose
    track.note(0, 480, 2, 60, 100);
    // Added last, yet expected first: at tick 0 setup events go before note ons.
    track.programChange(0, 2, 11);
    // The requested end, 1920, lies after the last event at 960, so End of Track has to carry the
    // remaining 960 ticks as its delta.
    const ReadFile file = readMidi(midi::fileBytes(0, 480, {track.chunk(1920)}));

    ASSERT_EQ(file.tracks.size(), 1u);
    const std::vector<ChannelEvent>& events = file.tracks[0].channelEvents;
    // At tick 480 the release (0x82, channel 2) must precede the new note on (0x92) for key 60.
    // Reversed, the release would cut off the second note. The list also pins the release velocity
    // at 64.
    const std::vector<ChannelEvent> expected = {
        {0, 0xC2, 11, 0}, {0, 0x92, 60, 100}, {480, 0x82, 60, 64}, {480, 0x92, 60, 90}, {960, 0x82, 60, 64}};
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].tick, expected[i].tick) << i;
        EXPECT_EQ(events[i].status, expected[i].status) << i;
        EXPECT_EQ(events[i].data1, expected[i].data1) << i;
        EXPECT_EQ(events[i].data2, expected[i].data2) << i;
    }
    EXPECT_EQ(file.tracks[0].endTick, 1920u);
}

TEST(MidiWriter, RejectsWhatNoFileCanHold)
{
    // An empty track still makes a valid chunk, so the calls below fail for their format, count or
    // division and not for the chunk.
    const Bytes chunk = midi::Track().chunk(0);
    EXPECT_THROW(midi::fileBytes(0, 480, {chunk, chunk}), std::invalid_argument);
    EXPECT_THROW(midi::fileBytes(1, 480, {}), std::invalid_argument);
    EXPECT_THROW(midi::fileBytes(2, 480, {chunk}), std::invalid_argument);
    EXPECT_THROW(midi::fileBytes(1, 0x8000, {chunk}), std::invalid_argument);
    // Each call has one value out of range: channel 16, key 128, a length of 0, and a tempo one
    // above what three bytes hold.
    midi::Track track;
    EXPECT_THROW(track.note(0, 10, 16, 60, 100), std::invalid_argument);
    EXPECT_THROW(track.note(0, 10, 0, 128, 100), std::invalid_argument);
    EXPECT_THROW(track.note(0, 0, 0, 60, 100), std::invalid_argument);
    EXPECT_THROW(track.tempo(0, 0x1000000), std::invalid_argument);
}

TEST(GameMusic, IsAWellFormedLoopOfMelodyAndBass)
{
    const Bytes bytes = loadGameMusic();
    // The header chunk alone takes 14 bytes, 8 for tag and length and 6 for its fields, so
    // anything useful is longer.
    ASSERT_GT(bytes.size(), 14u) << GAME_MID_PATH;
    ReadFile file;
    ASSERT_NO_THROW(file = readMidi(bytes));
    EXPECT_EQ(file.format, 1);
    ASSERT_GE(file.tracks.size(), 2u);

    std::uint32_t tempo = 0;
    std::map<int, int> notesPerChannel;
    std::map<int, bool> programSet;
    for (std::size_t i = 0; i < file.tracks.size(); ++i) {
        const ReadTrack& track = file.tracks[i];
        // Every track ends together, so the loop restarts on the bar line.
        EXPECT_EQ(track.endTick, file.tracks[0].endTick) << "track " << i;
        // Only a track that sets a tempo replaces the value, so the ones without it do not reset
        // it to 0.
        if (track.tempo)
            tempo = track.tempo;
        expectNotesBalanced(track, int(i));
        for (const ChannelEvent& e : track.channelEvents) {
            if (isNoteOn(e))
                ++notesPerChannel[e.status & 0x0F];
            if ((e.status & 0xF0) == 0xC0)
                programSet[e.status & 0x0F] = true;
        }
    }
    // A bar is taken as four quarters: at 480 ticks per quarter it lasts 1920 ticks, and sixteen
    // bars end at 30720.
    EXPECT_EQ(file.tracks[0].endTick % (4u * file.division), 0u) << "whole bars";
    EXPECT_GE(notesPerChannel.size(), 2u) << "melody and bass";
    for (const auto& [channel, count] : notesPerChannel) {
        // Channels count from 0 here, so 9 is General MIDI's percussion channel, where keys select
        // drums instead of pitches.
        EXPECT_NE(channel, 9) << "no percussion channel";
        EXPECT_TRUE(programSet[channel]) << "channel " << channel << " has no instrument";
        EXPECT_GE(count, 16) << "channel " << channel;
    }
    ASSERT_GT(tempo, 0u);
    // Ticks become quarters, then microseconds, then seconds: 30720 / 480 = 64 quarters at 454545
    // microseconds each last about 29 seconds.
    const double seconds = double(file.tracks[0].endTick) / file.division * tempo / 1e6;
    EXPECT_GE(seconds, 15.0);
    EXPECT_LE(seconds, 90.0);
}

// The reader must notice the faults it is there to catch, or the test above proves nothing.
TEST(GameMusic, ReaderRejectsDamagedCopies)
{
    const Bytes good = loadGameMusic();
    ASSERT_GT(good.size(), 30u);
    ASSERT_NO_THROW(readMidi(good));
    // The offsets follow the fixed layout: byte 11 is the low byte of the track count, and 14 + 7
    // is the low byte of the first track's length, after the 14-byte header and the MTrk tag. The
    // last three bytes of the file are the final End of Track event.
    const struct {
        const char* name;
        void (*damage)(Bytes&);
    } cases[] = {
        {"wrong header tag", [](Bytes& b) { b[3] = 'x'; }},
        {"first track one byte longer", [](Bytes& b) { ++b[14 + 7]; }},
        {"first track one byte shorter", [](Bytes& b) { --b[14 + 7]; }},
        {"End of Track cut off", [](Bytes& b) { b.erase(b.end() - 3, b.end()); }},
        {"one track more in the header", [](Bytes& b) { ++b[11]; }},
        {"trailing byte", [](Bytes& b) { b.push_back(0); }},
    };
    for (const auto& c : cases) {
        // Each case damages a fresh copy, so one fault cannot hide behind another.
        Bytes bad = good;
        c.damage(bad);
        EXPECT_THROW(readMidi(bad), std::runtime_error) << c.name;
    }
}

} // namespace
