#pragma once

#include <string_view>

#include "persistence/SaveFileCodec.h"

namespace persistence {

// The build's key, for tests that make save files or open them with tools of their own.
class SaveFileCodecTestAccess {
public:
    static std::string_view EncryptKey() { return SaveFileCodec::EncryptKey(); }
};

}  // namespace persistence
