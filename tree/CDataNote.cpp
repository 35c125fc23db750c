/*
 * Fills, stores and copies a note. The archive form and the XML form are written independently, so
 * a new field has to be added to each of them. A clone passes through the archive form, so it
 * carries only what both branches of Serialize handle, in the same order.
 */
#include "tree/CDataNote.h"

#include "files/ArchiveClone.h"
#include "platform/CArchive.h"
#include "platform/XmlDocument.h"
#include "tree/XmlValues.h"

IMPLEMENT_SERIAL(CDataNote, CObject, 1)

CDataNote::CDataNote()
{
    // Read once, so the four stamps of a new note are identical.
    const COleDateTime now = COleDateTime::GetCurrentTime();
    m_Created = now;
    m_CreatedBy = now;
    m_ChangedBy = now;
    m_LastChange = now;
}

void CDataNote::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive << m_StoreSchema << m_Number << m_Station << m_StorageLocation << m_LastChange << m_ChangedBy
                << m_Created << m_CreatedBy << m_ObjectType;
        return;
    }
    int schema = 0;
    archive >> schema;
    if (schema != 1 && schema != 2)
        return;
    archive >> m_Number >> m_Station >> m_StorageLocation >> m_LastChange >> m_ChangedBy >> m_Created >>
        m_CreatedBy >> m_ObjectType;
    // Only with this flag does a loaded note go on being written with the schema it came with;
    // otherwise the member keeps its value, 2 by default.
    if (GetKeepSchemaFlag())
        m_StoreSchema = schema;
}

bool CDataNote::LoadFromXml(TiXmlElement* element)
{
    if (!element)
        return false;
    const COleDateTime now = COleDateTime::GetCurrentTime();
    XmlReadDate(element, "Erstellt_am", m_Created, now);
    XmlReadDate(element, "erstellt_von", m_CreatedBy, now);
    XmlReadDate(element, "geandert_von", m_ChangedBy, now);
    XmlReadDate(element, "letzte_Anderung", m_LastChange, now);
    XmlReadText(element, "ObjectTyp", m_ObjectType, CString());
    XmlReadText(element, "Speicherort", m_StorageLocation, CString());
    XmlReadInt(element, "Station", m_Station, 0);
    return true;
}

bool CDataNote::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    TiXmlElement* element = AppendXmlElement(nullptr, elementName);
    // The type is noted only when the element name does not already tell it: a plain note written
    // as "DataNote" gets no attribute.
    if (elementName != GetTypeName())
        SetXmlAttribute(element, "TypeOf", GetTypeName());
    XmlWriteDate(element, "Erstellt_am", m_Created);
    XmlWriteDate(element, "erstellt_von", m_CreatedBy);
    XmlWriteDate(element, "geandert_von", m_ChangedBy);
    XmlWriteDate(element, "letzte_Anderung", m_LastChange);
    XmlWriteText(element, "ObjectTyp", m_ObjectType, CString());
    XmlWriteText(element, "Speicherort", m_StorageLocation, CString());
    XmlWriteInt(element, "Station", m_Station, 0);
    // The element was created without a parent and is linked only now that it is complete.
    LinkXmlElement(parentNode, element);
    return true;
}

void CDataNote::Reset()
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    m_Created = now;
    m_CreatedBy = now;
    m_ChangedBy = now;
    m_LastChange = now;
    m_ObjectType.Empty();
    m_StorageLocation.Empty();
    m_Station = 0;
}

CDataNote* CDataNote::Clone()
{
    return static_cast<CDataNote*>(CloneThroughArchive(this));
}
