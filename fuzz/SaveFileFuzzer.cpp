// libFuzzer target of the save-file codec. Each input is read three ways: as a file in the
// encrypted layout, as a file in the plain layout, and as the decrypted text of a well-formed
// encrypted file (so the text handling behind the cipher is reached too).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "persistence/SaveData.h"
#include "persistence/SaveFileCodec.h"
#include "platform/core/Log.h"

namespace {

using persistence::SaveData;
using persistence::SaveFileCodec;

// Whatever loads must save to a file that loads to the same record.
void CheckRoundTrip(std::string_view content, SaveFileCodec::ELayout layout) {
    const std::unique_ptr<SaveData> record = SaveFileCodec::Decode(content, layout).value;
    if (!record) {
        return;
    }
    const SaveFileCodec::Result<std::string> saved = SaveFileCodec::Encode(*record, layout);
    const std::unique_ptr<SaveData> again =
        saved ? SaveFileCodec::Decode(saved.value, layout).value : nullptr;
    if (!again || again->ToJson() != record->ToJson()) {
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
    using ELayout = SaveFileCodec::ELayout;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip(input, ELayout::Encrypted);
    CheckRoundTrip(input, ELayout::Plain);
    const SaveFileCodec::Result<std::string> holder =
        SaveFileCodec::EncodeText(input, ELayout::Encrypted);
    if (!holder) {
        std::abort();  // the build's key and a fresh vector always encrypt
    }
    CheckRoundTrip(holder.value, ELayout::Encrypted);
    return 0;
}
