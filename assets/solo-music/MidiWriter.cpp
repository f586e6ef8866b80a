/*
 * Builds the bytes of a standard MIDI file. The Track methods check their values, encode one
 * message each and store it with its absolute tick, so calls may come in any time order. chunk
 * then sorts the stored events, turns ticks into distances and wraps the result as a track, and
 * fileBytes puts the file header before the finished chunks. Values out of range throw
 * std::invalid_argument.
 */
#include "assets/solo-music/MidiWriter.h"

#include <algorithm>
#include <stdexcept>

namespace midi {

namespace {

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    // Highest byte first: 500000 is 0x07A120 and in 3 bytes gives 07 A1 20. Bits above the
    // requested width are lost, so callers check the range.
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

std::uint8_t dataByte(int value)
{
    // The top bit marks a status byte in MIDI, which leaves seven bits for data.
    if (value < 0 || value > 127)
        throw std::invalid_argument("MIDI data byte out of range: " + std::to_string(value));
    return std::uint8_t(value);
}

std::uint8_t statusByte(int kind, int channel)
{
    if (channel < 0 || channel > 15)
        throw std::invalid_argument("MIDI channel out of range: " + std::to_string(channel));
    // The kind sits in the upper four bits and the channel in the lower four: 0x90 on channel 9
    // becomes 0x99.
    return std::uint8_t(kind | channel);
}

std::vector<std::uint8_t> metaEvent(int type, const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> bytes = {0xFF, std::uint8_t(type)};
    const std::vector<std::uint8_t> length = variableLength(std::uint32_t(data.size()));
    bytes.insert(bytes.end(), length.begin(), length.end());
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

} // namespace

std::vector<std::uint8_t> variableLength(std::uint32_t value)
{
    // The format allows at most four bytes of seven bits each, hence 28 bits.
    if (value > 0x0FFFFFFF)
        throw std::invalid_argument("MIDI variable-length number too large");
    std::vector<std::uint8_t> bytes = {std::uint8_t(value & 0x7F)};
    // Puts the higher groups of seven bits in front, each with the top bit set to say that more
    // follows. 480 starts as 60, then 480 >> 7 = 3 adds 83, giving 83 60. Zero skips the loop and
    // stays the single byte 00.
    while (value >>= 7)
        bytes.insert(bytes.begin(), std::uint8_t(0x80 | (value & 0x7F)));
    return bytes;
}

void Track::add(std::uint32_t tick, Order order, std::vector<std::uint8_t> bytes)
{
    events.push_back({tick, order, std::move(bytes)});
}

void Track::trackName(const std::string& name)
{
    add(0, Order::Setup, metaEvent(0x03, std::vector<std::uint8_t>(name.begin(), name.end())));
}

void Track::tempo(std::uint32_t tick, std::uint32_t microsecondsPerQuarter)
{
    // The event holds the tempo in three bytes, so 0xFFFFFF is the largest; 500000 microseconds
    // per quarter is 120 beats per minute.
    if (microsecondsPerQuarter == 0 || microsecondsPerQuarter > 0xFFFFFF)
        throw std::invalid_argument("MIDI tempo out of range");
    std::vector<std::uint8_t> data;
    appendBigEndian(data, microsecondsPerQuarter, 3);
    add(tick, Order::Setup, metaEvent(0x51, data));
}

void Track::timeSignature(std::uint32_t tick, int numerator, int denominatorPower)
{
    // 24 MIDI clocks per metronome click, 8 thirty-seconds per quarter: the usual values.
    add(tick, Order::Setup, metaEvent(0x58, {dataByte(numerator), dataByte(denominatorPower), 24, 8}));
}

void Track::programChange(std::uint32_t tick, int channel, int program)
{
    add(tick, Order::Setup, {statusByte(0xC0, channel), dataByte(program)});
}

void Track::controlChange(std::uint32_t tick, int channel, int controller, int value)
{
    add(tick, Order::Setup, {statusByte(0xB0, channel), dataByte(controller), dataByte(value)});
}

void Track::note(std::uint32_t tick, std::uint32_t length, int channel, int key, int velocity)
{
    // In MIDI a note-on with velocity 0 counts as a note-off, so such a note would never sound.
    if (length == 0 || velocity <= 0)
        throw std::invalid_argument("MIDI note needs a length and a velocity");
    add(tick, Order::NoteOn, {statusByte(0x90, channel), dataByte(key), dataByte(velocity)});
    // The key and channel repeat those of the note-on, which is how a player matches the two; the
    // last byte is the release velocity.
    add(tick + length, Order::NoteOff, {statusByte(0x80, channel), dataByte(key), 64});
}

std::vector<std::uint8_t> Track::chunk(std::uint32_t endTick) const
{
    // Sorts pointers, so the const track keeps its events as they were added and none of their
    // byte vectors are copied.
    std::vector<const Event*> sorted;
    sorted.reserve(events.size());
    for (const Event& e : events)
        sorted.push_back(&e);
    // Events at the same tick go by their Order, and the stable sort keeps equal ones as they were
    // added, so set-up messages given in sequence stay in it.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Event* a, const Event* b) {
        return a->tick != b->tick ? a->tick < b->tick : a->order < b->order;
    });

    std::vector<std::uint8_t> body;
    std::uint32_t now = 0;
    auto appendEvent = [&](std::uint32_t tick, const std::vector<std::uint8_t>& bytes) {
        // Each event stores the distance from the one before: ticks 0, 480, 480 become 0, 480, 0.
        // The subtraction is unsigned and relies on the sorting above.
        const std::vector<std::uint8_t> delta = variableLength(tick - now);
        body.insert(body.end(), delta.begin(), delta.end());
        body.insert(body.end(), bytes.begin(), bytes.end());
        now = tick;
    };
    for (const Event* e : sorted)
        appendEvent(e->tick, e->bytes);
    // The end-of-track event must come last. An endTick before the last event is raised to it,
    // while a later one leaves silence at the end.
    appendEvent(std::max(endTick, now), metaEvent(0x2F, {}));

    std::vector<std::uint8_t> out = {'M', 'T', 'r', 'k'};
    // The length counts the body alone, without the eight bytes of name and length, so the body
    // has to be complete first.
    appendBigEndian(out, std::uint32_t(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<std::uint8_t> fileBytes(
    int format, int ticksPerQuarter, const std::vector<std::vector<std::uint8_t>>& trackChunks)
{
    if (format < 0 || format > 1 || trackChunks.empty() || (format == 0 && trackChunks.size() != 1))
        throw std::invalid_argument("MIDI format 0 holds one track, format 1 one or more");
    // A set top bit would switch the field to time-code units, so 0x7FFF is the largest number of
    // ticks per quarter.
    if (ticksPerQuarter <= 0 || ticksPerQuarter > 0x7FFF)
        throw std::invalid_argument("MIDI division out of range");
    std::vector<std::uint8_t> out = {'M', 'T', 'h', 'd'};
    // The header's length: three fields of two bytes each follow.
    appendBigEndian(out, 6, 4);
    appendBigEndian(out, std::uint32_t(format), 2);
    appendBigEndian(out, std::uint32_t(trackChunks.size()), 2);
    appendBigEndian(out, std::uint32_t(ticksPerQuarter), 2);
    for (const std::vector<std::uint8_t>& chunk : trackChunks)
        out.insert(out.end(), chunk.begin(), chunk.end());
    return out;
}

} // namespace midi
