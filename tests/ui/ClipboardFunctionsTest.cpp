// Text and file lists through the clipboard and data objects.

#include "ui/ClipboardFunctions.h"

#include "platform/AnsiCodePage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

// The text is put on the clipboard once and then read back into buffers of several sizes. The
// buffer size includes the terminating zero, so 4 leaves room for three ANSI bytes and 1 for the
// zero alone.
TEST(ClipboardFunctionsTest, TextGoesOnAsUnicodeAndComesBackInTheBufferSize)
{
    ASSERT_TRUE(CopyTextToClipboard("Größe: C:\\Daten", nullptr));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("Größe: C:\\Daten"));
    int size = 0;
    ASSERT_EQ(GetClipboardTextSize(size, nullptr), 1);
    EXPECT_EQ(size, 16) << "15 ANSI bytes and the terminating zero";
    struct Case
    {
        int bufferSize;
        const char* expected;
    };
    const Case cases[] = {{1, ""}, {4, "Grö"}, {100, "Größe: C:\\Daten"}};
    for (const Case& c : cases) {
        char buffer[100];
        // Filled with a letter so that a missing terminating zero shows up as extra characters in
        // the comparison.
        std::fill(std::begin(buffer), std::end(buffer), 'x');
        ASSERT_EQ(GetClipboardText(buffer, c.bufferSize, nullptr), 1);
        // The buffer holds ANSI bytes while the literals here are UTF-8, so the expected text is
        // converted first.
        EXPECT_EQ(QByteArray(buffer), UnicodeToAnsi(QString::fromUtf8(c.expected))) << c.bufferSize;
    }
    QGuiApplication::clipboard()->clear();
    char buffer[8] = "x";
    EXPECT_EQ(GetClipboardText(buffer, 8, nullptr), 0);
    EXPECT_EQ(GetClipboardTextSize(size, nullptr), 0);
}

TEST(ClipboardFunctionsTest, AFileListIsOfferedAsUrisForFileManagersAndAsDropFilesBytes)
{
    const QStringList names{"/a/b", "/c/d.e"};
    const QByteArray block = BuildDropFilesBlock(names);
    // Each name takes its characters plus a zero, two bytes apiece: 5 for "/a/b" and 7 for
    // "/c/d.e". With the 20 bytes in front and the closing zero that makes 46.
    ASSERT_EQ(block.size(), 20 + 2 * (5 + 7) + 2);
    // The length is passed explicitly because the bytes contain zeros, at which a plain literal
    // would end.
    EXPECT_EQ(block.left(20), QByteArray("\x14\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x01\0\0\0", 20));
    EXPECT_EQ(block.mid(20, 10), QByteArray("/\0a\0/\0b\0\0\0", 10));
    EXPECT_EQ(block.right(4), QByteArray(4, '\0')) << "the last name's zero and the list's zero";
    EXPECT_EQ(ReadDropFilesBlock(block), names);
    EXPECT_EQ(BuildDropFilesBlock({"abc", "abcde"}).size(), 42);

    QMimeData data;
    ASSERT_EQ(PutFileListOnDataSource(names, &data), 1);
    EXPECT_EQ(data.urls(), QList<QUrl>({QUrl::fromLocalFile("/a/b"), QUrl::fromLocalFile("/c/d.e")}));
    EXPECT_EQ(data.data("x-special/gnome-copied-files"), QByteArray("copy\nfile:///a/b\nfile:///c/d.e"));
    EXPECT_EQ(data.data(DropFilesMimeType()), block);
    EXPECT_EQ(PutFileListOnDataSource(names, nullptr), 0);

    QMimeData empty;
    ASSERT_EQ(PutFileListOnDataSource({}, &empty), 1);
    // An empty list still gives a block: 20 bytes in front and one two-byte zero.
    EXPECT_EQ(empty.data(DropFilesMimeType()).size(), 22);
    EXPECT_TRUE(ReadDropFilesBlock(empty.data(DropFilesMimeType())).isEmpty());
    // The data object carries URIs, yet they do not count as dropped text.
    EXPECT_TRUE(GetDropText(&data).IsEmpty());
}
