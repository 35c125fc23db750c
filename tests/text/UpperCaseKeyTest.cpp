/*
 * Compares UpperCaseKey with QString::toUpper for plain and special names, and checks that a name
 * already in upper case shares its buffer with the result.
 */
#include "text/UpperCaseKey.h"

#include <gtest/gtest.h>

#include <QStringList>

TEST(UpperCaseKeyTest, GivesWhatToUpperGives)
{
    // "straße" grows by one character, because ß becomes SS.
    const QStringList texts{"", "d000001.pdf", "BILD0001.TIF", "Mixed Case_1-2.Docx", "~$brief.doc",
                            "größe.pdf", "straße", "ärger.TIF", QString::fromUtf8("ǆ.png"), "a\u0131b"};
    for (const QString& text : texts)
        EXPECT_EQ(UpperCaseKey(text), text.toUpper()) << text.toStdString();
}

TEST(UpperCaseKeyTest, AnUpperCaseNameIsSharedNotCopied)
{
    const QString name("BILD0001.TIF");
    EXPECT_TRUE(UpperCaseKey(name).isSharedWith(name));
}
