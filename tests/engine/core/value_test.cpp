/*
 * Checks that values turn into JSON and back without loss where JSON allows it, that broken text
 * is refused, and that reading a value as the wrong type gives nothing instead of failing.
 */
#include "engine/core/value.h"

#include <gtest/gtest.h>

namespace ostwyn {
namespace {

using List = Value::List;
using Table = Value::Table;

TEST(Value, SerializesToOneLineWithSortedKeys) {
    const Value value = Table{{"z", List{100000, -0.5, true, Value()}}, {"a", "\"\\\n\x01é"}, {"m", Table{}}};
    EXPECT_EQ(serialize(value), R"({"a":"\"\\\n\u0001é","m":{},"z":[100000,-0.5,true,null]})");
    EXPECT_EQ(deserialize(serialize(value)), value);
}

TEST(Value, NumbersReadBackExactly) {
    // The fourteen digits of number_text would turn 0.1 + 0.2 into 0.3, so serializing has to
    // write more of them.
    for (const double number : {0.1 + 0.2, 1.0 / 3, 0x1p53 + 2, -0x1p63, 1e300, 5e-324})
        EXPECT_EQ(deserialize(serialize(number)).value().number(), number);
}

TEST(Value, WhatJsonCannotHoldStillGivesReadableText) {
    // JSON has no NaN or infinity, so both become null, and each stray byte becomes U+FFFD to keep
    // the output valid UTF-8.
    const Value value = List{NAN, INFINITY, "a\xFF,\xC3"};
    EXPECT_EQ(deserialize(serialize(value)), Value(List{Value(), Value(), "a\uFFFD,\uFFFD"}));
}

TEST(Value, MalformedTextGivesNothing) {
    // The embedded zero must not pass for the end of the text, and brackets nested 100000 deep
    // must be refused without exhausting the stack.
    const std::string texts[] = {"",
                                 "{",
                                 "[1,]",
                                 "1 2",
                                 "1e999",
                                 "\"\xFF\"",
                                 std::string("1\0x", 3),
                                 std::string(100000, '[') + std::string(100000, ']')};
    for (const auto& text : texts) EXPECT_FALSE(deserialize(text).has_value()) << text.substr(0, 20);
}

TEST(Value, WhatIsAbsentOrOfAnotherTypeReadsAsNothing) {
    const Value value = Table{{"half", 0.5}, {"huge", 1e10}, {"text", "3"}, {"pos", Pos{1, -2, 3}}};
    // A fraction, a number beyond int and text that looks like a number are all refused as whole
    // numbers, just like an absent key.
    for (const char* key : {"half", "huge", "text", "absent"}) EXPECT_FALSE(value[key].whole()) << key;
    // Looking up a key inside text gives nil, so a chain of keys needs no checks in between.
    EXPECT_TRUE(value["text"]["deeper"].is_nil());
    EXPECT_EQ(value["pos"].pos(), (Pos{1, -2, 3}));
    EXPECT_EQ(Value(List{1, 2, 3}).point(), (Vec3{1, 2, 3}));
    EXPECT_FALSE(Value(List{1, 2, "3"}).point());
}

}  // namespace
}  // namespace ostwyn
