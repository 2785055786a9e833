/*
 * Checks the replay file format from both ends. Replays are encoded by the writer, or pieced
 * together byte by byte where the writer would not produce them, and then read back, so the tests
 * fix the byte layout, the bounds both sides share and the wording of the errors. A file is a
 * header, then frame records in rising order, then an end record; without that last one a replay
 * still reads but is not complete. The last tests cover the hashes of level files and how a
 * recording's list is compared with the game's.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/LogCapture.h"
#include "platform/files/SpecialFiles.h"
#include "platform/files/TemporaryDirectory.h"
#include "tools/Replay.h"
#include "tools/ReplayReader.h"
#include "tools/ReplayWriter.h"

namespace {

using platform::InputEvent;
using tools::Replay;
using tools::ReplayReader;
using tools::ReplayWriter;

// The header most tests share. Some tests below count on the lengths of its strings, so changing
// \"1.2.3\" or \"Boot\" moves the offsets they cut at.
Replay Start() {
    Replay start;
    start.seed = 77;
    start.gameVersion = "1.2.3";
    start.startScene = "Boot";
    // The first hash has eight different bytes, so a swapped or dropped byte shows; the second
    // fits in one byte, so the upper ones must come back as zero.
    start.levels = {{.fileName = "level1.json", .hash = 0x0123456789abcdefull},
                    {.fileName = "level2.json", .hash = 42}};
    return start;
}

// One event of every kind, with values that show a field mixed up or cut short.
std::vector<InputEvent> EveryKind() {
    // Other tests pick events by index: [0] as the mouse move whose record ends in its position,
    // [3] as the key press. Keep the order when adding a kind.
    std::vector<InputEvent> events(5);
    events[0].kind = InputEvent::Kind::MouseMove;
    events[0].position = {12.5f, -3.0f};
    events[1].kind = InputEvent::Kind::MouseButton;
    events[1].code = 2;
    events[1].down = true;
    events[1].position = {1.0f, 2.0f};
    events[2].kind = InputEvent::Kind::Touch;
    // Negative and too large for 32 bits, so a finger id that loses its sign or its upper half
    // does not survive the round trip.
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

// The position keeps its default, since the tests that use this only care which fingers are down.
InputEvent Touch(int64_t finger, platform::PointerEvent::Phase phase) {
    InputEvent event;
    event.kind = InputEvent::Kind::Touch;
    event.fingerId = finger;
    event.phase = phase;
    return event;
}

// `count` fingers going down, numbered from `first`.
std::vector<InputEvent> FingersDown(int64_t first, std::size_t count) {
    std::vector<InputEvent> events;
    for (std::size_t i = 0; i < count; ++i) {
        events.push_back(
            Touch(first + static_cast<int64_t>(i), platform::PointerEvent::Phase::Down));
    }
    return events;
}

// Compares the fields a kind does not use as well, so those must come back with their defaults.
// Floats are compared exactly because they are stored bit for bit, not as text.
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
        // The inner scope destroys the writer before the file is read back.
        ReplayWriter writer;
        std::string error;
        ASSERT_TRUE(writer.Open(path, Start(), error)) << error;
        // Frames 0 to 199 make a run of 200. Only frame 3 has input, so its number must be stored
        // and cannot be taken from its place in the file.
        for (int64_t frame = 0; frame < 200; ++frame) {
            writer.WriteFrame(frame, frame == 3 ? EveryKind() : std::vector<InputEvent>{});
        }
        // The length given here is what makes the replay complete with a frame count of 200.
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
    // Starts right after the header, because a cut inside the header is refused instead. It stops
    // one byte short of the whole, which is read on its own below.
    for (std::size_t cut = header.size(); cut < bytes.size(); ++cut) {
        std::string error;
        const std::optional<Replay> replay = ReplayReader::Read(bytes.substr(0, cut), error);
        ASSERT_TRUE(replay) << "cut at " << cut << ": " << error;
        EXPECT_FALSE(replay->complete);
        // A cut exactly at the end of the first record already keeps that frame, hence the strict
        // comparison.
        const std::size_t whole = cut < header.size() + first.size() ? 0 : 1;
        ASSERT_EQ(replay->frames.size(), whole) << "cut at " << cut;
        // Without an end record the length is the last whole frame's number plus one: frame 4
        // gives 5, and no frame gives 0.
        EXPECT_EQ(replay->frameCount, whole == 0 ? 0 : 5);
    }
    std::string error;
    const std::optional<Replay> replay = ReplayReader::Read(bytes, error);
    ASSERT_TRUE(replay) << error;
    // Both records are whole here, so the length is 9 + 1, still without an end record.
    EXPECT_EQ(replay->frameCount, 10);
}

// The low `bytes` bytes of `value`, lowest first, as the file stores its numbers: Little(999, 2)
// gives E7 03. `bytes` may be at most 8, as a shift by 64 bits is undefined.
std::string Little(uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    return out;
}

// `frames` frames of the most events a frame may have, each a press of Space.
std::string ManyKeyFrames(std::size_t frames) {
    // Index 3 is the key press. Pressing the same key again and again is accepted, so the total
    // number of events is the only bound these frames can break.
    const std::vector<InputEvent> presses(Replay::MaxEventsPerFrame, EveryKind()[3]);
    std::string bytes;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        bytes += ReplayWriter::EncodeFrame(static_cast<int64_t>(frame), presses);
    }
    return bytes;
}

// Each case breaks one rule and must be refused with a message that names it. The message has to
// stay on one line even if text from the file holds a line break.
TEST(ReplayFile, DamagedOrHostileFilesAreRefusedWithOneLine) {
    const std::string header = ReplayWriter::EncodeHeader(Start());
    const std::string frame = ReplayWriter::EncodeFrame(5, EveryKind());
    // An end record is laid out like the start of a frame record: four bytes of frame number, here
    // the run's length, and EndMark where the event count would be.
    const std::string end = Little(10, 4) + Little(Replay::EndMark, 2);
    // A header whose level count claims more than the file holds.
    std::string manyLevels = header.substr(0, 6 + 4 + 1 + 5 + 1 + 4);
    manyLevels += Little(999, 2);
    Replay twice = Start();
    twice.levels[1].fileName = "level1.json";
    // The line break in the name must come out as a question mark in the message.
    Replay twiceOnTwoLines = Start();
    twiceOnTwoLines.levels = {{"level\n1.json", 1}, {"level\n1.json", 2}};
    std::string nan = ReplayWriter::EncodeFrame(6, {EveryKind()[0]});
    // A mouse move's record ends with its y coordinate, so this overwrites the last float with the
    // bits of a quiet NaN.
    nan.replace(nan.size() - 4, 4, Little(0x7fc00000, 4));
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    // The numbers sit just past their bounds where they can. With frame 5 as the last record, 5 +
    // 1 + 601 = 607 is one frame more than an end may claim. Fingers 0 to 32 are 33, one more than
    // the 32 allowed. 1000000 / 4096 is 244 full frames with 999424 events, so the 245th passes
    // the million. The hand-made event records begin with a kind byte, 3 for a key and 4 for a
    // lifecycle notice, followed by the code.
    const std::vector<Case> cases{
        {"empty", "", "wrong magic"},
        {"wrong magic", "SRRX" + header.substr(4) + frame, "wrong magic"},
        {"another format version", "SRRP" + Little(9, 2) + header.substr(6), "format version 9"},
        {"header cut short", header.substr(0, header.size() - 3), "header is cut short"},
        {"absurd level count", manyLevels, "999 level files"},
        {"a level file named twice", ReplayWriter::EncodeHeader(twice) + frame,
         "the level file level1.json is named twice"},
        {"a name with a line break named twice", ReplayWriter::EncodeHeader(twiceOnTwoLines),
         "the level file level?1.json is named twice"},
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
        {"an end long after the last frame",
         header + frame + Little(5 + 1 + 601, 4) + Little(Replay::EndMark, 2),
         "said to last 607 frames, 601 past its last frame record"},
        {"an end that never comes", header + Little(0xFFFFFFFE, 4) + Little(Replay::EndMark, 2),
         "said to last 4294967294 frames"},
        {"more fingers down than a screen tracks",
         header + ReplayWriter::EncodeFrame(5, FingersDown(0, Replay::MaxFingersDown + 1)),
         "frame 5 puts a finger down while 32 are"},
        {"too large", std::string(Replay::MaxFileBytes + 1, 'S'), "more than a replay may have"},
        {"too many events in all", header + ManyKeyFrames(Replay::MaxEvents / 4096 + 1),
         "more than 1000000 events"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReplayReader::Read(c.bytes, error)) << c.name;
        // Checks the reason too, as a file refused for some other fault would otherwise pass as
        // well.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name << ": " << error;
    }
}

// The end record may lie a little beyond the last frame record (the first recordings wrote
// one only every 60 quiet frames), no further.
TEST(ReplayFile, AnEndAfterQuietFramesWithoutRecordsIsKept) {
    // Frames 0 to 5 are six, and the 600 quiet ones allowed after them give 606. One more is the
    // 607 that the damaged files test expects to be refused.
    const std::string bytes =
        ReplayWriter::EncodeHeader(Start()) + ReplayWriter::EncodeFrame(5, EveryKind()) +
        Little(5 + 1 + Replay::MaxFramesAfterLastRecord, 4) + Little(Replay::EndMark, 2);
    std::string error;
    const std::optional<Replay> replay = ReplayReader::Read(bytes, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->frameCount, 606);
}

// Fingers count as the input system counts them: from their touch down to their lift, once
// however often they go down, and all lifted when the app goes to the background.
TEST(ReplayFile, FingersDownAtOnceAreCountedAsTheInputCountsThem) {
    using Phase = platform::PointerEvent::Phase;
    // Code 0 of the lifecycle kind is the notice that the app goes to the background.
    InputEvent background;
    background.kind = InputEvent::Kind::Lifecycle;
    background.code = 0;
    std::vector<InputEvent> liftOneAndPutAnother = FingersDown(0, Replay::MaxFingersDown);
    // With all 32 places taken, lifting finger 3 leaves 31, so finger 100 fits. Events count in
    // their order: the lift must come before the new touch.
    liftOneAndPutAnother.push_back(Touch(3, Phase::Up));
    liftOneAndPutAnother.push_back(Touch(100, Phase::Down));
    // Finger 7 is already among the 32, so its second touch down and its move must leave the count
    // alone.
    std::vector<InputEvent> sameFingerAgain = FingersDown(0, Replay::MaxFingersDown);
    sameFingerAgain.push_back(Touch(7, Phase::Down));
    sameFingerAgain.push_back(Touch(7, Phase::Move));
    const std::string header = ReplayWriter::EncodeHeader(Start());
    struct Case {
        const char* name;
        std::string frames;
        bool read;
    };
    // The count carries over from frame to frame. In the background case fingers 100 to 131 fit
    // only because frame 1 cleared the first 32; in the last case nothing clears them, so a single
    // further finger is refused.
    const std::vector<Case> cases{
        {"as many as a screen tracks",
         ReplayWriter::EncodeFrame(0, FingersDown(0, Replay::MaxFingersDown)), true},
        {"one lifted makes room", ReplayWriter::EncodeFrame(0, liftOneAndPutAnother), true},
        {"a finger down twice counts once", ReplayWriter::EncodeFrame(0, sameFingerAgain), true},
        {"the background lifts them all",
         ReplayWriter::EncodeFrame(0, FingersDown(0, Replay::MaxFingersDown)) +
             ReplayWriter::EncodeFrame(1, {background}) +
             ReplayWriter::EncodeFrame(2, FingersDown(100, Replay::MaxFingersDown)),
         true},
        {"one more in a later frame",
         ReplayWriter::EncodeFrame(0, FingersDown(0, Replay::MaxFingersDown)) +
             ReplayWriter::EncodeFrame(1, FingersDown(100, 1)),
         false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ReplayReader::Read(header + c.frames, error).has_value(), c.read)
            << c.name << ": " << error;
    }
}

// The writer keeps to the reader's bounds: before the frame that would break one it stops,
// says so, and leaves a file that plays back every frame before it.
TEST(ReplayFile, TheWriterStopsBeforeWhatTheReaderWouldRefuseAndSaysSo) {
    testing_support::TemporaryDirectory directory;
    const std::vector<InputEvent> presses(Replay::MaxEventsPerFrame, EveryKind()[3]);
    // Rounds down to 244, the number of full frames that stay within a million events. Frame 244,
    // the 245th, is therefore the first one refused.
    constexpr auto fullFrames = static_cast<int64_t>(Replay::MaxEvents / Replay::MaxEventsPerFrame);
    struct Case {
        const char* name;
        std::vector<std::vector<InputEvent>> frames;
        // The number of the first frame not written. As frames start at 0 it is also the length of
        // the replay that is left.
        int64_t stopsBefore;
        const char* because;
    };
    // In the finger case frame 0 puts down 0 to 19 and frame 1 goes on with 20 to 39. The 13th
    // touch of frame 1 is the 33rd finger, and the whole frame is dropped, not just the touches
    // past the bound.
    const std::vector<Case> cases{
        {"a frame with too many events",
         {{}, {}, std::vector<InputEvent>(4097, EveryKind()[3])},
         2,
         "frame 2 has 4097 events, more than 4096"},
        {"too many fingers down",
         {FingersDown(0, 20), FingersDown(20, 20)},
         1,
         "frame 1 puts a finger down while 32 are, more than a touch screen tracks"},
        {"too many events in all", std::vector<std::vector<InputEvent>>(fullFrames + 1, presses),
         fullFrames, "more than 1000000 events"},
    };
    for (const Case& c : cases) {
        // The cases share one path, so opening it must replace what the case before left there.
        const std::string path = directory.File("run.srr");
        // A new capture for each case, so the list compared below holds this case's warnings
        // alone.
        platform::LogCapture log;
        {
            ReplayWriter writer;
            std::string error;
            ASSERT_TRUE(writer.Open(path, Start(), error)) << error;
            for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
                writer.WriteFrame(static_cast<int64_t>(frame), c.frames[frame]);
            }
            EXPECT_FALSE(writer.Recording()) << c.name;
            // Finishing after the writer has stopped must add no second warning and no end record:
            // the replay below reads as incomplete, with the length up to the stop.
            writer.Finish(static_cast<int64_t>(c.frames.size()));
        }
        EXPECT_EQ(log.Texts(platform::LogLevel::Warning),
                  std::vector<std::string>{fmt::format(
                      "Recording stopped before frame {0} ({1}): \"{2}\" plays back the frames "
                      "before it",
                      c.stopsBefore, c.because, path)})
            << c.name;
        std::string error;
        const std::optional<Replay> replay = ReplayReader::ReadFile(path, error);
        ASSERT_TRUE(replay) << c.name << ": " << error;
        EXPECT_EQ(replay->frameCount, c.stopsBefore) << c.name;
        EXPECT_FALSE(replay->complete) << c.name;
    }
}

// A day and more of play: the recording stops at the size the reader takes, not beyond it.
TEST(ReplayFile, ARecordingLongerThanAReplayMayBeStopsAtItsSize) {
    testing_support::TemporaryDirectory directory;
    const std::string path = directory.File("long.srr");
    const std::size_t header = ReplayWriter::EncodeHeader(Start()).size();
    // A quiet frame's record is as long as an end record, a frame number and a count of zero. One
    // end record's room is held back, and the rest after the header is divided among the quiet
    // frames: about 5.59 million, nearly 26 hours at 60 frames a second.
    const auto fits = static_cast<int64_t>(
        (Replay::MaxFileBytes - header - Replay::EndRecordBytes) / Replay::EndRecordBytes);
    platform::LogCapture log;
    {
        ReplayWriter writer;
        std::string error;
        ASSERT_TRUE(writer.Open(path, Start(), error)) << error;
        // Runs one frame past what fits: frames 0 to fits - 1 are written, and frame `fits` stops
        // the recording.
        for (int64_t frame = 0; frame <= fits; ++frame) {
            writer.WriteFrame(frame, {});
            // An assertion that ends the test, as an early stop would otherwise report a failure
            // for each of the millions of frames left.
            ASSERT_EQ(writer.Recording(), frame < fits) << "frame " << frame;
        }
        writer.Finish(fits + 1);
    }
    EXPECT_EQ(log.Texts(platform::LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Texts(platform::LogLevel::Warning)[0].find(
                  "the file would pass the 33554432 bytes a replay may have"),
              std::string::npos);
    std::string error;
    const std::optional<Replay> replay = ReplayReader::ReadFile(path, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->frameCount, fits);
}

TEST(ReplayFile, AHugeFileIsRefusedBeforeItIsRead) {
    testing_support::TemporaryDirectory directory;
    const std::string path = directory.File("huge.srr");
    {
        std::ofstream out(path, std::ios::binary);
        // The file starts with a valid header, so only its size can be the reason for refusing it.
        out << std::string(ReplayWriter::EncodeHeader(Start()));
    }
    std::filesystem::resize_file(path, std::uintmax_t{1} << 30);  // sparse: costs no disk
    std::string error;
    EXPECT_FALSE(ReplayReader::ReadFile(path, error));
    // 1 << 30 in full. The message gives the file's size, and no gigabyte had to be loaded to find
    // it.
    EXPECT_NE(error.find("1073741824 bytes"), std::string::npos) << error;
    EXPECT_FALSE(ReplayReader::ReadFile(directory.File("missing.srr"), error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    const std::string pipe = directory.File("pipe.srr");
    // Opening a pipe for reading normally waits until someone opens it for writing, so the reader
    // has to look at the kind of file first or this test would hang. The check is left out where
    // no pipe can be made.
    if (testing_support::MakeNamedPipe(pipe)) {
        EXPECT_FALSE(ReplayReader::ReadFile(pipe, error));
        EXPECT_EQ(error,
                  "cannot read \"" + pipe + "\": it is a named pipe (FIFO), not a regular file");
    }
}

// Level files are hashed as the level loader reads them: a link to a device without end or a
// named pipe is neither read until memory runs out nor waited for, and hashes as 0.
TEST(ReplayFile, LevelFilesAreHashedWithinALevelFilesSize) {
    testing_support::TemporaryDirectory directory;
    testing_support::WriteFile(directory.File("level1.json"), "{}");
    // 2 << 20 is 2 MiB, more than a level file may have, so it hashes as 0 although it can be
    // read.
    testing_support::WriteFile(directory.File("level2.json"), std::string(2 << 20, ' '));
    // Both are needed, and the skip leaves the test before anything is hashed.
    if (!testing_support::LinkToZeroDevice(directory.File("level7.json")) ||
        !testing_support::MakeNamedPipe(directory.File("level8.json"))) {
        GTEST_SKIP() << "no named pipes or /dev/zero here";
    }
    // The result keeps the order of the names given, one entry each, also for the files that hash
    // as 0.
    const std::vector<Replay::Level> levels = Replay::HashLevelFiles(
        directory.Path().string(), {"level1.json", "level2.json", "level7.json", "level8.json"});
    EXPECT_EQ(levels, (std::vector<Replay::Level>{{"level1.json", Replay::HashBytes("{}")},
                                                  {"level2.json", 0},
                                                  {"level7.json", 0},
                                                  {"level8.json", 0}}));
}

// Every level file of either side is compared, whatever the other lists.
TEST(ReplayFile, EveryLevelFileOfTheRecordingAndOfTheGameIsCompared) {
    // Small made-up hashes stand for file contents; the comparison only asks whether they are
    // equal.
    const std::vector<Replay::Level> here{
        {"level1.json", 1}, {"level2.json", 2}, {"level3.json", 3}};
    Replay recorded;
    struct Case {
        const char* name;
        std::vector<Replay::Level> levels;
        const char* mismatch;
    };
    // A file whose hash differs and a file the game lacks both read as \"another\"; one the
    // recording lacks reads as \"without\". The case with level1.json three times has as many
    // entries as the game, so comparing the number of files would not notice that level2.json and
    // level3.json are absent; the first of them is reported.
    const std::vector<Case> cases{
        {"the same files", here, ""},
        {"the same in another order", {here[2], here[0], here[1]}, ""},
        {"one with other content",
         {here[0], {"level2.json", 22}, here[2]},
         "was recorded with another level2.json"},
        {"one more",
         {here[0], here[1], here[2], {"level4.json", 4}},
         "was recorded with another level4.json"},
        {"one fewer", {here[0], here[1]}, "was recorded without level3.json"},
        {"one named three times", {here[0], here[0], here[0]}, "was recorded without level2.json"},
        {"a name on two lines",
         {here[0], here[1], {"level\n3.json", 3}},
         "was recorded with another level?3.json"},
    };
    for (const Case& c : cases) {
        // Only the level list changes between cases, so one Replay is reused.
        recorded.levels = c.levels;
        EXPECT_EQ(recorded.LevelMismatch(here), c.mismatch) << c.name;
    }
}

}  // namespace
