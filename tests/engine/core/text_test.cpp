/*
 * Checks the conversions between text and numbers, positions, lists, names and log lines. The
 * parsers accept a whole text or refuse it, without settling for a readable beginning.
 */
#include "engine/core/text.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>

namespace ostwyn {
namespace {

using testing::ElementsAre;

TEST(Text, ReadsOnlyWholeTextsThatAreFiniteNumbers) {
    // A number too small for a double becomes 0, but one too large, such as 1e999, is refused.
    const std::pair<const char*, double> numbers[] = {
        {"12", 12}, {" -1.5\n", -1.5}, {"+.5", 0.5}, {"2e3", 2000}, {"1e-400", 0}};
    for (const auto& [text, number] : numbers) EXPECT_EQ(parse_number(text), number) << text;
    for (const char* text : {"", "+", "+-1", "1x", "1 2", "0x10", "1e999", "inf", "nan"})
        EXPECT_FALSE(parse_number(text)) << text;

    // A piece of a longer text ends where it ends, with no zero after it, as at the end of a file read whole.
    for (const std::string_view text : {"1e-400", "nil<", "1e999"}) {
        const auto unterminated = std::make_unique_for_overwrite<char[]>(text.size());
        std::ranges::copy(text, unterminated.get());
        EXPECT_EQ(parse_number({unterminated.get(), text.size()}), parse_number(std::string(text))) << text;
    }

    EXPECT_EQ(parse_whole("+7"), 7);
    EXPECT_EQ(parse_whole("-2147483648"), INT32_MIN);
    // 1.0 and 1e3 are whole in value yet refused for their form, and 2147483648 is one past the
    // largest 32-bit int.
    for (const char* text : {"", "1.0", "1e3", "2147483648"}) EXPECT_FALSE(parse_whole(text)) << text;
}

TEST(Text, WritesNumbersWithFourteenDigits) {
    // Fourteen digits hide the rounding error of 0.1 + 0.2, and 1e14, which has fifteen, switches
    // to an exponent.
    const std::pair<double, const char*> cases[] = {{3, "3"},
                                                    {-0.0, "0"},
                                                    {0.1 + 0.2, "0.3"},
                                                    {1.0 / 3, "0.33333333333333"},
                                                    {1e13, "10000000000000"},
                                                    {1e14, "1e+14"},
                                                    {0.00001, "1e-05"}};
    for (const auto& [number, text] : cases) EXPECT_EQ(number_text(number), text);
    EXPECT_EQ(concat("at ", Pos{1, -2, 3}, ' ', 2.5), "at (1,-2,3) 2.5");
}

TEST(Text, ReadsPositions) {
    for (const char* text : {"(1,-2,3.5)", " 1, -2 , 3.5"})
        EXPECT_EQ(parse_pos(text), (Vec3{1, -2, 3.5})) << text;
    // Brackets may be left out but not left open, and an empty part between commas is refused.
    for (const char* text : {"", "()", "1,2", "1,,2,3", "(1,2,3", "1,2,nan"})
        EXPECT_FALSE(parse_pos(text)) << text;
}

TEST(Text, SplitsJoinsAndReplaces) {
    // Each character of the second text is a separator and empty pieces vanish; join, in contrast,
    // keeps its empty first part.
    EXPECT_THAT(split(" a,,b c ", " ,"), ElementsAre("a", "b", "c"));
    EXPECT_EQ(join({"", "a", "b"}, ", "), ", a, b");
    // Replaced text is not searched again, or the new dashes would be replaced without end; an
    // empty pattern changes nothing.
    EXPECT_EQ(replace_all("a-b-", "-", "--"), "a--b--");
    EXPECT_EQ(replace_all("ab", "", "x"), "ab");
}

TEST(Text, PlainNamesCannotLeaveAFolder) {
    EXPECT_TRUE(is_plain_name("My_house-2"));
    for (const char* text : {"", "..", "a/b", "a b", "é"}) EXPECT_FALSE(is_plain_name(text)) << text;
}

TEST(Text, RefusesMalformedUtf8) {
    EXPECT_TRUE(is_valid_utf8("aé€\U0001F600"));
    // In order: a lone continuation byte, a cut-off sequence, a wrong second byte, two overlong
    // forms, a surrogate and a value past U+10FFFF.
    for (const char* text :
         {"\x80", "a\xC3", "\xC3(", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
        EXPECT_FALSE(is_valid_utf8(text)) << on_one_line(text);
}

TEST(Text, OneLineHoldsNoControlCharacters) {
    // U+2028 is a line separator, so its three bytes are escaped although they are valid UTF-8,
    // while é and a tab pass unchanged.
    EXPECT_EQ(on_one_line("é\r\n\x1B[0m\u2028\xFF"), R"(é\r\n\x1b[0m\xe2\x80\xa8\xff)");
    EXPECT_EQ(on_one_line("\tindented"), "\tindented");
}

}  // namespace
}  // namespace ostwyn
