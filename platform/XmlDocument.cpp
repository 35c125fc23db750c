/*
 * Wraps TinyXML for texts held as CString. Parsing goes through ParseBounded, which has the
 * nesting checked before TinyXML builds its tree; names and values pass ToXmlString on the way in
 * and FromXmlString on the way out. A node linked into a tree belongs to its parent, so a pointer
 * to it is good only as long as that tree lives.
 */
#include "platform/XmlDocument.h"
#include "platform/TextDecoding.h"

#include "platform/AnsiCodePage.h"
#include "platform/Utf8Codec.h"
#include "platform/XmlNesting.h"

std::string ToXmlString(const CString& text)
{
    return EncodeUtf8(text.q()).toStdString();
}

CString FromXmlString(const char* text)
{
    if (!text || !*text)
        return CString();
    return CString(Utf8OrAnsiToUnicode(QByteArray(text)));
}

// Goes through c_str(), so the text ends at its first zero byte.
CString FromXmlString(const std::string& text)
{
    return FromXmlString(text.c_str());
}

namespace {

// Takes the bytes by value because it appends padding to its own copy.
std::unique_ptr<TiXmlDocument> ParseBounded(std::string bytes, TiXmlEncoding encoding)
{
    if (!XmlNestsWithin(bytes, kMaxXmlNesting,
                        encoding == TIXML_ENCODING_UTF8 ? XmlScanEncoding::utf8 : XmlScanEncoding::unknown))
        return nullptr;
    // TinyXML steps over the end of a text that ends inside a UTF-8 character; the padding stops it there.
    bytes.append(4, '\0');
    auto document = std::make_unique<TiXmlDocument>();
    document->Parse(bytes.c_str(), nullptr, encoding);
    if (document->Error())
        return nullptr;
    return document;
}

} // namespace

// The text has just been turned into UTF-8, so the encoding is fixed here; with
// TIXML_ENCODING_UNKNOWN a declaration naming another encoding would decide.
std::unique_ptr<TiXmlDocument> ParseXml(const CString& text)
{
    return ParseBounded(ToXmlString(text), TIXML_ENCODING_UTF8);
}

std::unique_ptr<TiXmlDocument> ParseXmlBytes(const std::string& bytes)
{
    return ParseBounded(bytes, TIXML_ENCODING_UNKNOWN);
}

TiXmlDeclaration* AppendXmlDeclaration(TiXmlNode* parent)
{
    auto* declaration = new TiXmlDeclaration("1.0", "", "");
    // Without a parent nothing else owns the node; the caller must link or delete it.
    if (!parent)
        return declaration;
    parent->LinkEndChild(declaration);
    return declaration;
}

TiXmlElement* AppendXmlElement(TiXmlNode* parent, const CString& name)
{
    auto* element = new TiXmlElement(ToXmlString(name));
    if (!parent)
        return element;
    parent->LinkEndChild(element);
    return element;
}

// The caller gives the element up in any case: with a null parent it is gone after the call, and
// the pointer passed in must not be used again.
TiXmlElement* LinkXmlElement(TiXmlNode* parent, TiXmlElement* element)
{
    if (!element)
        return nullptr;
    if (!parent) {
        delete element;
        return nullptr;
    }
    parent->LinkEndChild(element);
    return element;
}

TiXmlText* AppendXmlText(TiXmlElement* element, const CString& text)
{
    if (!element)
        return nullptr;
    auto* node = new TiXmlText(ToXmlString(text));
    element->LinkEndChild(node);
    return node;
}

TiXmlElement* XmlRootElement(TiXmlDocument* document)
{
    return document ? document->RootElement() : nullptr;
}

TiXmlElement* XmlFirstChildElement(TiXmlNode* parent, const CString& name)
{
    if (!parent)
        return nullptr;
    if (name.IsEmpty())
        return parent->FirstChildElement();
    return parent->FirstChildElement(ToXmlString(name));
}

TiXmlElement* XmlNextSiblingElement(TiXmlElement* element, const CString& name)
{
    if (!element)
        return nullptr;
    if (name.IsEmpty())
        return element->NextSiblingElement();
    return element->NextSiblingElement(ToXmlString(name));
}

CString XmlElementName(const TiXmlElement* element)
{
    return element ? FromXmlString(element->Value()) : CString();
}

bool HasXmlAttribute(const TiXmlElement* element, const CString& name)
{
    // An attribute with an empty value counts as present; GetXmlAttribute answers the same empty
    // text for an empty and a missing one.
    return element && element->Attribute(ToXmlString(name).c_str()) != nullptr;
}

CString GetXmlAttribute(const TiXmlElement* element, const CString& name)
{
    if (!element)
        return CString();
    // c_str() selects the overload that answers characters or null, and FromXmlString turns null
    // into an empty text.
    return FromXmlString(element->Attribute(ToXmlString(name).c_str()));
}

void SetXmlAttribute(TiXmlElement* element, const CString& name, const CString& value)
{
    if (!element)
        return;
    element->SetAttribute(ToXmlString(name), ToXmlString(value));
}

CString GetXmlElementText(const TiXmlElement* element)
{
    return element ? FromXmlString(element->GetText()) : CString();
}

CString PrintXml(const TiXmlNode* node)
{
    if (!node)
        return CString();
    TiXmlPrinter printer;
    printer.SetIndent("    ");
    printer.SetLineBreak("\n");
    node->Accept(&printer);
    return FromXmlString(printer.CStr());
}
