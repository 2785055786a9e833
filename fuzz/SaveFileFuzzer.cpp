// libFuzzer target of the save-file loader. Each input is read three ways: as a file in the
// encrypted layout, as a file in the plain layout, and as the decrypted text of a well-formed
// encrypted file (so the text handling behind the cipher is reached too). Whatever loads must
// write back to a text that loads to the same record.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include "persistence/SaveData.h"
#include "persistence/SaveDataManager.h"
#include "platform/core/Log.h"
#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/Base64.h"

namespace persistence {

class SaveDataManagerTestAccess {
public:
    static std::unique_ptr<SaveData> Read(std::string_view content, bool encrypted) {
        SaveDataManager::SetEnableEncrypt(encrypted);
        std::istringstream in{std::string(content)};
        return SaveDataManager::ReadFileContent(in);
    }

    // A file in the encrypted layout whose payload decrypts to `text`.
    static std::string EncryptedFileOf(std::string_view text) {
        constexpr std::string_view iv = "fuzzfuzzfuzzfuzz";
        const auto bytes = [](std::string_view s) {
            return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size());
        };
        const auto ciphertext = platform::Aes256Cbc::Encrypt(bytes(SaveDataManager::EncryptKey()),
                                                             bytes(iv), bytes(text));
        if (!ciphertext) {
            std::abort();  // a 32-byte key and a 16-byte vector always encrypt
        }
        const std::string payload = platform::Base64::Encode(*ciphertext);
        std::string file;
        AppendInt32(file, static_cast<int32_t>(iv.size()));
        file += iv;
        AppendInt32(file, static_cast<int32_t>(payload.size()));
        file += payload;
        return file;
    }

private:
    static void AppendInt32(std::string& out, int32_t value) {
        const auto bits = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            out.push_back(static_cast<char>((bits >> shift) & 0xFF));
        }
    }
};

}  // namespace persistence

namespace {

using persistence::SaveData;
using persistence::SaveDataManagerTestAccess;

void CheckRoundTrip(const std::unique_ptr<SaveData>& record) {
    if (!record) {
        return;
    }
    const std::string text = record->ToJson();
    const std::unique_ptr<SaveData> again = SaveData::FromJson(text);
    if (!again || again->ToJson() != text) {
        std::abort();
    }
}

}  // namespace

// AddressSanitizer holds freed memory back from reuse (its quarantine, 256 MB by default) to
// catch a use after free. That quarantine, not the loader, is what filled this fuzzer's memory
// limit: every input here allocates tens of kilobytes and frees them all before the next one,
// so the whole default quarantine fills within seconds and stays full (peak 548 MB against the
// 512 MB limit, about 100 MB with a 16 MB quarantine). A use after free happens within one input,
// so a quarantine many inputs deep still catches it.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=32";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip(SaveDataManagerTestAccess::Read(input, true));
    CheckRoundTrip(SaveDataManagerTestAccess::Read(input, false));
    CheckRoundTrip(
        SaveDataManagerTestAccess::Read(SaveDataManagerTestAccess::EncryptedFileOf(input), true));
    return 0;
}
