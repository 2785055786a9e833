/*
 * Turns the bytes of a recording into a Replay, checking each count, code and order before relying
 * on it. A Cursor walks the bytes once: the magic, the header, then frame records until the end
 * record or the end of the bytes. The helpers return false in two ways, with a reason for bad
 * content and with an empty error when the bytes ran out. Read needs that difference: bad content
 * refuses the whole file, while a cut inside the frame records keeps the whole frames before it.
 */
#include "tools/ReplayReader.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string_view>

#include "platform/core/AppLifecycleEvent.h"
#include "platform/files/BoundedFileReader.h"
#include "platform/input/KeyCode.h"
#include "platform/input/MouseButton.h"
#include "tools/ReplayLimits.h"

namespace tools {

namespace {

// Reads little-endian fields from the bytes; a read past the end fails and sets `short_`.
class Cursor {
public:
    // Keeps a reference, so the bytes must outlive the cursor.
    explicit Cursor(const std::string& bytes) : _bytes(bytes) {}

    // Cannot wrap below zero: _at moves on only after a check that enough bytes are left.
    std::size_t Left() const { return _bytes.size() - _at; }
    std::size_t At() const { return _at; }
    bool Short() const { return _short; }

    // Takes at most eight bytes, the width of `value`. When too few are left, neither the position
    // nor `value` changes.
    bool Unsigned(int bytes, uint64_t& value) {
        if (Left() < static_cast<std::size_t>(bytes)) {
            _short = true;
            return false;
        }
        value = 0;
        for (int i = 0; i < bytes; ++i) {
            // The lowest byte comes first: 0x34 0x12 gives 0x34 | 0x12 << 8 = 0x1234. The cast
            // keeps bytes from 0x80 up from being sign-extended over the higher ones.
            value |= uint64_t{static_cast<uint8_t>(_bytes[_at++])} << (8 * i);
        }
        return true;
    }

    bool Float(float& value) {
        uint64_t bits = 0;
        if (!Unsigned(4, bits)) {
            return false;
        }
        const auto narrow = static_cast<uint32_t>(bits);
        // Copies the bit pattern instead of converting the number: 0x3F800000 becomes 1.0f, not
        // 1065353216.0f.
        std::memcpy(&value, &narrow, sizeof value);
        return true;
    }

    // One length byte and then the text, so a text cannot be longer than 255 bytes, which is
    // Replay::MaxTextLength.
    bool Text(std::string& text) {
        uint64_t length = 0;
        return Unsigned(1, length) && Bytes(length, text);
    }

    bool Bytes(uint64_t length, std::string& bytes) {
        // Compares the length with what is left, as _at + length could wrap for a huge length;
        // nothing is allocated before this check.
        if (Left() < length) {
            _short = true;
            return false;
        }
        bytes.assign(_bytes, _at, length);
        _at += length;
        return true;
    }

private:
    const std::string& _bytes;
    std::size_t _at = 0;
    bool _short = false;
};

using Kind = platform::InputEvent::Kind;

// One event, or false with the reason (empty when the bytes ran out).
bool ReadEvent(Cursor& in, platform::InputEvent& event, std::string& error) {
    uint64_t kind = 0, code = 0, down = 0, finger = 0;
    // Kinds that carry no phase in the file keep Move.
    auto phase = static_cast<uint64_t>(platform::PointerEvent::Phase::Move);
    if (!in.Unsigned(1, kind)) {
        return false;
    }
    switch (kind) {
        case static_cast<uint64_t>(Kind::MouseMove):
            break;
        case static_cast<uint64_t>(Kind::MouseButton):
        case static_cast<uint64_t>(Kind::Key): {
            if (!in.Unsigned(1, code) || !in.Unsigned(1, down)) {
                return false;
            }
            // Keys and buttons share a layout but not a range, so the bound depends on the kind.
            const uint64_t limit = kind == static_cast<uint64_t>(Kind::Key)
                                       ? platform::KeyCodeCount
                                       : platform::MouseButtonCount;
            if (code >= limit || down > 1) {
                error = fmt::format("an unknown key or button {0}", code);
                return false;
            }
            break;
        }
        case static_cast<uint64_t>(Kind::Touch):
            if (!in.Unsigned(8, finger) || !in.Unsigned(1, phase)) {
                return false;
            }
            // Checked while still a number, before the cast to Phase below; the test relies on Up
            // being the highest phase.
            if (phase > static_cast<uint64_t>(platform::PointerEvent::Phase::Up)) {
                error = fmt::format("an unknown touch phase {0}", phase);
                return false;
            }
            break;
        case static_cast<uint64_t>(Kind::Lifecycle):
            if (!in.Unsigned(1, code)) {
                return false;
            }
            // Quit ends a recording; it is never one of its events.
            if (code >= static_cast<uint64_t>(platform::AppLifecycleEvent::Quit)) {
                error = fmt::format("an unknown lifecycle notice {0}", code);
                return false;
            }
            break;
        default:
            error = fmt::format("an unknown event kind {0}", kind);
            return false;
    }
    event = {};
    event.kind = static_cast<Kind>(kind);
    event.code = static_cast<int>(code);
    event.down = down == 1;
    // Keeps the eight bytes' bit pattern, so ids that were negative come back as they were: eight
    // 0xFF bytes give -1.
    event.fingerId = static_cast<int64_t>(finger);
    event.phase = static_cast<platform::PointerEvent::Phase>(phase);
    // The position comes last in the record, and keys and lifecycle notices have none. A failure
    // from here on leaves `event` partly filled, so the caller must drop it.
    if (kind == static_cast<uint64_t>(Kind::MouseMove) ||
        kind == static_cast<uint64_t>(Kind::MouseButton) ||
        kind == static_cast<uint64_t>(Kind::Touch)) {
        if (!in.Float(event.position.x) || !in.Float(event.position.y)) {
            return false;
        }
        if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y)) {
            error = "a position that is not a number";
            return false;
        }
    }
    return true;
}

bool ReadStartSave(Cursor& in, Replay& replay, std::string& error) {
    uint64_t kind = 0, length = 0;
    if (!in.Unsigned(1, kind)) {
        return false;
    }
    if (kind > static_cast<uint64_t>(Replay::EStartSave::Unknown)) {
        error = fmt::format("an unknown kind of start save {0}", kind);
        return false;
    }
    replay.startSaveKind = static_cast<Replay::EStartSave>(kind);
    // Only a Recorded save is followed by a length and bytes; for the other kinds the header ends
    // here.
    if (replay.startSaveKind != Replay::EStartSave::Recorded) {
        return true;
    }
    if (!in.Unsigned(4, length)) {
        return false;
    }
    if (length > Replay::MaxStartSaveBytes) {
        error = fmt::format("a start save of {0} bytes, more than a save may have ({1})", length,
                            Replay::MaxStartSaveBytes);
        return false;
    }
    return in.Bytes(length, replay.startSave);  // checked against the bytes left before a copy
}

bool ReadHeader(Cursor& in, Replay& replay, std::string& error) {
    uint64_t version = 0, seed = 0, levels = 0;
    if (!in.Unsigned(2, version)) {
        return false;
    }
    // Checked before the other fields are read, since the version decides whether a start save
    // follows the levels.
    if (version < Replay::OldestFormatVersion || version > Replay::FormatVersion) {
        error = fmt::format("format version {0}, this game reads versions {1} to {2}", version,
                            Replay::OldestFormatVersion, Replay::FormatVersion);
        return false;
    }
    if (!in.Unsigned(4, seed) || !in.Text(replay.gameVersion) || !in.Text(replay.startScene) ||
        !in.Unsigned(2, levels)) {
        return false;
    }
    replay.seed = static_cast<uint32_t>(seed);
    // Each level takes at least nine bytes: its name's length and its hash.
    if (levels > Replay::MaxLevels || levels * 9 > in.Left()) {
        error = fmt::format("{0} level files, more than the file holds", levels);
        return false;
    }
    // Sized once, before the loop: `names` holds views into these strings, and growing the vector
    // later could move them and leave the views dangling.
    replay.levels.resize(levels);
    // A name given twice would be compared twice and leave another level file unchecked.
    std::set<std::string_view> names;
    for (Replay::Level& level : replay.levels) {
        if (!in.Text(level.fileName) || !in.Unsigned(8, level.hash)) {
            return false;
        }
        if (!names.insert(level.fileName).second) {
            error = "the level file " + Replay::Shown(level.fileName) + " is named twice";
            return false;
        }
    }
    // A version 1 header ends with the levels, so startSaveKind keeps its default, Unknown.
    return version == 1 || ReadStartSave(in, replay, error);
}

}  // namespace

std::optional<Replay> ReplayReader::Read(const std::string& bytes, std::string& error) {
    error.clear();  // a reason left from an earlier read must not stand for this one's
    if (bytes.size() > Replay::MaxFileBytes) {
        error = fmt::format("{0} bytes, more than a replay may have ({1})", bytes.size(),
                            Replay::MaxFileBytes);
        return std::nullopt;
    }
    if (bytes.size() < sizeof Replay::Magic ||
        std::memcmp(bytes.data(), Replay::Magic, sizeof Replay::Magic) != 0) {
        error = "not a replay file (wrong magic)";
        return std::nullopt;
    }
    Cursor in(bytes);
    uint64_t skipped = 0;
    // Moves the cursor past the magic compared above; it cannot fail, as the size was checked
    // there.
    in.Unsigned(sizeof Replay::Magic, skipped);
    Replay replay;
    if (!ReadHeader(in, replay, error)) {
        if (error.empty()) {
            error = "the header is cut short";
        }
        return std::nullopt;
    }
    // One below the first possible number, so that frame 0 passes the order check.
    int64_t previous = -1;
    ReplayLimits limits;
    while (in.Left() > 0) {
        const std::size_t recordStart = in.At();
        uint64_t number = 0, count = 0;
        if (!in.Unsigned(4, number) || !in.Unsigned(2, count)) {
            break;  // a last record cut short
        }
        // Holds for the end record too: its number is the count of frames, so after frame 7 it
        // must be at least 8.
        if (static_cast<int64_t>(number) <= previous) {
            error = fmt::format("frame {0} comes after frame {1}", number, previous);
            return std::nullopt;
        }
        // Must come before TakeFrame, which would refuse the mark, 65535, as too many events for a
        // frame.
        if (count == Replay::EndMark) {
            if (in.Left() > 0) {
                error = fmt::format("{0} bytes after the end of the run", in.Left());
                return std::nullopt;
            }
            // With frame 99 as the last record, the end may say up to 99 + 1 + 600 = 700 frames;
            // 701 is refused.
            if (static_cast<int64_t>(number) > previous + 1 + Replay::MaxFramesAfterLastRecord) {
                error = fmt::format(
                    "the run is said to last {0} frames, {1} past its last frame record (at most "
                    "{2} may be)",
                    number, static_cast<int64_t>(number) - previous - 1,
                    Replay::MaxFramesAfterLastRecord);
                return std::nullopt;
            }
            replay.frameCount = static_cast<int64_t>(number);
            replay.complete = true;
            return replay;
        }
        // Leaves `error` empty when the frame is accepted, which the test after ReadEvent needs to
        // tell a bad event from a cut one.
        if (error = limits.TakeFrame(static_cast<int64_t>(number), count); !error.empty()) {
            return std::nullopt;
        }
        Replay::Frame frame{.number = static_cast<int64_t>(number), .events = {}};
        // An event takes more than one byte, so the bytes left bound the reservation when a cut
        // file claims more events than it holds.
        frame.events.reserve(std::min<uint64_t>(count, in.Left()));
        bool whole = true;
        for (uint64_t i = 0; i < count && whole; ++i) {
            platform::InputEvent event;
            if (!ReadEvent(in, event, error)) {
                if (!error.empty()) {
                    error =
                        fmt::format("frame {0} (at byte {1}) has {2}", number, recordStart, error);
                    return std::nullopt;
                }
                whole = false;
            } else if (error = limits.TakeEvent(event); !error.empty()) {
                return std::nullopt;
            } else {
                frame.events.push_back(event);
            }
        }
        // A frame cut inside its events is dropped whole, and `previous` stays at the last
        // complete one.
        if (!whole) {
            break;
        }
        // Set for frames without events too: they are not stored, but they count towards how long
        // the run lasted.
        previous = frame.number;
        if (!frame.events.empty()) {
            replay.frames.push_back(std::move(frame));
        }
    }
    // Killed before it ended: it lasted up to its last whole record.
    replay.frameCount = previous + 1;
    // `complete` is still false here. If frame 41 was the last whole record, the run lasted 42
    // frames; with no record at all, none.
    return replay;
}

// Reads with the same size bound as Read, so an oversized file is refused before its content is
// parsed; a failed read passes on the file reader's own reason.
std::optional<Replay> ReplayReader::ReadFile(const std::string& path, std::string& error) {
    const platform::BoundedFileReader::Result file =
        platform::BoundedFileReader::Read(path, Replay::MaxFileBytes);
    if (!file) {
        error = file.error;
        return std::nullopt;
    }
    return Read(file.bytes, error);
}

}  // namespace tools
