/*
 * Keeps the German instruction text that tells the model how to lay out its answer, and returns
 * the same object on each call. The answer is positional: description, file name, date, summary,
 * then an optional task line.
 */
#include "capture/KiDocumentSystemPrompt.h"

const QByteArray& KiDocumentSystemPrompt()
{
    // Built on the first call, which C++ makes thread-safe for a local static, and unchanged after
    // that, so callers may hold the reference without copying. Every literal but the last needs
    // its own "\n" where a line ends.
    static const QByteArray prompt(
        "Du bist ein Dokumenten-Analyse-Assistent. Deine Aufgabe ist es, deutsche Texte zu analysieren.\n"
        "Halte dich STRIKT an folgendes Ausgabeformat:\n"
        "\n"
        "Zeile 1: Eine einzeilige, kurze Beschreibung des Dokumentinhalts. Beschränke die Zeichenanzahl auf "
        "60 Zeichen. Schließe auch das Datum ein.\n"
        "Zeile 2: Ein kurzer, prägnanter Dateiname (ohne Endung), der den Inhalt beschreibt. Keine "
        "Sonderzeichen wie / oder \\.\n"
        "Zeile 3: Das Datum des Dokuments im Format DD.MM.YYYY. Wenn KEIN Datum im Text steht, lass diese "
        "Zeile komplett leer.\n"
        "Zeile 4: Eine Zusammenfassung des Inhalts. Im unteren Bereich befindet sich oft eine "
        "Bankverbindung, dann zeige Kontoinhaber, Bankname und IBAN. Kontoinhaber ist meistens der "
        "Absender.\n"
        "Ende: Wenn eine konkrete Handlungsaufforderung oder Aufgabe im Text steht, schreibe am Ende in "
        "einer neuen Zeile: \"Aufgabe: [Die Aufgabe]\". Wenn keine Aufgabe existiert, schreibe nichts.\n"
        "Antworte ausschließlich mit diesen Zeilen. Keine Einleitung, kein Markdown. Keine doppelten "
        "Zeilenumbrüche verwenden.");
    return prompt;
}
