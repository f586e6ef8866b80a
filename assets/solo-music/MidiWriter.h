#pragma once
// A small Standard MIDI File writer: tracks of timed channel and meta events, written as
// format 0 or 1 with delta times in ticks. Deterministic: the same calls give the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace midi {

// Numbers in event deltas and meta lengths: 7 bits a byte, high bit set on all but the last.
std::vector<std::uint8_t> variableLength(std::uint32_t value);

class Track {
public:
    void trackName(const std::string& name);
    void tempo(std::uint32_t tick, std::uint32_t microsecondsPerQuarter);
    void timeSignature(std::uint32_t tick, int numerator, int denominatorPower);
    void programChange(std::uint32_t tick, int channel, int program);
    void controlChange(std::uint32_t tick, int channel, int controller, int value);
    // A note from `tick` for `length` ticks.
    void note(std::uint32_t tick, std::uint32_t length, int channel, int key, int velocity);

    // The MTrk chunk, ending with End of Track at `endTick` (or at the last event if later).
    std::vector<std::uint8_t> chunk(std::uint32_t endTick) const;

private:
    // At one tick, a note ends before anything else and starts after everything else, so a
    // repeated key is released before it sounds again.
    enum class Order { NoteOff, Setup, NoteOn };
    struct Event {
        std::uint32_t tick;
        Order order;
        std::vector<std::uint8_t> bytes;
    };
    void add(std::uint32_t tick, Order order, std::vector<std::uint8_t> bytes);

    std::vector<Event> events;
};

// The whole file: MThd (format 0 needs exactly one track) followed by one MTrk per track.
// Throws std::invalid_argument on a format/track count mismatch.
std::vector<std::uint8_t> fileBytes(
    int format, int ticksPerQuarter, const std::vector<std::vector<std::uint8_t>>& trackChunks);

} // namespace midi
