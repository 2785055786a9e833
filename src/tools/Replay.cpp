#include "tools/Replay.h"

namespace tools {

uint64_t Replay::HashBytes(const std::string& bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001b3ull;
    }
    return hash;
}

}  // namespace tools
