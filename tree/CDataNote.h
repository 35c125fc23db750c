#pragma once
// The metadata note a tree entry may own. Its number is unique within a project document and
// identifies the entry when references between entries are re-linked.
// This holds the note's number and its plain fields; its time stamps, archive and XML forms arrive
// with the archive layer.

#include "platform/CObject.h"
#include "platform/CString.h"

class CDataNote : public CObject
{
public:
    virtual CString GetTypeName() { return "DataNote"; }
    // -1 marks a note that still waits for its number.
    virtual int GetNumber() { return m_Number; }
    virtual void SetNumber(int number) { m_Number = number; }
    virtual CString GetObjectType() { return m_ObjectType; }
    virtual void SetObjectType(CString type) { m_ObjectType = type; }
    virtual CString GetStorageLocation() { return m_StorageLocation; }
    virtual void SetStorageLocation(CString location) { m_StorageLocation = location; }
    virtual int GetStation() { return m_Station; }
    virtual void SetStation(int station) { m_Station = station; }

private:
    int m_Number = 0;
    CString m_ObjectType;
    CString m_StorageLocation;
    int m_Station = 0;
};
