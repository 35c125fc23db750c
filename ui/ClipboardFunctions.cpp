/*
 * Moves plain text and file lists between the program and the clipboard or a data object. Both
 * text readers fetch the clipboard anew through ClipboardAnsiText, so a size asked for first holds
 * only while the clipboard stays unchanged. File lists are written in three forms at once, and
 * ReadDropFilesBlock reverses the byte layout that BuildDropFilesBlock produces.
 */
#include "ui/ClipboardFunctions.h"

#include "platform/AnsiCodePage.h"
#include "platform/ClipboardFormats.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kDropFilesHeaderBytes = 20;

// The cast also gives null when no application object exists or when it is a plain
// QCoreApplication, which has no clipboard.
QClipboard* Clipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                        : nullptr;
}

// The clipboard's text in the ANSI code page with its terminating zero; empty without text.
QByteArray ClipboardAnsiText()
{
    QClipboard* clipboard = Clipboard();
    if (!clipboard)
        return {};
    const QMimeData* data = clipboard->mimeData();
    if (!data || !data->hasText())
        return {};
    QByteArray bytes = UnicodeToAnsi(data->text());
    // With the terminator an existing but empty text is one byte long, so callers can take an
    // empty array to mean that there is no text.
    bytes.append('\0');
    return bytes;
}

void PutLittle32(QByteArray& block, int at, quint32 value)
{
    // Writes the lowest byte first whatever the machine's byte order: 20 becomes the bytes 14 00
    // 00 00 in hexadecimal.
    for (int shift = 0; shift < 32; shift += 8)
        block[at + shift / 8] = char((value >> shift) & 0xff);
}

} // namespace

bool CopyTextToClipboard(const CString& text, QWidget* /*owner*/)
{
    QClipboard* clipboard = Clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text.q());
    return true;
}

int GetClipboardText(char* buffer, int size, QWidget* /*owner*/)
{
    const QByteArray text = ClipboardAnsiText();
    if (text.isEmpty() || !buffer || size < 1)
        return 0;
    // One byte is reserved for the zero written below: "Hallo" into a buffer of 4 copies 3 bytes
    // and leaves "Hal".
    const int count = std::min(int(text.size()), size - 1);
    std::memcpy(buffer, text.constData(), size_t(count));
    buffer[count] = '\0';
    return 1;
}

int GetClipboardTextSize(int& size, QWidget* /*owner*/)
{
    const QByteArray text = ClipboardAnsiText();
    if (text.isEmpty())
        return 0;
    size = int(text.size());
    return 1;
}

QByteArray BuildDropFilesBlock(const QStringList& fileNames)
{
    qsizetype units = 0;
    for (const QString& name : fileNames)
        units += name.size() + 1;
    // The whole block starts as zeros, so the terminators need no writing. The single name "ab"
    // takes 20 + 2 × 3 + 2 = 28 bytes.
    QByteArray block(kDropFilesHeaderBytes + 2 * units + 2, '\0');
    PutLittle32(block, 0, kDropFilesHeaderBytes);
    // Drop point 0/0 and "not in the non-client area" stay zero; the names are wide.
    PutLittle32(block, 16, 1);
    qsizetype at = kDropFilesHeaderBytes;
    for (const QString& name : fileNames) {
        for (QChar ch : name) {
            block[at++] = char(ch.unicode() & 0xff);
            block[at++] = char(ch.unicode() >> 8);
        }
        at += 2;
    }
    return block;
}

QString DropFilesMimeType()
{
    return ClipboardFormatMimeType(RegisterClipboardFormat("CF_HDROP"));
}

int PutFileListOnDataSource(const QStringList& fileNames, QMimeData* dataSource)
{
    if (!dataSource)
        return 0;
    QList<QUrl> urls;
    // This format is the word "copy" followed by one encoded URL per line.
    QByteArray gnome = "copy";
    for (const QString& name : fileNames) {
        const QUrl url = QUrl::fromLocalFile(name);
        urls.append(url);
        gnome += "\n" + url.toEncoded();
    }
    dataSource->setUrls(urls);
    dataSource->setData("x-special/gnome-copied-files", gnome);
    dataSource->setData(DropFilesMimeType(), BuildDropFilesBlock(fileNames));
    return 1;
}

QStringList ReadDropFilesBlock(const QByteArray& block)
{
    QStringList names;
    if (block.size() < kDropFilesHeaderBytes + 2)
        return names;
    const auto* bytes = reinterpret_cast<const unsigned char*>(block.constData());
    const quint32 offset = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (quint32(bytes[3]) << 24);
    // The names must start behind the header and inside the block; this also keeps the loop's
    // first read within bounds.
    if (offset < kDropFilesHeaderBytes || offset >= quint32(block.size()))
        return names;
    QString current;
    for (qsizetype at = offset; at + 1 < block.size(); at += 2) {
        const char16_t unit = char16_t(bytes[at] | (bytes[at + 1] << 8));
        if (unit != 0) {
            current.append(QChar(unit));
            continue;
        }
        // A zero directly after another name's zero marks the end of the list. A last name that
        // lacks its terminator is not added.
        if (current.isEmpty())
            break;
        names.append(current);
        current.clear();
    }
    return names;
}

CString GetDropText(const QMimeData* /*data*/)
{
    return CString();
}
