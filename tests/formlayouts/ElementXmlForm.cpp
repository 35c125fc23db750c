/*
 * Builds form-layout elements by type name and turns them into XML text and back for the tests.
 * XmlForm goes through the printed text: WriteXmlForm writes the element below a root and prints
 * it, and the result is parsed again before it is flattened, so a comparison covers printing and
 * parsing too. ReadXmlForm goes the other way and hands the element it finds to LoadFromXml.
 */
#include "tests/formlayouts/ElementXmlForm.h"

#include "formlayouts/CFormular_Bitmap.h"
#include "formlayouts/CFormular_Linie.h"
#include "formlayouts/CFormular_Text.h"
#include "formlayouts/CLayouteinstellungen.h"
#include "formlayouts/CRahmenelement.h"
#include "platform/XmlDocument.h"

std::unique_ptr<CTreeEntry> MakeFormLayoutElement(const QString& typeName)
{
    if (typeName == "Formular_Text")
        return std::make_unique<CFormular_Text>();
    if (typeName == "Formular_Linie")
        return std::make_unique<CFormular_Linie>();
    if (typeName == "Formular_Bitmap")
        return std::make_unique<CFormular_Bitmap>();
    if (typeName == "Layouteinstellungen")
        return std::make_unique<CLayouteinstellungen>();
    // Every other name ends here as well, so a mistyped type name yields a frame element instead
    // of an error.
    return std::make_unique<CRahmenelement>();
}

CString WriteXmlForm(CTreeEntry& element, const CString& elementName)
{
    TiXmlDocument document;
    TiXmlElement* root = AppendXmlElement(&document, "Root");
    element.WriteXml(root, elementName);
    return PrintXml(&document);
}

QString XmlForm(CTreeEntry& element, const CString& elementName)
{
    std::unique_ptr<TiXmlDocument> document = ParseXml(WriteXmlForm(element, elementName));
    TiXmlElement* written = XmlFirstChildElement(XmlRootElement(document.get()));
    if (!written)
        return QString();
    QStringList parts{XmlElementName(written).q()};
    for (const TiXmlAttribute* attribute = written->FirstAttribute(); attribute;
         attribute = attribute->Next())
        parts << FromXmlString(attribute->Name()).q() + "=" + FromXmlString(attribute->Value()).q();
    // The "|" is added only when there is a child, so an element with attributes alone ends after
    // the last of them.
    if (TiXmlElement* child = XmlFirstChildElement(written)) {
        parts << "|";
        for (; child; child = XmlNextSiblingElement(child))
            parts << XmlElementName(child).q() + ":" + GetXmlElementText(child).q();
    }
    return parts.join(" ");
}

bool ReadXmlForm(CTreeEntry& element, const QString& text, const CString& elementName)
{
    std::unique_ptr<TiXmlDocument> document = ParseXml(CString(text));
    TiXmlElement* found = XmlFirstChildElement(XmlRootElement(document.get()), elementName);
    return found && element.LoadFromXml(found, nullptr);
}
