#pragma once
// The target directory and the "copy related documents completely" flag with which the documents of
// a result list are copied, kept in the settings section "CCopyParameter".

#include "files/CDirectory.h"
#include "platform/CObject.h"

class CCopyParameter : public CObject
{
    DECLARE_SERIAL(CCopyParameter)
public:
    CCopyParameter() = default;
    ~CCopyParameter() override = default;

    // Carries no fields: a loaded object has the construction values.
    void Serialize(CArchive& archive) override;

    virtual CDirectory GetDirectory() { return m_Directory; }
    virtual void SetDirectory(const CDirectory& directory) { m_Directory = directory; }
    virtual int GetCopyRelated() { return m_CopyRelatedDocumentsCompletely; }
    virtual void SetCopyRelated(int copyRelated) { m_CopyRelatedDocumentsCompletely = copyRelated; }
    virtual void Reset();
    // A new object of this class with the construction values, as an archive copy gives it.
    virtual CCopyParameter* Clone();

    // Reads both settings; the program-folder placeholders in the directory become the program folder.
    void Load();
    // Writes both settings; the directory is written as it is now.
    void Save();

private:
    CDirectory m_Directory;
    int m_CopyRelatedDocumentsCompletely = 0;
};

// The stored directory text with each placeholder of the program folder replaced by that folder.
CString ExpandCopyDirectory(CString text, const CString& programFolder);
