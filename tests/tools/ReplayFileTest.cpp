#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/TemporaryDirectory.h"
#include "tools/Replay.h"
#include "tools/ReplayReader.h"
#include "tools/ReplayWriter.h"

namespace {

using platform::InputEvent;
using tools::Replay;
using tools::ReplayReader;
using tools::ReplayWriter;

Replay Start() {
    Replay start;
    start.seed = 77;
    start.gameVersion = "1.2.3";
    start.startScene = "Boot";
    start.levels = {{.fileName = "level1.json", .hash = 0x0123456789abcdefull},
                    {.fileName = "level2.json", .hash = 42}};
    return start;
}

// One event of every kind, with values that show a field mixed up or cut short.
std::vector<InputEvent> EveryKind() {
    std::vector<InputEvent> events(5);
    events[0].kind = InputEvent::Kind::MouseMove;
    events[0].position = {12.5f, -3.0f};
    events[1].kind = InputEvent::Kind::MouseButton;
    events[1].code = 2;
    events[1].down = true;
    events[1].position = {1.0f, 2.0f};
    events[2].kind = InputEvent::Kind::Touch;
    events[2].fingerId = -5'000'000'000;
    events[2].phase = platform::PointerEvent::Phase::Up;
    events[2].position = {640.25f, 1136.0f};
    events[3].kind = InputEvent::Kind::Key;
    events[3].code = 1;
    events[3].down = true;
    events[4].kind = InputEvent::Kind::Lifecycle;
    events[4].code = 1;
    return events;
}

void ExpectSame(const InputEvent& a, const InputEvent& b) {
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.code, b.code);
    EXPECT_EQ(a.down, b.down);
    EXPECT_EQ(a.fingerId, b.fingerId);
    EXPECT_EQ(a.phase, b.phase);
    EXPECT_EQ(a.position.x, b.position.x);
    EXPECT_EQ(a.position.y, b.position.y);
}

TEST(ReplayFile, WhatTheWriterWritesTheReaderGivesBackWithTheRunsLength) {
    testing_support::TemporaryDirectory directory;
    const std::string path = directory.File("run.srr");
    {
        ReplayWriter writer;
        std::string error;
        ASSERT_TRUE(writer.Open(path, Start(), error)) << error;
        for (int64_t frame = 0; frame < 200; ++frame) {
            writer.WriteFrame(frame, frame == 3 ? EveryKind() : std::vector<InputEvent>{});
        }
        writer.Finish(200);
    }
    std::string error;
    const std::optional<Replay> replay = ReplayReader::ReadFile(path, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->seed, 77u);
    EXPECT_EQ(replay->gameVersion, "1.2.3");
    EXPECT_EQ(replay->startScene, "Boot");
    EXPECT_EQ(replay->levels, Start().levels);
    EXPECT_TRUE(replay->complete);
    EXPECT_EQ(replay->frameCount, 200);
    // Only the frame with input is kept; the others count in the length.
    ASSERT_EQ(replay->frames.size(), 1u);
    EXPECT_EQ(replay->frames[0].number, 3);
    const std::vector<InputEvent> expected = EveryKind();
    ASSERT_EQ(replay->frames[0].events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ExpectSame(replay->frames[0].events[i], expected[i]);
    }
}

// A recording killed at any byte plays back up to its last whole record.
TEST(ReplayFile, ARecordingCutAnywhereAfterItsHeaderKeepsItsWholeFrames) {
    const std::string header = ReplayWriter::EncodeHeader(Start());
    const std::string first = ReplayWriter::EncodeFrame(4, EveryKind());
    const std::string second = ReplayWriter::EncodeFrame(9, EveryKind());
    const std::string bytes = header + first + second;
    for (std::size_t cut = header.size(); cut < bytes.size(); ++cut) {
        std::string error;
        const std::optional<Replay> replay = ReplayReader::Read(bytes.substr(0, cut), error);
        ASSERT_TRUE(replay) << "cut at " << cut << ": " << error;
        EXPECT_FALSE(replay->complete);
        const std::size_t whole = cut < header.size() + first.size() ? 0 : 1;
        ASSERT_EQ(replay->frames.size(), whole) << "cut at " << cut;
        EXPECT_EQ(replay->frameCount, whole == 0 ? 0 : 5);
    }
    std::string error;
    const std::optional<Replay> replay = ReplayReader::Read(bytes, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->frameCount, 10);
}

std::string Little(uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    return out;
}

// `frames` frames of the most events a frame may have, each a press of Space.
std::string ManyKeyFrames(std::size_t frames) {
    const std::vector<InputEvent> presses(Replay::MaxEventsPerFrame, EveryKind()[3]);
    std::string bytes;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        bytes += ReplayWriter::EncodeFrame(static_cast<int64_t>(frame), presses);
    }
    return bytes;
}

TEST(ReplayFile, DamagedOrHostileFilesAreRefusedWithOneLine) {
    const std::string header = ReplayWriter::EncodeHeader(Start());
    const std::string frame = ReplayWriter::EncodeFrame(5, EveryKind());
    const std::string end = Little(10, 4) + Little(Replay::EndMark, 2);
    // A header whose level count claims more than the file holds.
    std::string manyLevels = header.substr(0, 6 + 4 + 1 + 5 + 1 + 4);
    manyLevels += Little(999, 2);
    std::string nan = ReplayWriter::EncodeFrame(6, {EveryKind()[0]});
    nan.replace(nan.size() - 4, 4, Little(0x7fc00000, 4));
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    const std::vector<Case> cases{
        {"empty", "", "wrong magic"},
        {"wrong magic", "SRRX" + header.substr(4) + frame, "wrong magic"},
        {"another format version", "SRRP" + Little(9, 2) + header.substr(6), "format version 9"},
        {"header cut short", header.substr(0, header.size() - 3), "header is cut short"},
        {"absurd level count", manyLevels, "999 level files"},
        {"frames out of order", header + frame + ReplayWriter::EncodeFrame(5, {}),
         "frame 5 comes after frame 5"},
        {"absurd event count", header + Little(7, 4) + Little(60000, 2) + std::string(64, '\0'),
         "60000 events"},
        {"unknown event kind", header + Little(7, 4) + Little(1, 2) + Little(9, 1),
         "unknown event kind 9"},
        {"unknown key",
         header + Little(7, 4) + Little(1, 2) + Little(3, 1) + Little(7, 1) + Little(1, 1),
         "unknown key or button 7"},
        {"quit as an event", header + Little(7, 4) + Little(1, 2) + Little(4, 1) + Little(3, 1),
         "unknown lifecycle notice 3"},
        {"position not a number", header + nan, "not a number"},
        {"bytes after the end", header + frame + end + frame, "after the end of the run"},
        {"too large", std::string(Replay::MaxFileBytes + 1, 'S'), "more than a replay may have"},
        {"too many events in all", header + ManyKeyFrames(Replay::MaxEvents / 4096 + 1),
         "more than 1000000 events"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReplayReader::Read(c.bytes, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name << ": " << error;
    }
}

TEST(ReplayFile, AHugeFileIsRefusedBeforeItIsRead) {
    testing_support::TemporaryDirectory directory;
    const std::string path = directory.File("huge.srr");
    {
        std::ofstream out(path, std::ios::binary);
        out << std::string(ReplayWriter::EncodeHeader(Start()));
    }
    std::filesystem::resize_file(path, std::uintmax_t{1} << 30);  // sparse: costs no disk
    std::string error;
    EXPECT_FALSE(ReplayReader::ReadFile(path, error));
    EXPECT_NE(error.find("1073741824 bytes"), std::string::npos) << error;
    EXPECT_FALSE(ReplayReader::ReadFile(directory.File("missing.srr"), error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

}  // namespace
