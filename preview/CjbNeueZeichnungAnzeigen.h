#pragma once
// Shows a document file in the document view a moment after it was selected, so that quick changes of
// the selection show only the last document. The job does not own the document entry; when that entry
// is deleted while the job waits, the job does nothing.

#include "platform/CString.h"
#include "tree/CvgJob.h"

class CTreeEntry;

class CjbNeueZeichnungAnzeigen : public CvgJob
{
public:
    CjbNeueZeichnungAnzeigen();
    ~CjbNeueZeichnungAnzeigen() override;
    CjbNeueZeichnungAnzeigen(const CjbNeueZeichnungAnzeigen&) = delete;
    CjbNeueZeichnungAnzeigen& operator=(const CjbNeueZeichnungAnzeigen&) = delete;

    void Run() override;
    CString GetJobName() const override { return JobName(); }
    ULONGLONG GetDelay() const override { return 300; }

    virtual CString GetFilePath() const { return m_FilePath; }
    virtual void SetFilePath(const CString& path) { m_FilePath = path; }
    // The document file the shown file belongs to; null once it was deleted.
    virtual CTreeEntry* GetDokument() const { return m_Dokument; }
    virtual void SetDokument(CTreeEntry* document);

    static CString JobName() { return "jbNeueZeichnungAnzeigen"; }

private:
    CString m_FilePath;
    CTreeEntry* m_Dokument = nullptr;
    bool m_DokumentDeleted = false;
};

// The HTML message the document view shows for a missing file.
CString MissingDocumentMessage(const CString& path);
