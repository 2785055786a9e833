/*
 * Encodes a record and some plain texts in both layouts and decodes them again, checking the round
 * trip rather than the bytes.
 */
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "persistence/SaveData.h"
#include "persistence/SaveFileCodec.h"

namespace persistence {
namespace {

using ELayout = SaveFileCodec::ELayout;

// What the fuzzer and the manager rely on: whatever either layout encodes decodes to the same
// record or text, NUL characters and 7-bit length groups included.
TEST(SaveFileCodec, EachLayoutDecodesWhatItEncoded) {
    SaveData record;
    record.Coin.SetValue(-7);
    record.StageLevel = 6;
    // Not in numeric order, so sorting the list would be noticed.
    record.UsablePlayerAttakcs = {EPlayerAttack::Meteor, EPlayerAttack::Thunder};
    // The length 3 keeps the text from ending at its NUL. 300 characters need two length groups:
    // 300 = 2 x 128 + 44, stored low group first as 0xAC 0x02.
    const std::string texts[] = {"x", std::string("a\0b", 3), std::string(300, 'q')};
    for (const ELayout layout : {ELayout::Encrypted, ELayout::Plain}) {
        SCOPED_TRACE(static_cast<int>(layout));
        const SaveFileCodec::Result<std::string> file = SaveFileCodec::Encode(record, layout);
        ASSERT_TRUE(file);
        const SaveFileCodec::Result<std::unique_ptr<SaveData>> decoded =
            SaveFileCodec::Decode(file.value, layout);
        ASSERT_TRUE(decoded);
        // A result without an error is checked for its pointer too before it is used.
        ASSERT_NE(decoded.value, nullptr);
        EXPECT_EQ(decoded.value->ToJson(), record.ToJson());

        for (const std::string& text : texts) {
            const SaveFileCodec::Result<std::string> holder =
                SaveFileCodec::EncodeText(text, layout);
            ASSERT_TRUE(holder);
            const SaveFileCodec::Result<std::string> back =
                SaveFileCodec::DecodeText(holder.value, layout);
            EXPECT_EQ(back.error, SaveFileCodec::EError::None);
            EXPECT_EQ(back.value, text);
        }
    }
}

}  // namespace
}  // namespace persistence
