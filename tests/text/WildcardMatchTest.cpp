/*
 * Scores texts against patterns in which "*" stands for any run of characters, and checks a plain
 * prefix test beside it. MatchStr gives 0 for no match and ignores case. A pattern fixed at both
 * ends scores 1 when it matches. With a "*" at either end, the score is the number of pattern
 * letters divided by the span from the first to the last matched letter, so wider gaps lower it.
 * BeginsWith has no wildcards and respects case.
 */
#include "text/WildcardMatch.h"

#include <gtest/gtest.h>

// Every case of the built-in table, with the exact score (pattern letters divided by the span they
// were found in), which is stricter than the self test's tolerance.
TEST(WildcardMatchTest, MatchStrScoresEveryCaseOfTheTable)
{
    struct Case
    {
        const char* id;
        const char* text;
        const char* pattern;
        double expected;
    };
    // TC050 shows the score: "data" and "set" have 7 letters, and "Data_and_the_Result_Set" is 23
    // characters long, so the result is 7/23. An empty pattern matches only an empty text. In
    // "abcbc" with "a*bc" the first "bc" is taken at 1, the text does not end there, and the later
    // "bc" is not tried, so the score is 0.
    const Case cases[] = {
        {"TC001", "", "", 1.0},
        {"TC002", "a", "", 0.0},
        {"TC003", "", "a", 0.0},
        {"TC004", "abc", "*", 1.0},
        {"TC005", "", "*", 1.0},
        {"TC006", "abc", "**", 1.0},
        {"TC007", "abc", "abc", 1.0},
        {"TC008", "ABC", "abc", 1.0},
        {"TC009", "ab", "abc", 0.0},
        {"TC010", "abc", "ab", 0.0},
        {"TC011", "abc", "bc", 0.0},
        {"TC012", "xabc", "abc", 0.0},
        {"TC013", "abcx", "abc", 0.0},
        {"TC014", "xabcx", "abc", 0.0},
        {"TC015", "abc", "*abc", 1.0},
        {"TC016", "xxabc", "*abc", 1.0},
        {"TC017", "ab", "*abc", 0.0},
        {"TC018", "abcx", "*abc", 0.0},
        {"TC019", "abc", "abc*", 1.0},
        {"TC020", "abcxx", "abc*", 1.0},
        {"TC021", "ab", "abc*", 0.0},
        {"TC022", "xabc", "abc*", 0.0},
        {"TC023", "ac", "a*c", 1.0},
        {"TC024", "abc", "a*c", 1.0},
        {"TC025", "axbyc", "a*c", 1.0},
        {"TC026", "ab", "a*c", 0.0},
        {"TC027", "acx", "a*c", 0.0},
        {"TC028", "xac", "a*c", 0.0},
        {"TC029", "xaycz", "*a*c*", 2.0 / 3.0},
        {"TC030", "ac", "*a*c*", 1.0},
        {"TC031", "abc", "*a*c*", 2.0 / 3.0},
        {"TC032", "abc", "a*b*c", 1.0},
        {"TC033", "axbyc", "a*b*c", 1.0},
        {"TC034", "axByC", "A*b*C", 1.0},
        {"TC035", "abc", "a**c", 1.0},
        {"TC036", "ac", "a**c", 1.0},
        {"TC037", "Prüfung", "Prüf*g", 1.0},
        {"TC038", "ÄhnlichkeitsÖl", "Ä*Öl", 1.0},
        {"TC039", "EDV-Software", "*EDV-Software*", 1.0},
        {"TC040", "Meine EDV-Software", "*EDV-Software*", 1.0},
        {"TC041", "Geschäfts-Firmenwert", "Geschäfts*Firmenwert", 1.0},
        {"TC042", "Geschäfts- oder Firmenwert", "Geschäfts*Firmenwert", 1.0},
        {"TC043", "Selbst geschaffene Schutzrechte", "Selbst geschaffene*Schutzrechte", 1.0},
        {"TC044", "abc", "a*b*d", 0.0},
        {"TC045", "axbyc", "a*x*c", 1.0},
        {"TC046", "axc", "a*x*c", 1.0},
        {"TC047", "ab", "a*b*", 1.0},
        {"TC048", "ab", "*a*b", 1.0},
        {"TC049", "ab", "*a*b*", 1.0},
        {"TC050", "Raw_Input_Data_and_the_Result_Set", "*data*set", 7.0 / 23.0},
        {"TC051", "Start_of_the_Data_Value_and_more_text", "start*value*", 10.0 / 23.0},
        {"TC052", "_a_x_b_y_c_z_", "*a*b*c*", 1.0 / 3.0},
        {"TC053", "prefix_one_two_three", "*one*three", 8.0 / 13.0},
        {"TC054", "alpha_beta_gamma_suffix", "alpha*gamma*", 10.0 / 16.0},
        // An ordinary "?", leftmost pieces without backtracking, open ends.
        {"a?c", "abc", "a?c", 0.0},
        {"a?c self", "a?c", "a?c", 1.0},
        {"no backtracking", "abcbc", "a*bc", 0.0},
        {"open both ends", "xabcx", "*abc*", 1.0},
        {"open with gaps", "xaxbx", "*a*b*", 2.0 / 3.0},
    };
    // EXPECT_DOUBLE_EQ allows only a difference in the last few bits, so the quotients in the
    // table are written as divisions and not as rounded decimals.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(MatchStr(c.text, c.pattern), c.expected) << c.id;
}

TEST(WildcardMatchTest, BeginsWithIsACaseSensitivePrefixTest)
{
    EXPECT_TRUE(BeginsWith("Rechnung 2024", "Rech"));
    EXPECT_FALSE(BeginsWith("Rechnung 2024", "rech"));
    // An empty prefix fits every text, and a prefix longer than the text never fits.
    EXPECT_TRUE(BeginsWith("Rechnung 2024", ""));
    EXPECT_FALSE(BeginsWith("Re", "Rech"));
    EXPECT_TRUE(BeginsWith("Preview_Seite1.png", "Preview_"));
}
