#include "tools/ReplayWriter.h"

#include <cerrno>
#include <cstring>

namespace tools {

namespace {

// Little-endian, whatever the machine.
void PutUnsigned(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

void PutFloat(std::string& out, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    PutUnsigned(out, bits, 4);
}

// Texts longer than the reader accepts are cut to its bound.
void PutText(std::string& out, const std::string& text) {
    const std::size_t length = std::min(text.size(), Replay::MaxTextLength);
    PutUnsigned(out, length, 1);
    out.append(text, 0, length);
}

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
    const std::size_t levels = std::min(start.levels.size(), Replay::MaxLevels);
    PutUnsigned(out, levels, 2);
    for (std::size_t i = 0; i < levels; ++i) {
        PutText(out, start.levels[i].fileName);
        PutUnsigned(out, start.levels[i].hash, 8);
    }
    return out;
}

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
    Put(EncodeHeader(start));
    return true;
}

void ReplayWriter::WriteFrame(int64_t number, const std::vector<platform::InputEvent>& events) {
    if (_file == nullptr || number <= _lastWritten) {
        return;
    }
    // A frame with more events than a record holds keeps the first ones; no run comes near.
    if (events.size() > Replay::MaxEventsPerFrame) {
        Put(EncodeFrame(number, std::vector<platform::InputEvent>(
                                    events.begin(), events.begin() + Replay::MaxEventsPerFrame)));
    } else {
        Put(EncodeFrame(number, events));
    }
    _lastWritten = number;
}

void ReplayWriter::Finish(int64_t frameCount) {
    if (_file == nullptr) {
        return;
    }
    std::string out;
    PutUnsigned(out, static_cast<uint64_t>(frameCount), 4);
    PutUnsigned(out, Replay::EndMark, 2);
    Put(out);
    std::fclose(_file);
    _file = nullptr;
}

void ReplayWriter::Put(const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), _file);
    std::fflush(_file);
}

}  // namespace tools
