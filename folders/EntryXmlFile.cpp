/*
 * Saving builds the XML in memory: the entry's WriteXml fills the root element, and the text is
 * then written as UTF-8 through AtomicSaveFile. Loading reads the whole file, checks its nesting,
 * parses it, steps down to the element named by the entry's type name and hands that to
 * LoadFromXml. Both directions ask the same GetTypeName, so a file loads only into an entry that
 * answers the name it was saved under. A failure, thrown exceptions included, ends in a message
 * and false, while a null entry gives false without a message.
 */
#include "folders/EntryXmlFile.h"

#include "folders/COrdner.h"
#include "platform/AtomicSaveFile.h"
#include "platform/MessageBox.h"
#include "platform/XmlDocument.h"
#include "platform/XmlNesting.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"

#include <QFile>

#include <memory>

namespace {

const char* const kRootName = "data";

void ShowError(const CString& text)
{
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

// Names written in the Windows form ("x:\Beispiel.xml") take the native separator.
QString NativeFileName(const CString& fileName)
{
    // "x:\Beispiel.xml" becomes "x:/Beispiel.xml"; the messages keep the spelling that was passed
    // in.
    return QString(fileName.q()).replace('\\', '/');
}

} // namespace

bool SaveToFile(const CString& fileName, CTreeEntry* entry)
{
    if (!entry)
        return false;
    TiXmlDocument document;
    // The TinyXML document takes ownership of the linked node, so nothing here deletes it. XML
    // allows the declaration only at the very start, hence before the root.
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    TiXmlElement* root = AppendXmlElement(&document, kRootName);
    try {
        if (!entry->WriteXml(root, entry->GetTypeName())) {
            ShowError("SaveToFile (XML): Die Methode SaveToXML für '" + fileName + "' ist fehlgeschlagen.");
            return false;
        }
    } catch (...) {
        ShowError("SaveToFile (XML): Unbehandelte Ausnahme während SaveToXML.");
        return false;
    }
    const QByteArray bytes = PrintXml(&document).q().toUtf8();
    AtomicSaveFile file(NativeFileName(fileName));
    // The chain stops at the first step that fails, so commit is reached only after every byte was
    // taken; a short write counts as a failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        ShowError("SaveToFile (XML): Fehler beim Speichern der XML-Datei '" + fileName +
                  "'. Ist der Pfad gültig und beschreibbar? TinyXML-Fehler: " + CString(file.errorString()) +
                  " (Zeile 0)");
        return false;
    }
    return true;
}

bool LoadFromFileXmlL(const CString& fileName, CTreeEntry* entry, CTreeDocument* document)
{
    if (!entry)
        return false;
    // Answers false in every case, so that a caller can return it directly. Row and column are 0
    // where the failure came before the parse and has no position.
    const auto loadFailure = [&fileName](const CString& description, int row, int column) {
        ShowError("LoadFromFileXmlL: Fehler beim Laden oder Parsen der XML-Datei '" + fileName +
                  "'. Ist die Datei vorhanden und gültiges XML? TinyXML-Fehler: " + description + " (Zeile " +
                  CString(QString::number(row)) + ", Spalte " + CString(QString::number(column)) + ")");
        return false;
    };
    QFile file(NativeFileName(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return loadFailure(CString(file.errorString()), 0, 0);
    std::string bytes = file.readAll().toStdString();
    // Has to come before the parse: TinyXML descends by recursion, so the depth of the file
    // decides how much stack it takes.
    if (!XmlNestsWithin(bytes, kMaxXmlNesting, XmlScanEncoding::unknown))
        return loadFailure("Elemente zu tief verschachtelt", 0, 0);
    // TinyXML steps over the end of a text that ends inside a UTF-8 character; the padding stops it.
    bytes.append(4, '\0');
    TiXmlDocument xml;
    // With the encoding unknown, TinyXML goes by a byte order mark or the declaration; the nesting
    // check is given the matching setting.
    xml.Parse(bytes.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    if (xml.Error())
        return loadFailure(FromXmlString(xml.ErrorDesc()), xml.ErrorRow(), xml.ErrorCol());

    TiXmlElement* root = XmlFirstChildElement(&xml, kRootName);
    if (!root) {
        ShowError(CString("LoadFromFileXmlL: Das Root-Element '<") + kRootName + ">' wurde in '" + fileName +
                  "' nicht gefunden.");
        return false;
    }
    const CString typeName = entry->GetTypeName();
    TiXmlElement* element = XmlFirstChildElement(root, typeName);
    if (!element) {
        ShowError("LoadFromFileXmlL: Das Daten-Element '<" + typeName + ">' wurde innerhalb von '<" +
                  kRootName + ">' in '" + fileName + "' nicht gefunden.");
        return false;
    }
    try {
        if (!entry->LoadFromXml(element, nullptr)) {
            ShowError("LoadFromFileXmlL: Die Methode LoadFromXML für '" + fileName + "' ist fehlgeschlagen.");
            return false;
        }
    } catch (...) {
        ShowError("LoadFromFileXmlL: Unbehandelte Ausnahme während LoadFromXML.");
        return false;
    }
    // Comes last, so an entry whose load failed or threw is not attached by this function.
    entry->AttachDocument(document);
    return true;
}

void RunFolderXmlTest(CTreeEntry* folder)
{
    if (!folder)
        return;
    const CString fileName = "x:\\Beispiel.xml";
    // The load follows even when the save failed, so one run can show two messages.
    SaveToFile(fileName, folder);
    auto copy = std::make_unique<COrdner>();
    LoadFromFileXmlL(fileName, copy.get(), FindTreeDocument(folder));
}
