#pragma once
// The metadata note a tree entry may own: four time stamps, the object type, the storage location, the
// station and the note number, which is unique within a project document and identifies the entry when
// references between entries are re-linked. Despite their names "erstellt_von" and "geandert_von" hold
// date-times like the other two stamps, in every form the note has.
//
// Archive form (schema 1 and 2 alike): schema, number, "Station", "Speicherort", "letzte_Anderung",
// "geandert_von", "Erstellt_am", "erstellt_von", "ObjectTyp". The XML element carries the four stamps as
// dates without their time of day, the two texts as child elements and "Station"; not the number.

#include "platform/CObject.h"
#include "platform/COleDateTime.h"
#include "platform/CString.h"

class TiXmlElement;
class TiXmlNode;

class CDataNote : public CObject
{
    DECLARE_SERIAL(CDataNote)
public:
    CDataNote();

    void Serialize(CArchive& archive) override;

    // False for a null element. The number stays as it is.
    virtual bool LoadFromXml(TiXmlElement* element);
    // Appends the note's element to the parent node.
    virtual bool WriteXml(TiXmlNode* parentNode, const CString& elementName);
    virtual CString GetTypeName() { return "DataNote"; }

    virtual COleDateTime GetCreated() { return m_Created; }
    virtual void SetCreated(COleDateTime date) { m_Created = date; }
    virtual COleDateTime GetCreatedBy() { return m_CreatedBy; }
    virtual void SetCreatedBy(COleDateTime date) { m_CreatedBy = date; }
    virtual COleDateTime GetChangedBy() { return m_ChangedBy; }
    virtual void SetChangedBy(COleDateTime date) { m_ChangedBy = date; }
    // -1 marks a note that still waits for its number.
    virtual int GetNumber() { return m_Number; }
    virtual void SetNumber(int number) { m_Number = number; }
    virtual COleDateTime GetLastChange() { return m_LastChange; }
    virtual void SetLastChange(COleDateTime date) { m_LastChange = date; }
    virtual CString GetObjectType() { return m_ObjectType; }
    virtual void SetObjectType(CString type) { m_ObjectType = type; }
    virtual CString GetStorageLocation() { return m_StorageLocation; }
    virtual void SetStorageLocation(CString location) { m_StorageLocation = location; }
    virtual int GetStation() { return m_Station; }
    virtual void SetStation(int station) { m_Station = station; }
    // The stamps to now, the texts empty, "Station" 0; the number and the store schema stay.
    virtual void Reset();
    // A new equal note made through a copy archive; the caller owns it.
    virtual CDataNote* Clone();

    int GetStoreSchema() const { return m_StoreSchema; }
    void SetStoreSchema(int schema) { m_StoreSchema = schema; }

private:
    COleDateTime m_Created;
    COleDateTime m_CreatedBy;
    COleDateTime m_ChangedBy;
    int m_Number = 0;
    COleDateTime m_LastChange;
    CString m_ObjectType;
    CString m_StorageLocation;
    int m_Station = 0;
    int m_StoreSchema = 2;
};
