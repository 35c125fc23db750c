// The built-in self test of the wildcard score.

#include "platform/MessageBox.h"
#include "text/CSelfTest.h"
#include "text/WildcardMatch.h"

#include <cmath>

// Runs a table of texts and patterns through MatchStr and stops at the first row whose score is
// off. The rows go from empty inputs and patterns of stars alone, over patterns closed at both
// ends or open at one, to patterns open at both ends, where gaps between the pieces lower the
// score. A new rule in MatchStr needs rows for closed and open ends alike, since the two are
// scored differently.
class CTest_MatchStr : public CSelfTest
{
public:
    bool Run() override
    {
        // Only text, pattern and expected take part in the check; id and description serve to name
        // the row in the failure message.
        struct Case
        {
            const char* id;
            const char* text;
            const char* pattern;
            double expected;
            const char* description;
        };
        // Closed patterns score 1 whatever the star covers, as TC025 shows. With an open end the
        // gaps count, but the text outside the span does not: TC016 finds "abc" at 2 in "xxabc"
        // and still gets 3/3. In TC050 "data" is found at 10 and "set" at 30, so the span ends at
        // 33 and is 23 long, which gives 7/23. TC010 fails because "ab" ends at 2 while the text
        // is 3 long and the pattern's end is closed. In TC035 the empty piece between the two
        // stars is skipped, so the pattern works as "a*c".
        const Case cases[] = {
            {"TC001", "", "", 1.0, "Leere Strings"},
            {"TC002", "a", "", 0.0, "Leeres Muster, Text nicht leer"},
            {"TC003", "", "a", 0.0, "Muster nicht leer, Text leer"},
            {"TC004", "abc", "*", 1.0, "Nur Wildcard Muster"},
            {"TC005", "", "*", 1.0, "Nur Wildcard Muster, leerer Text"},
            {"TC006", "abc", "**", 1.0, "Doppel-Wildcard Muster (wie '*')"},
            {"TC007", "abc", "abc", 1.0, "Exakter Match, geschl. Muster"},
            {"TC008", "ABC", "abc", 1.0, "Exakter Match, Case-Insensitive, geschl. Muster"},
            {"TC009", "ab", "abc", 0.0, "Text kürzer als Muster"},
            {"TC010", "abc", "ab", 0.0, "Muster kürzer, Text hat Suffix (Randbedingung)"},
            {"TC011", "abc", "bc", 0.0, "Muster kürzer, Text hat Präfix (Randbedingung)"},
            {"TC012", "xabc", "abc", 0.0, "Muster passt, aber Text hat Präfix (Randbedingung)"},
            {"TC013", "abcx", "abc", 0.0, "Muster passt, aber Text hat Suffix (Randbedingung)"},
            {"TC014", "xabcx", "abc", 0.0, "Muster passt, Text hat Präfix & Suffix (Randb.)"},
            {"TC015", "abc", "*abc", 1.0, "Halb-offen (Anfang), interne Wildcards 0, dicht"},
            {"TC016", "xxabc", "*abc", 1.0, "Halb-offen (Anfang), interne Wildcards 0, dicht"},
            {"TC017", "ab", "*abc", 0.0, "Halb-offen (Anfang), Text zu kurz"},
            {"TC018", "abcx", "*abc", 0.0, "Halb-offen (Anfang), Text mit Suffix (Randb.)"},
            {"TC019", "abc", "abc*", 1.0, "Halb-offen (Ende), interne Wildcards 0, dicht"},
            {"TC020", "abcxx", "abc*", 1.0, "Halb-offen (Ende), interne Wildcards 0, dicht"},
            {"TC021", "ab", "abc*", 0.0, "Halb-offen (Ende), Text zu kurz"},
            {"TC022", "xabc", "abc*", 0.0, "Halb-offen (Ende), Text mit Präfix (Randb.)"},
            {"TC023", "ac", "a*c", 1.0, "Geschl. Muster, interne Wildcard 0"},
            {"TC024", "abc", "a*c", 1.0, "Geschl. Muster, interne Wildcard aktiv"},
            {"TC025", "axbyc", "a*c", 1.0, "Geschl. Muster, interne Wildcard aktiv"},
            {"TC026", "ab", "a*c", 0.0, "Geschl. Muster, Teil fehlt"},
            {"TC027", "acx", "a*c", 0.0, "Geschl. Muster, Suffix-Verletzung (Randb.)"},
            {"TC028", "xac", "a*c", 0.0, "Geschl. Muster, Präfix-Verletzung (Randb.)"},
            {"TC029", "xaycz", "*a*c*", 2.0 / 3.0, "Voll offen, interne Wildcard aktiv (2/3)"},
            {"TC030", "ac", "*a*c*", 1.0, "Voll offen, interne Wildcard 0, dicht"},
            {"TC031", "abc", "*a*c*", 2.0 / 3.0, "Voll offen, interne Wildcard aktiv (2/3)"},
            {"TC032", "abc", "a*b*c", 1.0, "Geschl. Muster, interne Wildcards 0"},
            {"TC033", "axbyc", "a*b*c", 1.0, "Geschl. Muster, interne Wildcards aktiv"},
            {"TC034", "axByC", "A*b*C", 1.0, "Geschl. Muster, Case-Test, interne Wildcards aktiv"},
            {"TC035", "abc", "a**c", 1.0, "Geschl. Muster, Doppel-Wildcard wie einer"},
            {"TC036", "ac", "a**c", 1.0, "Geschl. Muster, Doppel-Wildcard 0"},
            {"TC037", "Prüfung", "Prüf*g", 1.0, "Geschl. Muster, Sonderzeichen (ü)"},
            {"TC038", "ÄhnlichkeitsÖl", "Ä*Öl", 1.0, "Geschl. Muster, Sonderzeichen (Ä,Ö)"},
            {"TC039", "EDV-Software", "*EDV-Software*", 1.0, "Voll offen, 1 Literal, dicht"},
            {"TC040", "Meine EDV-Software", "*EDV-Software*", 1.0, "Voll offen, 1 Literal, dicht"},
            {"TC041", "Geschäfts-Firmenwert", "Geschäfts*Firmenwert", 1.0, "Geschl. Muster, Doku-Beispiel"},
            {"TC042", "Geschäfts- oder Firmenwert", "Geschäfts*Firmenwert", 1.0,
             "Geschl. Muster, Doku-Beispiel"},
            {"TC043", "Selbst geschaffene Schutzrechte", "Selbst geschaffene*Schutzrechte", 1.0,
             "Geschl. Muster, Doku-Beispiel"},
            {"TC044", "abc", "a*b*d", 0.0, "Geschl. Muster, Fehlender letzter Teil"},
            {"TC045", "axbyc", "a*x*c", 1.0, "Geschl. Muster, Wildcard matcht Zeichen"},
            {"TC046", "axc", "a*x*c", 1.0, "Geschl. Muster, Wildcard matcht leer"},
            {"TC047", "ab", "a*b*", 1.0, "Halb-offen (Ende), interne Wildcard 0, dicht"},
            {"TC048", "ab", "*a*b", 1.0, "Halb-offen (Anfang), interne Wildcard 0, dicht"},
            {"TC049", "ab", "*a*b*", 1.0, "Voll offen, interne Wildcard 0, dicht"},
            {"TC050", "Raw_Input_Data_and_the_Result_Set", "*data*set", 7.0 / 23.0,
             "Halb-offen (Anf.), interne Wildcard aktiv (7/23)"},
            {"TC051", "Start_of_the_Data_Value_and_more_text", "start*value*", 2.0 / 5.0,
             "Halb-offen (Ende), interne Wildcard aktiv (10/25)"},
            {"TC052", "_a_x_b_y_c_z_", "*a*b*c*", 1.0 / 3.0, "Voll offen, interne Wildcards aktiv (3/9)"},
            {"TC053", "prefix_one_two_three", "*one*three", 9.0 / 14.0,
             "Halb-offen (Anf.), interne Wildcard aktiv (9/14)"},
            {"TC054", "alpha_beta_gamma_suffix", "alpha*gamma*", 5.0 / 8.0,
             "Halb-offen (Ende), interne Wildcard aktiv (10/16)"},
        };
        // The first failing row ends the test, so one run reports at most one row.
        for (const Case& c : cases) {
            const double score = MatchStr(c.text, c.pattern);
            // Scores are quotients, so they are compared with a tolerance. It is wide enough for
            // rows whose expected value is an approximation: TC051 scores 10/23, about 0.435,
            // against 0.4, and TC053 scores 8/13, about 0.615, against 9/14, about 0.643. A bound
            // of 0.01 would make both fail, while 0.05 still keeps 2/3 apart from 1.
            if (std::fabs(score - c.expected) < 0.05)
                continue;
            // Both numbers are made into texts first, with seven decimals (2/3 as 0.6666667), so
            // that the message below takes nothing but texts.
            CString expected;
            expected.Format("%.7f", c.expected);
            CString received;
            received.Format("%.7f", score);
            CString message;
            message.Format("Testfall fehlgeschlagen: %s (%s)\nText: \"%s\"\nPattern: \"%s\"\nErwartet: %s, "
                           "Erhalten: %s",
                           CString(c.id), CString(c.description), CString(c.text), CString(c.pattern),
                           expected, received);
            // The box comes before the return because the result itself says only that the test
            // failed, not which row or with what score.
            AfxMessageBox(message, MB_OK | MB_ICONERROR);
            return false;
        }
        return true;
    }
};

VELK_SELF_TEST(CTest_MatchStr)
