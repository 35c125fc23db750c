/*
 * Checks the keys that a DocumentKeyBlock makes from file names. They must equal those of
 * UpperCaseKey whatever room the block was given, and must stay valid and independent of each
 * other once the block is gone. Both tests run over the same list of names.
 */
#include "folders/DocumentKeyBlock.h"

#include "text/UpperCaseKey.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <vector>

namespace {

// The second test relies on positions 0, 1, 7 and 9, so new names belong at the end.
const QStringList kNames{
    "d000123.pdf",          "Brief.tif", "BRIEF.TIF", "",          "ärger.pdf", "Straße.tif",
    "/home/akten/Voll.tif", "x",         "Über.TIF",  "seite2.tif"};

TEST(DocumentKeyBlockTest, GivesWhatUpperCaseKeyGivesWithRoomAndWithout)
{
    for (const qsizetype room : {qsizetype(0), qsizetype(12), qsizetype(200)}) {
        DocumentKeyBlock block(room);
        for (const QString& name : kNames) {
            const QString key = block.Key(name);
            EXPECT_EQ(key, UpperCaseKey(name)) << name.toStdString() << " room " << room;
            // Read as a C string the key ends where it ends.
            EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(key.utf16())), key)
                << name.toStdString();
        }
    }
}

TEST(DocumentKeyBlockTest, KeysOutliveTheBlockAndChangeAlone)
{
    std::vector<QString> keys;
    {
        // The block is destroyed at the end of this scope, before a key is read or changed.
        auto block = std::make_unique<DocumentKeyBlock>(100);
        for (const QString& name : kNames)
            keys.push_back(block->Key(name));
    }
    QString changed = keys[0];
    changed.append("X");
    changed[0] = QChar('Z');
    // Growing one key must not write into another; the loop below checks the rest.
    keys[7].append("YZ");
    EXPECT_EQ(changed, "Z000123.PDFX");
    EXPECT_EQ(keys[0], "D000123.PDF");
    EXPECT_EQ(keys[1], "BRIEF.TIF");
    EXPECT_EQ(keys[7], "XYZ");
    EXPECT_EQ(keys[9], "SEITE2.TIF");
    for (size_t index = 0; index < keys.size(); ++index) {
        if (index != 7) {
            EXPECT_EQ(keys[index], UpperCaseKey(kNames[qsizetype(index)])) << index;
        }
    }
}

} // namespace
