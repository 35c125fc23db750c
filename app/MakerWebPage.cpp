#include "app/MakerWebPage.h"

#include "options/AppProfile.h"
#include "platform/MessageBox.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace {

const char WebPageSection[] = "COptions";
const char WebPageValue[] = "Internetadresse";
const char DefaultWebPage[] = "https://www.toran.de";

bool OpenWebAddress(const QUrl& url)
{
    if (QDesktopServices::openUrl(url))
        return true;
    // Platforms without desktop services (the offscreen one among them) still have xdg-open; the
    // address is one argument of its own, never part of a command line.
    return QProcess::startDetached("xdg-open", {url.toString(QUrl::FullyEncoded)});
}

} // namespace

CString MakerWebPageAddress()
{
    return GetProfileString(WebPageSection, WebPageValue, DefaultWebPage);
}

bool OpenMakerWebPage()
{
    const CString address = MakerWebPageAddress();
    const QUrl url(address.q().trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A loaded settings file can change the address: anything but a web address could start a program
    // or open a local file.
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) {
        CString text;
        text.Format(
            "Die Internetadresse \"%s\" wird nicht geöffnet: Es werden nur Adressen geöffnet, die mit "
            "\"http:\" oder \"https:\" beginnen.",
            address);
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        return false;
    }
    if (!OpenWebAddress(url)) {
        CString text;
        text.Format("Die Internetadresse \"%s\" konnte nicht geöffnet werden.", address);
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}
