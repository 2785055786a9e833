/*
 * Pins the save file byte by byte and the way the manager reacts to files it cannot use. The
 * encrypted layout is a 4-byte little-endian length, the vector, another length and the Base64
 * payload; the plain one is a length in 7-bit groups and the JSON text. Many tests write bytes
 * straight to the save path, call Initialize as a restart would, compare the record with the
 * expected JSON, then Save and look at what was kept beside the new file. The last ones check the
 * format with the openssl tool and kill a child process in the middle of a save.
 */
#include <fmt/format.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SaveDataManagerTestAccess.h"
#include "SaveFileTestSupport.h"
#include "persistence/SaveData.h"
#include "persistence/SaveDataManager.h"
#include "persistence/SaveFileCodec.h"
#include "platform/core/LogCapture.h"
#include "platform/files/AtomicFileWriter.h"
#include "platform/files/SpecialFiles.h"
#include "platform/files/TemporaryDirectory.h"

namespace persistence::test_support {
namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

using SaveFile = SaveFileFixture;

// Reads a little-endian 32-bit number, last byte first: D8 00 00 00 gives 0, 0, 0 and finally 0xD8
// = 216. The caller must make sure that four bytes are there from offset on.
int32_t Int32At(const std::string& bytes, std::size_t offset) {
    uint32_t bits = 0;
    for (std::size_t i = 4; i-- > 0;) {
        // Without the cast a signed char such as 0xD8 would widen to a negative number and fill
        // the upper bits.
        bits = (bits << 8) | static_cast<uint8_t>(bytes[offset + i]);
    }
    return static_cast<int32_t>(bits);
}

// Leaves SaveDataVersion at 0, as another version would be reset on loading. The JSON is 157
// characters, six more than the default 151: one for false, three for 1234, two for the second
// attack. Both lengths pad to 160 bytes, so the payload is 216 characters either way.
void FillWithProgress(SaveData& record) {
    record.IsEnableBGM = false;
    record.Coin.SetValue(1234);
    record.StageLevel = 5;
    record.LoopCount = 1;
    record.UsablePlayerAttakcs = {EPlayerAttack::Thunder, EPlayerAttack::Meteor};
}

TEST_F(SaveFile, NewRecordGivesTheDocumentedLayout) {
    platform::LogCapture log;
    SaveDataManager::Initialize();
    EXPECT_EQ(SaveDataManagerTestAccess::SavePath(), SaveFilePath());
    EXPECT_FALSE(std::filesystem::exists(SaveFilePath()));  // nothing written before a save

    SaveDataManager::Save();
    const std::string file = ReadFile(SaveFilePath());
    // 151 bytes of JSON pad to 160, ten AES blocks, and Base64 turns 160 bytes into 216
    // characters: 4 + 16 + 4 + 216 = 240.
    ASSERT_EQ(file.size(), 240u);
    EXPECT_EQ(file.substr(0, 4), std::string("\x10\0\0\0", 4));
    // The vector consists of letters and digits, not of arbitrary bytes.
    for (std::size_t i = 4; i < 20; ++i) {
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(file[i]))) << "byte " << i;
    }
    EXPECT_EQ(Int32At(file, 20), 216);
    const SaveFileCodec::Result<std::string> json = SaveFileCodec::DecodeText(file, kEncrypted);
    ASSERT_TRUE(json);
    EXPECT_EQ(json.value.size(), 151u);
    EXPECT_EQ(json.value, SaveData().ToJson());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveFile, TwoSavesOfOneRecordDifferAndLoadEqual) {
    SaveDataManager::Initialize();
    FillWithProgress(*SaveDataManager::SaveData());
    const std::string expected = SaveDataManager::SaveData()->ToJson();

    SaveDataManager::Save();
    const std::string first = ReadFile(SaveFilePath());
    SaveDataManager::Save();
    const std::string second = ReadFile(SaveFilePath());
    // Each save draws a vector of its own, and CBC chaining carries the difference through the
    // whole payload, which starts at byte 24.
    EXPECT_NE(first.substr(4, 16), second.substr(4, 16));
    EXPECT_NE(first.substr(24), second.substr(24));

    for (const std::string& file : {first, second}) {
        const std::unique_ptr<SaveData> loaded = SaveFileCodec::Decode(file, kEncrypted).value;
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->ToJson(), expected);
    }
    SaveDataManager::Initialize();
    EXPECT_EQ(SaveDataManager::SaveData()->ToJson(), expected);
}

TEST_F(SaveFile, BytesAfterThePayloadAreIgnored) {
    SaveData record;
    FillWithProgress(record);
    // The payload length still says 216, so decoding stops before the extra bytes.
    WriteFile(SaveFilePath(), GameFile(record.ToJson()) + "trailing bytes of a longer save");
    SaveDataManager::Initialize();
    EXPECT_EQ(SaveDataManager::SaveData()->ToJson(), record.ToJson());

    // A save writes exactly its own content: the trailing bytes are gone.
    SaveDataManager::Save();
    EXPECT_EQ(ReadFile(SaveFilePath()).size(), 4 + 16 + 4 + 216u);
    EXPECT_FALSE(std::filesystem::exists(UnreadablePath()));
}

TEST_F(SaveFile, AnotherKeyGivesADefaultRecordWithoutAnyLogLine) {
    SaveData record;
    FillWithProgress(record);
    WriteFile(SaveFilePath(), EncryptedFile(kIv, Encrypt("abcdefghijklmnopqrstuvwxyz012345", kIv,
                                                         record.ToJson())));
    platform::LogCapture log;
    SaveDataManager::Initialize();
    EXPECT_EQ(SaveDataManager::SaveData()->ToJson(), SaveData().ToJson());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveFile, NulCharactersAroundTheTextAreStripped) {
    SaveData record;
    FillWithProgress(record);
    // Only the NULs at the ends go; one in the middle makes the text no record, as a case further
    // down shows.
    const std::string padded = std::string(3, '\0') + record.ToJson() + std::string(20, '\0');
    WriteFile(SaveFilePath(), GameFile(padded));
    SaveDataManager::Initialize();
    EXPECT_EQ(SaveDataManager::SaveData()->ToJson(), record.ToJson());
}

TEST_F(SaveFile, LargeCoinCountRoundTripsAsAnObject) {
    SaveDataManager::Initialize();
    SaveDataManager::SaveData()->Coin.SetValue(9999999);
    SaveDataManager::Save();
    const std::string file = ReadFile(SaveFilePath());
    const SaveFileCodec::Result<std::string> json = SaveFileCodec::DecodeText(file, kEncrypted);
    ASSERT_TRUE(json);
    EXPECT_NE(json.value.find(R"("Coin":{"value":9999999})"), std::string::npos);

    // Clearing the record in memory first proves that the count below comes from the file.
    SaveDataManager::DeleteSaveData();
    SaveDataManager::Initialize();
    EXPECT_EQ(SaveDataManager::SaveData()->Coin.Value(), 9999999);
}

TEST_F(SaveFile, PlainLayoutIsTheTextBehindASevenBitLength) {
    SaveDataManager::SetEnableEncrypt(false);
    SaveDataManager::Initialize();
    FillWithProgress(*SaveDataManager::SaveData());
    const std::string json = SaveDataManager::SaveData()->ToJson();
    // Two length groups cover 128 to 16383, the range in which the two-byte length built below is
    // right.
    ASSERT_GE(json.size(), 128u);
    ASSERT_LT(json.size(), 16384u);
    SaveDataManager::Save();
    const std::string file = ReadFile(SaveFilePath());
    // Low seven bits first, with the top bit set because another group follows: 157 gives 0x9D and
    // 0x01.
    const std::string length = {static_cast<char>((json.size() & 0x7F) | 0x80),
                                static_cast<char>(json.size() >> 7)};
    EXPECT_EQ(file, length + json);

    SaveDataManager::Initialize();
    EXPECT_EQ(SaveDataManager::SaveData()->ToJson(), json);

    // Each layout reads only its own files.
    SaveDataManager::SetEnableEncrypt(true);
    // Read as encrypted, the bytes 9D 01 7B 22 form the vector length 0x227B019D, far beyond the
    // file, so the defaults come back.
    SaveDataManager::Initialize();
    EXPECT_EQ(SaveDataManager::SaveData()->ToJson(), SaveData().ToJson());
}

// Every file that cannot be read: the codec names the check it fails, the manager gives a default
// record without a crash, and the file is kept beside the save file when the first save replaces
// it.
TEST_F(SaveFile, UnreadableContentGivesADefaultRecordAndIsKeptAtTheFirstSave) {
    SaveData progress;
    FillWithProgress(progress);
    const std::string json = progress.ToJson();
    const std::string payload = Encrypt(GameKey(), kIv, json);
    const std::string iv = std::string(kIv);

    using E = SaveFileCodec::EError;
    struct Case {
        const char* name;
        std::string content;
        E error;  // the check that turns it down
        // Cleared for the plain cases. There 0x97 alone promises a second group that is not there;
        // 0x97 0x01 says 23 + 128 = 151 bytes where two follow; FF FF FF FF 0F is 32 set bits. An
        // encrypted file read as plain starts with 0x10, so its text is 16 bytes: three NULs and
        // 13 characters of the vector.
        bool encrypted = true;
    };
    // The error shows how far decoding came. A payload cut to 100 characters decodes to 75 bytes,
    // which are not whole 16-byte blocks. Another vector garbles just the first block in CBC and
    // leaves the padding intact, so decryption succeeds and the JSON check fails. QUJDRA== is
    // valid Base64 but holds 4 bytes only. 4294967301 is 2^32 + 5 and would pass for level 5 if it
    // were cut to 32 bits.
    const Case cases[] = {
        {"empty file", "", E::BadLength},
        {"ends inside the vector length", std::string("\x10\0", 2), E::BadLength},
        {"negative vector length", Int32(-16) + iv + Int32(216) + payload, E::BadLength},
        {"vector length beyond the file", Int32(0x7FFFFFFF) + iv, E::BadLength},
        {"vector cut short", Int32(16) + iv.substr(0, 9), E::BadLength},
        {"ends inside the payload length", Int32(16) + iv + std::string("\xD8\0", 2), E::BadLength},
        {"negative payload length", Int32(16) + iv + Int32(-1) + payload, E::BadLength},
        {"payload cut short", Int32(16) + iv + Int32(216) + payload.substr(0, 100),
         E::NotDecrypted},
        {"vector of 15 bytes", EncryptedFile(iv.substr(0, 15), payload), E::NotDecrypted},
        {"vector of 17 bytes", EncryptedFile(iv + "x", payload), E::NotDecrypted},
        {"vector of 0 bytes", EncryptedFile("", payload), E::NotDecrypted},
        {"payload not Base64", EncryptedFile(iv, "not Base64!"), E::NotBase64},
        {"payload Base64 with a line break",
         EncryptedFile(iv, payload.substr(0, 76) + "\n" + payload.substr(76)), E::NotBase64},
        {"empty payload", EncryptedFile(iv, ""), E::NotDecrypted},
        {"payload not whole blocks", EncryptedFile(iv, "QUJDRA=="), E::NotDecrypted},
        {"another key", EncryptedFile(iv, Encrypt("zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz", iv, json)),
         E::NotDecrypted},
        {"another vector", EncryptedFile("ZZZZZZZZZZZZZZZZ", payload), E::NotARecord},
        {"decrypts to empty text", GameFile(""), E::EmptyText},
        {"decrypts to NUL characters only", GameFile(std::string(40, '\0')), E::EmptyText},
        {"not JSON", GameFile("StageLevel=5"), E::NotARecord},
        {"JSON array", GameFile("[1,2,3]"), E::NotARecord},
        {"JSON text", GameFile("\"record\""), E::NotARecord},
        {"JSON cut off", GameFile(json.substr(0, json.size() - 1)), E::NotARecord},
        {"wrong type for a key", GameFile(R"({"StageLevel":"5"})"), E::NotARecord},
        {"level beyond 32 bits", GameFile(R"({"StageLevel":4294967301})"), E::NotARecord},
        {"NUL inside the text",
         GameFile(json.substr(0, 20) + std::string(1, '\0') + json.substr(20)), E::NotARecord},
        {"plain: empty file", "", E::BadLength, false},
        {"plain: length cut off", "\x97", E::BadLength, false},
        {"plain: length of six groups", "\x80\x80\x80\x80\x80\x01", E::BadLength, false},
        {"plain: length beyond 31 bits", "\xFF\xFF\xFF\xFF\x0F{}", E::BadLength, false},
        {"plain: length beyond the file", "\x97\x01{}", E::BadLength, false},
        {"plain: not JSON", "\x03zzz", E::NotARecord, false},
        {"plain: an encrypted file", GameFile(json), E::NotARecord, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SaveFileCodec::ELayout layout = c.encrypted ? kEncrypted : kPlain;
        // The codec is asked directly, because the manager gives the same silent default record
        // for each of these errors.
        EXPECT_EQ(SaveFileCodec::Decode(c.content, layout).error, c.error);
        SaveDataManager::SetEnableEncrypt(c.encrypted);
        // Clears the copy kept in the round before, so that what is read below stems from this
        // one.
        std::filesystem::remove(UnreadablePath());
        WriteFile(SaveFilePath(), c.content);

        platform::LogCapture log;
        SaveDataManager::Initialize();
        ASSERT_NE(SaveDataManager::SaveData(), nullptr);
        EXPECT_EQ(SaveDataManager::SaveData()->ToJson(), SaveData().ToJson());
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(ReadFile(SaveFilePath()), c.content);  // loading changes nothing on disk

        // Opened after loading, so it holds what the two saves log and nothing else.
        platform::LogCapture saveLog;
        SaveDataManager::Save();
        EXPECT_EQ(ReadFile(UnreadablePath()), c.content);
        EXPECT_EQ(saveLog.Texts(platform::LogLevel::Warning),
                  std::vector<std::string>{
                      "[SaveDataManager]the save file could not be read and is kept as " +
                      UnreadablePath()});
        EXPECT_TRUE(SaveFileCodec::Decode(ReadFile(SaveFilePath()), layout));
        SaveDataManager::Save();  // kept once: the readable file is not moved aside again
        EXPECT_EQ(ReadFile(UnreadablePath()), c.content);
        EXPECT_EQ(saveLog.Lines().size(), 1u);
    }
}

TEST_F(SaveFile, ALengthRunningPastTheEndReadsTheBytesThatAreThere) {
    SaveData record;
    FillWithProgress(record);
    const std::string payload = Encrypt(GameKey(), kIv, record.ToJson());
    // The payload has 216 characters: 217 is one too many, and 0x7FFFFFFF would overflow a signed
    // 32-bit number if added to an offset. Unlike an overlong vector length, this one is cut to
    // what is there.
    for (const int32_t length : {217, 0x10000, 0x7FFFFFFF}) {
        SCOPED_TRACE(length);
        WriteFile(SaveFilePath(), Int32(16) + std::string(kIv) + Int32(length) + payload);
        SaveDataManager::Initialize();
        EXPECT_EQ(SaveDataManager::SaveData()->ToJson(), record.ToJson());
    }
}

TEST_F(SaveFile, AFileThatCannotBeReadIsNamedInOneWarningAndMovedAsideAtTheFirstSave) {
    // A directory can be neither read as a file nor replaced by renaming a file over it, so the
    // save depends on moving it aside.
    std::filesystem::create_directories(SaveFilePath() + "/inside");
    platform::LogCapture log;
    SaveDataManager::Initialize();
    EXPECT_EQ(SaveDataManager::SaveData()->ToJson(), SaveData().ToJson());
    EXPECT_EQ(log.Texts(platform::LogLevel::Warning),
              std::vector<std::string>{
                  "[SaveDataManager]cannot read the save file " + SaveFilePath() +
                  " (it is a directory, not a regular file); the defaults are used"});
    EXPECT_EQ(log.Lines().size(), 1u);

    SaveDataManager::SaveData()->StageLevel = 2;
    SaveDataManager::Save();
    EXPECT_TRUE(std::filesystem::exists(UnreadablePath() + "/inside"));
    SaveDataManager::Initialize();
    EXPECT_EQ(SaveDataManager::SaveData()->StageLevel, 2);
}

// What a mistake may put in the save file's place is read at most 64 KiB far, without waiting:
// a huge file, a named pipe that no one writes, a link to a device without end. Each is named
// in one warning with the reason, gives the defaults at once, and is moved aside by the first
// save, which then succeeds.
TEST_F(SaveFile, AHugeFileAPipeOrADeviceIsRefusedAtOnceAndMovedAsideAtTheFirstSave) {
    const struct {
        const char* name;
        std::function<bool(const std::string&)> make;
        std::string reason;
    } cases[] = {
        {"512 MiB",
         [](const std::string& path) {
             WriteFile(path, "");
             std::filesystem::resize_file(path, 512u << 20);  // sparse: no disk used
             return true;
         },
         "it is 536870912 bytes, more than the 65536 it may have"},
        {"a named pipe", testing_support::MakeNamedPipe,
         "it is a named pipe (FIFO), not a regular file"},
        {"a link to /dev/zero", testing_support::LinkToZeroDevice,
         "it is a character device, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.make(SaveFilePath())) {
            continue;  // the platform cannot make it
        }
        platform::LogCapture log;
        SaveDataManager::Initialize();
        EXPECT_EQ(SaveDataManager::SaveData()->ToJson(), SaveData().ToJson());
        EXPECT_EQ(log.Texts(platform::LogLevel::Warning),
                  std::vector<std::string>{"[SaveDataManager]cannot read the save file " +
                                           SaveFilePath() + " (" + c.reason +
                                           "); the defaults are used"});
        SaveDataManager::SaveData()->StageLevel = 4;
        SaveDataManager::Save();
        EXPECT_FALSE(SaveDataManager::LastSaveFailed());
        SaveDataManager::Initialize();
        EXPECT_EQ(SaveDataManager::SaveData()->StageLevel, 4);
        // Frees the path for the next case, since a pipe or link cannot be made where a file
        // exists.
        std::filesystem::remove(SaveFilePath());
    }
}

TEST_F(SaveFile, UnreadableFilesAreKeptUnderTheirOwnTimeAndOnlyTheNewestFive) {
    // Six copies from earlier runs, stamped in 2020.
    std::vector<std::string> earlier;
    for (int second = 10; second < 16; ++second) {
        earlier.push_back(SaveFilePath() + ".unreadable-20200101-0000" + std::to_string(second) +
                          "-000000000");
        WriteFile(earlier.back(), "earlier");
    }
    // Written just to obtain a current time, far later than the 2020 stamps, as the base for both
    // damaged files.
    WriteFile(SaveFilePath(), "");
    const std::filesystem::file_time_type written =
        std::filesystem::last_write_time(SaveFilePath());
    const struct {
        const char* content;
        int nanoseconds;
    } damaged[] = {{"damaged once", 1}, {"damaged again", 2}};
    for (const auto& file : damaged) {
        // Content first, time second: writing would set the time anew.
        WriteFile(SaveFilePath(), file.content);
        // Both files carry the same second: the nanoseconds keep them apart.
        std::filesystem::last_write_time(SaveFilePath(),
                                         written + std::chrono::nanoseconds(file.nanoseconds));
        // Initialize has to come first: it finds the file unreadable, which makes the Save after
        // it keep a copy.
        SaveDataManager::Initialize();
        SaveDataManager::Save();
        EXPECT_EQ(ReadFile(UnreadablePath()), file.content);
    }
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(_directory.Path())) {
        if (entry.path().filename().string().starts_with("svf.sv.unreadable-")) {
            kept.push_back(ReadFile(entry.path().string()));
        }
    }
    // Directory order is unspecified, so the contents are sorted before the comparison.
    std::sort(kept.begin(), kept.end());
    // Eight copies were made, six earlier and two damaged. The newest five are both damaged ones
    // and the earlier ones of seconds 13, 14 and 15; seconds 10 to 12 are gone.
    EXPECT_EQ(kept, (std::vector<std::string>{"damaged again", "damaged once", "earlier", "earlier",
                                              "earlier"}));
    EXPECT_FALSE(std::filesystem::exists(earlier[0]));
    EXPECT_FALSE(std::filesystem::exists(earlier[2]));
    EXPECT_TRUE(std::filesystem::exists(earlier[3]));
}

TEST_F(SaveFile, AnUnfinishedSaveLeftByACrashIsRemovedAtStart) {
    SaveData record;
    FillWithProgress(record);
    WriteFile(SaveFilePath(), GameFile(record.ToJson()));
    const std::string temporary = platform::AtomicFileWriter::TemporaryPath(SaveFilePath());
    WriteFile(temporary, "half a save");
    SaveDataManager::Initialize();
    EXPECT_FALSE(std::filesystem::exists(temporary));
    EXPECT_EQ(SaveDataManager::SaveData()->ToJson(), record.ToJson());
}

TEST_F(SaveFile, VersionOtherThanTheCurrentResetsTheRecord) {
    SaveData stored;
    FillWithProgress(stored);
    // The text is valid and decodes, so the version alone causes the reset.
    stored.SaveDataVersion = 3;
    const std::string file = GameFile(stored.ToJson());
    WriteFile(SaveFilePath(), file);

    platform::LogCapture log;
    SaveDataManager::Initialize();
    EXPECT_EQ(SaveDataManager::SaveData()->ToJson(), SaveData().ToJson());
    EXPECT_EQ(SaveDataManager::SaveData()->SaveDataVersion, 0);
    EXPECT_EQ(
        log.Texts(platform::LogLevel::Info),
        std::vector<std::string>{"[SaveDataManager]SaveDataVersion(3) != "
                                 "CurrentSaveDataVersion(0) なのでセーブデータを初期化します"});
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(ReadFile(SaveFilePath()), file);  // written only by the next save

    // The file may hold a newer build's progress: the save that replaces it keeps it first.
    const std::string kept = platform::FileSystem::AsidePath(SaveFilePath(), "other-version");
    // The aside name was asked for before the save, while the old file with its time stamp was
    // still in place.
    platform::LogCapture saveLog;
    SaveDataManager::Save();
    EXPECT_EQ(saveLog.Texts(platform::LogLevel::Warning),
              std::vector<std::string>{
                  "[SaveDataManager]the save file of another version is kept as " + kept});
    EXPECT_EQ(ReadFile(kept), file);
    SaveDataManager::Save();  // kept once
    EXPECT_EQ(saveLog.Lines().size(), 1u);
    SaveDataManager::Initialize();
    EXPECT_EQ(SaveDataManager::SaveData()->ToJson(), SaveData().ToJson());
    EXPECT_FALSE(std::filesystem::exists(UnreadablePath()));
}

TEST_F(SaveFile, OpensWithTheOpensslCommandLineTool) {
    SaveDataManager::Initialize();
    FillWithProgress(*SaveDataManager::SaveData());
    SaveDataManager::Save();
    const std::string file = ReadFile(SaveFilePath());
    // The fixed offsets 4, 20 and 24 below hold only for a 16-byte vector.
    ASSERT_EQ(Int32At(file, 0), 16);
    const std::string iv = file.substr(4, 16);
    const std::string payload = file.substr(24, static_cast<std::size_t>(Int32At(file, 20)));

    // The tool takes key and vector as hex digits, two for each byte; the cast keeps bytes from
    // 0x80 up from being formatted as negative numbers.
    auto hex = [](std::string_view text) {
        std::string out;
        for (const char c : text) {
            out += fmt::format("{:02x}", static_cast<uint8_t>(c));
        }
        return out;
    };
    testing_support::TemporaryDirectory work;
    WriteFile(work.File("payload.b64"), payload);
    // The -a option removes the Base64 and -A accepts it as one long line, which the payload is.
    // The tool strips the block padding itself, so its output should be the bare JSON.
    const std::string command =
        fmt::format("openssl enc -d -aes-256-cbc -a -A -K {} -iv {} -in '{}' -out '{}'",
                    hex(GameKey()), hex(iv), work.File("payload.b64"), work.File("plain.json"));
    ASSERT_EQ(std::system(command.c_str()), 0)
        << "is the openssl tool installed (scripts/setup.sh)?";
    EXPECT_EQ(ReadFile(work.File("plain.json")), SaveDataManager::SaveData()->ToJson());
}

// Ends the process, the way a crash or a killed app ends, the moment it asks to rename a file;
// false when the system does not let the process install the filter.
bool DieAtTheNextRename() {
#if defined(__x86_64__)
    // System call numbers differ between architectures, so the filter first checks that a call
    // comes from this one.
    constexpr uint32_t kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr uint32_t kArch = AUDIT_ARCH_AARCH64;
#else
    return false;
#endif
    // SIGSYS normally dumps core; a limit of zero keeps the expected death from leaving a core
    // file.
    const rlimit noCoreFile{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCoreFile);
    // Jump offsets count instructions to skip. A matching architecture skips one, the ALLOW, and
    // loads the call number; any other falls into the ALLOW.
    std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    // Which of these calls carries out a rename depends on the C library, so the filter covers
    // them together; __NR_rename is not defined on every architecture, hence the #ifdef.
    const uint32_t renames[] = {
#ifdef __NR_rename
        __NR_rename,
#endif
        __NR_renameat,
        __NR_renameat2,
    };
    for (const uint32_t call : renames) {
        // On a match the next instruction kills the process; otherwise it is skipped and the next
        // number is compared.
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    // Points into the vector, so filter must not change or go away before prctl has run.
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    // An unprivileged process may install a filter only after giving up new privileges, so this
    // order matters. Once set, the filter cannot be removed, which is why it belongs in a child
    // process.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

using SaveFileDeathTest = SaveFileFixture;

TEST_F(SaveFileDeathTest, SaveInterruptedBeforeTheRenameLeavesTheOldFileLoadable) {
    SaveDataManager::Initialize();
    FillWithProgress(*SaveDataManager::SaveData());
    SaveDataManager::Save();
    // The child works on its own copy of memory, so these and the record here stay at level 5.
    const std::string old = ReadFile(SaveFilePath());
    const std::string oldJson = SaveDataManager::SaveData()->ToJson();

    // The child process saves a changed record and dies when the save renames its new file.
    EXPECT_EXIT(
        {
            if (!DieAtTheNextRename()) {
                // Exit code 3 marks a filter that could not be installed, and 0 below a save that
                // got past the rename; neither matches the expected signal.
                std::_Exit(3);
            }
            SaveDataManager::SaveData()->StageLevel = 6;
            SaveDataManager::Save();
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGSYS), "");
    // It got as far as the whole new content in the temporary file, and no further.
    const std::string temporary = platform::AtomicFileWriter::TemporaryPath(SaveFilePath());
    ASSERT_TRUE(std::filesystem::exists(temporary));
    // Decoding proves that the temporary file was complete before the rename was asked for.
    const std::unique_ptr<SaveData> unfinished =
        SaveFileCodec::Decode(ReadFile(temporary), kEncrypted).value;
    ASSERT_NE(unfinished, nullptr);
    EXPECT_EQ(unfinished->StageLevel, 6);
    EXPECT_EQ(ReadFile(SaveFilePath()), old);

    SaveDataManager::Initialize();
    EXPECT_EQ(SaveDataManager::SaveData()->ToJson(), oldJson);

    // The next save goes through and takes the left-over temporary file with it.
    SaveDataManager::SaveData()->StageLevel = 6;
    SaveDataManager::Save();
    EXPECT_FALSE(std::filesystem::exists(temporary));
    EXPECT_FALSE(std::filesystem::exists(UnreadablePath()));
    SaveDataManager::Initialize();
    EXPECT_EQ(SaveDataManager::SaveData()->StageLevel, 6);
}

}  // namespace
}  // namespace persistence::test_support
