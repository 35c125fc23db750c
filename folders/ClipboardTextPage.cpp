/*
 * Turns clipboard text into an HTML page, names files by time and encodes both kinds of text as
 * bytes. BuildTextPage leaves only characters up to 0xFF in the page, which is what lets
 * EncodePage write one byte per character to match the charset the page declares.
 */
#include "folders/ClipboardTextPage.h"

#include "text/NumberText.h"

#include <QString>

namespace {

bool FitsLatin1(const QString& text)
{
    for (QChar character : text) {
        if (character.unicode() > 0xFF)
            return false;
    }
    return true;
}

} // namespace

CString BuildTextPage(const CString& text)
{
    QString escaped = text.q();
    // "&" has to go first: done after "<", it would turn the new "&lt;" into "&amp;lt;".
    escaped.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
    escaped.replace("\r\n", "<BR>");
    static const struct
    {
        const char16_t* letter;
        const char* entity;
    } umlauts[] = {{u"ä", "&auml;"}, {u"Ä", "&Auml;"}, {u"ö", "&ouml;"}, {u"Ö", "&Ouml;"},
                   {u"ü", "&uuml;"}, {u"Ü", "&Uuml;"}, {u"ß", "&szlig;"}};
    for (const auto& umlaut : umlauts)
        escaped.replace(QString::fromUtf16(umlaut.letter), umlaut.entity);
    if (!FitsLatin1(escaped)) {
        QString numbered;
        // Going by whole code points keeps a surrogate pair together: U+1F600 becomes the single
        // "&#128512;" and not two numbers for its halves.
        for (char32_t code : escaped.toUcs4()) {
            if (code > 0xFF)
                numbered += QStringLiteral("&#%1;").arg(static_cast<uint>(code));
            else
                numbered += QChar(static_cast<char16_t>(code));
        }
        escaped = numbered;
    }
    QString page;
    page += "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n";
    page += "<html><head><meta http-equiv=\"content-type\" content=\"text/html;charset=iso-8859-1\">\r\n"
            "</head>\r\n";
    page += "<body bgcolor=\"#ffffff\">\r\n";
    page += "<p><font face=\"Courier New,Courier,Monaco\">\r\n";
    page += escaped + "\r\n";
    page += "</font></p>\r\n</body>\r\n</html>";
    return CString(page);
}

CString TimestampName(const COleDateTime& dateTime)
{
    // Fixed widths make the names sort by time as plain text.
    return IntStr(dateTime.GetYear(), 4) + IntStr(dateTime.GetMonth(), 2) + IntStr(dateTime.GetDay(), 2) +
           IntStr(dateTime.GetHour(), 2) + IntStr(dateTime.GetMinute(), 2) + IntStr(dateTime.GetSecond(), 2);
}

QByteArray EncodeTextFile(const CString& text)
{
    const QString value = text.q();
    if (FitsLatin1(value))
        return value.toLatin1();
    return QByteArray("\xEF\xBB\xBF") + value.toUtf8();
}

QByteArray EncodePage(const CString& page)
{
    return page.q().toLatin1();
}
