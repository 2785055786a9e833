/*
 * Checks the conversion between a SaveData record and its JSON text in both directions, with no
 * save file or manager involved. ToJson has one exact output, compared as a string, so key order
 * and spelling count as behaviour. FromJson is lenient about absent and unknown keys, but a value
 * of the wrong type or range turns the whole text down with a null pointer.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "persistence/SaveData.h"

namespace persistence {
namespace {

// These spellings are the stored format: a key renamed in the record would be unknown in older
// texts, and its field would quietly take the default.
constexpr const char* kNewRecordJson =
    R"({"IsEnableSE":true,"IsEnableBGM":true,"IsVibration":true,"SaveDataVersion":0,)"
    R"("Coin":{"value":0},"StageLevel":1,"LoopCount":0,"UsablePlayerAttakcs":[0]})";

TEST(SaveDataJson, NewRecordHasTheDefaultsAndItsExactText) {
    const SaveData record;
    EXPECT_TRUE(record.IsEnableSE);
    EXPECT_TRUE(record.IsEnableBGM);
    EXPECT_TRUE(record.IsVibration);
    EXPECT_EQ(record.SaveDataVersion, 0);
    EXPECT_EQ(record.Coin.Value(), 0);
    EXPECT_EQ(record.StageLevel, 1);
    EXPECT_EQ(record.LoopCount, 0);
    EXPECT_EQ(record.UsablePlayerAttakcs, std::vector<EPlayerAttack>{EPlayerAttack::Thunder});

    EXPECT_EQ(record.ToJson(), kNewRecordJson);
    EXPECT_EQ(record.ToJson().size(), 151u);
}

TEST(SaveDataJson, EveryFieldRoundTrips) {
    SaveData record;
    record.IsEnableSE = false;
    record.IsEnableBGM = true;
    record.IsVibration = false;
    record.SaveDataVersion = -2;
    record.Coin.SetValue(9999999);
    record.StageLevel = 6;
    record.LoopCount = 2147483647;
    record.UsablePlayerAttakcs = {EPlayerAttack::Thunder, EPlayerAttack::Meteor};

    const std::string text = record.ToJson();
    // Attacks are stored as their numbers: Thunder is 0 and Meteor is 1.
    EXPECT_EQ(text,
              R"({"IsEnableSE":false,"IsEnableBGM":true,"IsVibration":false,"SaveDataVersion":-2,)"
              R"("Coin":{"value":9999999},"StageLevel":6,"LoopCount":2147483647,)"
              R"("UsablePlayerAttakcs":[0,1]})");
    const std::unique_ptr<SaveData> back = SaveData::FromJson(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Coin.Value(), 9999999);
    EXPECT_EQ(back->UsablePlayerAttakcs, record.UsablePlayerAttakcs);
    EXPECT_EQ(back->ToJson(), text);
}

TEST(SaveDataJson, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    const std::unique_ptr<SaveData> empty = SaveData::FromJson("{}");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->ToJson(), kNewRecordJson);

    // Coin without a value keeps 0, whereas a list that is present but empty replaces the default
    // [0].
    const std::unique_ptr<SaveData> partial = SaveData::FromJson(
        R"({"StageLevel":4,"Coin":{},"Unknown":[1,{"x":null}],"UsablePlayerAttakcs":[]})");
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial->StageLevel, 4);
    EXPECT_EQ(partial->Coin.Value(), 0);
    EXPECT_TRUE(partial->UsablePlayerAttakcs.empty());
    EXPECT_TRUE(partial->IsEnableSE);

    // Blanks between tokens are JSON too.
    const std::unique_ptr<SaveData> spaced =
        SaveData::FromJson(" { \"Coin\" : { \"value\" : 7 } }\n");
    ASSERT_NE(spaced, nullptr);
    EXPECT_EQ(spaced->Coin.Value(), 7);
}

TEST(SaveDataJson, TextThatIsNoRecordGivesNull) {
    // Two numbers sit one step past the int32_t limits, 2147483648 and -2147483649;
    // 18446744073709551615 would turn into -1 if narrowed. 1e3 is a whole number but not written
    // as an integer, 2 is no attack, and the last text has a control character after a complete
    // record, where a line break would pass.
    const char* bad[] = {
        "",
        "not json",
        R"({"StageLevel":1)",
        "[]",
        "\"text\"",
        "null",
        "5",
        R"({"IsEnableSE":1})",
        R"({"IsEnableBGM":"true"})",
        R"({"IsVibration":null})",
        R"({"SaveDataVersion":true})",
        R"({"SaveDataVersion":1.5})",
        R"({"StageLevel":"1"})",
        R"({"StageLevel":2147483648})",
        R"({"LoopCount":-2147483649})",
        R"({"LoopCount":18446744073709551615})",
        R"({"Coin":5})",
        R"({"Coin":{"value":"5"}})",
        R"({"Coin":{"value":1e3}})",
        R"({"UsablePlayerAttakcs":0})",
        R"({"UsablePlayerAttakcs":[0,2]})",
        R"({"UsablePlayerAttakcs":[-1]})",
        R"({"UsablePlayerAttakcs":[true]})",
        "{\"StageLevel\":1}\x01",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_EQ(SaveData::FromJson(text), nullptr);
    }
}

}  // namespace
}  // namespace persistence
