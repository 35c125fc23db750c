#pragma once
// The XML-export visitor: entries that answer it write themselves through its writer, one element per
// entry with one value per exported property, their child lists nested inside.

#include "platform/CString.h"
#include "tree/CSpider.h"

// What the visitor writes into; the caller owns it.
class CXMLExportWriter
{
public:
    virtual ~CXMLExportWriter() = default;
    virtual void WriteValue(const CString& name, const CString& text) = 0;
    virtual void BeginElement(const CString& name) = 0;
    virtual void EndElement(const CString& name) = 0;
};

class CXMLExport : public CSpider
{
    VELK_MESSAGE_CLASS(CXMLExport)
public:
    explicit CXMLExport(CXMLExportWriter* writer = nullptr) : m_Writer(writer) {}
    virtual CXMLExportWriter* GetWriter() { return m_Writer; }
    virtual void SetWriter(CXMLExportWriter* writer) { m_Writer = writer; }

private:
    CXMLExportWriter* m_Writer = nullptr;
};

// The class id of the XML-export visitor kind.
int XmlExportVisitorTypeId();
