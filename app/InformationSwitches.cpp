/*
 * Answers the two information switches with plain text on standard output. The result tells the
 * caller whether a switch was found: a filled optional holds the exit code, an empty one means
 * that the start goes on.
 */
#include "app/InformationSwitches.h"

#include "app/ProgramVersion.h"

#include <cstdio>

QString HelpText()
{
    return QString::fromUtf8(
        "Aufruf: velk [Projektdatei] [Schalter]\n"
        "\n"
        "Öffnet die Projektdatei (.vkp); ohne sie wird das zuletzt geöffnete Projekt wieder geöffnet.\n"
        "\n"
        "Schalter:\n"
        "  -Test          führt die eingebauten Selbsttests aus; jeder Fehler erscheint in einem "
        "Meldungsfenster\n"
        "  -LOG           schreibt die Protokolldatei log<jjjj>_<mm>_<tt>.txt im Datenordner "
        "~/.local/share/Velk\n"
        "  -NOUPDATE      schreibt gelesene Objekte im Schema zurück, in dem sie gespeichert waren\n"
        "  -Dokusize      zeigt das Hauptfenster bei 0,0 mit 800 x 600\n"
        "  /NOWEBVIEWER   zeigt HTML und PDF in den einfachen Ansichten statt in der eingebetteten "
        "Web-Engine\n"
        "  --help         zeigt diese Hilfe\n"
        "  --version      zeigt die Version\n"
        "\n"
        "Die Einstellungen liegen in ~/.config/velk/registry.json.\n");
}

QString VersionText()
{
    // The literals are joined at compile time, so VELK_VERSION_TEXT must be a string literal
    // itself: "1.0" would give "Velk 1.0" and a line break.
    return QStringLiteral("Velk " VELK_VERSION_TEXT "\n");
}

std::optional<int> AnswerInformationSwitch(const QStringList& arguments)
{
    QString text;
    // The match is exact and case-sensitive, and "--help" wins when both switches are given.
    if (arguments.contains(QStringLiteral("--help")))
        text = HelpText();
    else if (arguments.contains(QStringLiteral("--version")))
        text = VersionText();
    else
        return std::nullopt;
    // The length is taken from the bytes, not from the text: the "Ö" of "Öffnet" is one character
    // but two bytes in UTF-8.
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
    return 0;
}
