/*
 * Encodes a replay's header and frames as little-endian bytes and appends them to one file. Open
 * writes the header, WriteFrame checks a frame against the limits before encoding it, and Finish
 * adds the end record. An open `_file` means recording is on; Stop and Finish set it to null,
 * after which WriteFrame and Finish do nothing.
 */
#include "tools/ReplayWriter.h"

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace tools {

namespace {

// Little-endian, whatever the machine.
void PutUnsigned(std::string& out, uint64_t value, int bytes) {
    // Lowest byte first: 0x1234 in two bytes becomes 34 12. Bits above `bytes` are dropped, so the
    // caller keeps the value in range.
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// Copies the bit pattern, so the value is stored without rounding.
void PutFloat(std::string& out, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    PutUnsigned(out, bits, 4);
}

// Texts longer than the reader accepts are cut to its bound.
void PutText(std::string& out, const std::string& text) {
    // The length goes into a single byte, which holds it only while MaxTextLength is at most 255.
    const std::size_t length = std::min(text.size(), Replay::MaxTextLength);
    PutUnsigned(out, length, 1);
    out.append(text, 0, length);
}

// No length is stored, so the kind byte alone tells how much follows: 2 bytes in all for
// Lifecycle, 3 for Key, 9 for MouseMove, 11 for MouseButton and 18 for Touch. Changing a field
// here changes the file format.
void PutEvent(std::string& out, const platform::InputEvent& event) {
    using Kind = platform::InputEvent::Kind;
    PutUnsigned(out, static_cast<uint64_t>(event.kind), 1);
    switch (event.kind) {
        case Kind::MouseMove:
            break;
        case Kind::MouseButton:
        case Kind::Key:
            PutUnsigned(out, static_cast<uint64_t>(event.code), 1);
            PutUnsigned(out, event.down ? 1 : 0, 1);
            break;
        case Kind::Touch:
            PutUnsigned(out, static_cast<uint64_t>(event.fingerId), 8);
            PutUnsigned(out, static_cast<uint64_t>(event.phase), 1);
            break;
        case Kind::Lifecycle:
            PutUnsigned(out, static_cast<uint64_t>(event.code), 1);
            break;
    }
    if (event.kind == Kind::MouseMove || event.kind == Kind::MouseButton ||
        event.kind == Kind::Touch) {
        PutFloat(out, event.position.x);
        PutFloat(out, event.position.y);
    }
}

}  // namespace

// Closes a recording that was not finished; it gets no end record and so reads as a killed run's.
ReplayWriter::~ReplayWriter() {
    if (_file != nullptr) {
        std::fclose(_file);
    }
}

std::string ReplayWriter::EncodeHeader(const Replay& start) {
    std::string out(Replay::Magic, sizeof Replay::Magic);
    PutUnsigned(out, Replay::FormatVersion, 2);
    PutUnsigned(out, start.seed, 4);
    PutText(out, start.gameVersion);
    PutText(out, start.startScene);
    // The stored count and the loop use the same cut value, so the count matches the entries that
    // follow.
    const std::size_t levels = std::min(start.levels.size(), Replay::MaxLevels);
    PutUnsigned(out, levels, 2);
    for (std::size_t i = 0; i < levels; ++i) {
        PutText(out, start.levels[i].fileName);
        PutUnsigned(out, start.levels[i].hash, 8);
    }
    // A save larger than the reader takes is left out; the replay then says its start is unknown.
    using EStartSave = Replay::EStartSave;
    const EStartSave kind = start.startSaveKind == EStartSave::Recorded &&
                                    start.startSave.size() > Replay::MaxStartSaveBytes
                                ? EStartSave::Unknown
                                : start.startSaveKind;
    PutUnsigned(out, static_cast<uint64_t>(kind), 1);
    // Only a recorded save has a size and bytes after its kind; the other kinds end the header
    // with the kind byte.
    if (kind == EStartSave::Recorded) {
        PutUnsigned(out, start.startSave.size(), 4);
        out += start.startSave;
    }
    return out;
}

// Checks nothing itself: the number must fit in four bytes and the event count in two, so
// WriteFrame asks the limits first.
std::string ReplayWriter::EncodeFrame(int64_t number,
                                      const std::vector<platform::InputEvent>& events) {
    std::string out;
    PutUnsigned(out, static_cast<uint64_t>(number), 4);
    PutUnsigned(out, events.size(), 2);
    for (const platform::InputEvent& event : events) {
        PutEvent(out, event);
    }
    return out;
}

bool ReplayWriter::Open(const std::string& path, const Replay& start, std::string& error) {
    _file = std::fopen(path.c_str(), "wb");
    if (_file == nullptr) {
        error = "cannot write \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    _path = path;
    if (!Put(EncodeHeader(start))) {
        // The reason is taken from errno before fclose, which may change it.
        error = "cannot write \"" + path + "\": " + std::strerror(errno);
        std::fclose(_file);
        _file = nullptr;
        return false;
    }
    return true;
}

void ReplayWriter::WriteFrame(int64_t number, const std::vector<platform::InputEvent>& events) {
    // `_lastWritten` starts at -1, so frame 0 is accepted; a repeated or earlier number is dropped
    // without a warning.
    if (_file == nullptr || number <= _lastWritten) {
        return;
    }
    std::string reason = _limits.TakeFrame(number, events.size());
    // An empty reason means accepted, so the loop ends at the first event refused.
    for (std::size_t i = 0; i < events.size() && reason.empty(); ++i) {
        reason = _limits.TakeEvent(events[i]);
    }
    if (!reason.empty()) {
        Stop(number, reason);
        return;
    }
    const std::string record = EncodeFrame(number, events);
    // Keeps room for the end record, so Finish can still add it within the bound; reaching
    // MaxFileBytes exactly is allowed.
    if (_bytes + record.size() + Replay::EndRecordBytes > Replay::MaxFileBytes) {
        Stop(number, fmt::format("the file would pass the {0} bytes a replay may have",
                                 Replay::MaxFileBytes));
        return;
    }
    if (!Put(record)) {
        // Set here and not in Stop, which also serves the bounds, where no write has failed.
        _writeFailed = true;
        Stop(number, std::strerror(errno));
        return;
    }
    _lastWritten = number;
}

void ReplayWriter::Finish(int64_t frameCount) {
    if (_file == nullptr) {
        return;
    }
    std::string out;
    // Shaped like the start of a frame record: four bytes of frame count, then the mark where a
    // frame has its event count.
    PutUnsigned(out, static_cast<uint64_t>(frameCount), 4);
    PutUnsigned(out, Replay::EndMark, 2);
    // Without its end record the file reads as a killed run's, which plays back the same; but
    // the disk failed, and the run says so.
    const bool ended = Put(out);
    const int error = errno;
    // fclose stands first in the condition so that the file is closed even when the end record
    // failed; the earlier errno was saved because this call may overwrite it.
    if (std::fclose(_file) != 0 || !ended) {
        _writeFailed = true;
        platform::Log::Warning("Recording could not write its end ({0}): \"{1}\"",
                               std::strerror(ended ? errno : error), _path);
    }
    _file = nullptr;
}

// Both steps must succeed: fwrite may only fill the buffer, so a full disk can first show in
// fflush.
bool ReplayWriter::Put(const std::string& bytes) {
    // A record cut short by a failed write is left out by the reader.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), _file) == bytes.size() &&
                         std::fflush(_file) == 0;
    _bytes += bytes.size();
    return written;
}

void ReplayWriter::Stop(int64_t number, const std::string& reason) {
    std::fclose(_file);
    _file = nullptr;
    platform::Log::Warning(
        "Recording stopped before frame {0} ({1}): \"{2}\" plays back the frames before it", number,
        reason, _path);
}

}  // namespace tools
