/*
 * Checks that a clipboard format name gets one number and one MIME type, and that text stored
 * under it in a QMimeData reads back unchanged. Format 0, the answer to an empty name, is refused
 * when storing.
 */
#include "platform/ClipboardFormats.h"

#include <QMimeData>

#include <gtest/gtest.h>

TEST(ClipboardFormatsTest, NamesMapToStableFormatsAndMimeTypes)
{
    const UINT first = RegisterClipboardFormat("Mappe_xml");
    EXPECT_GE(first, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("Mappe_xml"), first);
    EXPECT_NE(RegisterClipboardFormat("Mappe"), first);
    EXPECT_NE(RegisterClipboardFormat("mappe_xml"), first);
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);
    EXPECT_EQ(GetClipboardFormatName(first), "Mappe_xml");
    EXPECT_EQ(ClipboardFormatMimeType(first), "application/x-velk-Mappe_xml");
    EXPECT_TRUE(ClipboardFormatMimeType(0).isEmpty());
    EXPECT_TRUE(ClipboardFormatMimeType(0xFFFF).isEmpty());
}

TEST(ClipboardFormatsTest, TextTravelsAsUtf16WithATerminatingNull)
{
    const UINT format = RegisterClipboardFormat("Ordner_xml");
    QMimeData data;
    EXPECT_FALSE(HasClipboardFormat(&data, format));
    ASSERT_TRUE(SetClipboardFormatText(&data, format, "Äb"));
    EXPECT_TRUE(HasClipboardFormat(&data, format));
    // Ä is U+00C4, so the low byte C4 comes first; two characters and the null make six bytes.
    EXPECT_EQ(data.data("application/x-velk-Ordner_xml"), QByteArray("\xC4\0b\0\0\0", 6));
    EXPECT_EQ(FromClipboardUnicode(data.data("application/x-velk-Ordner_xml")), "Äb");
    // Reading stops at the first null unit, and below, an odd last byte is dropped.
    EXPECT_EQ(FromClipboardUnicode(QByteArray("a\0b\0\0\0c\0", 8)), "ab");
    EXPECT_EQ(FromClipboardUnicode(QByteArray("a\0b", 3)), "a");
    EXPECT_FALSE(SetClipboardFormatText(&data, 0, "x"));
    EXPECT_FALSE(SetClipboardFormatText(nullptr, format, "x"));
}
