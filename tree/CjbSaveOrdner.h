#pragma once
// Writes a changed folder's info file two seconds after its last change: each change removes the
// queued job of that folder and queues a new one, so a burst of changes writes the file once. The job
// does not own the folder; when the folder is deleted while the job waits, the job does nothing.

#include "platform/CString.h"
#include "tree/CvgJob.h"

class CTreeEntry;

class CjbSaveOrdner : public CvgJob
{
public:
    CjbSaveOrdner();
    ~CjbSaveOrdner() override;
    CjbSaveOrdner(const CjbSaveOrdner&) = delete;
    CjbSaveOrdner& operator=(const CjbSaveOrdner&) = delete;

    void Run() override;
    // "SAVE " followed by the text.
    CString GetJobName() const override { return "SAVE " + m_Text; }
    ULONGLONG GetDelay() const override { return 2000; }

    // The full path of the folder's "Ordner.inf".
    virtual CString GetText() const { return m_Text; }
    virtual void SetText(const CString& text) { m_Text = text; }
    // The folder entry, which offers IOrdner; null once it was deleted.
    virtual CTreeEntry* GetOrdner() const { return m_Ordner; }
    virtual void SetOrdner(CTreeEntry* folder) { m_Ordner = folder; }

private:
    CString m_Text;
    CTreeEntry* m_Ordner = nullptr;
};

// What a folder does when it was changed: the queued job of the info file is removed and a new one
// queued, due two seconds from now.
void QueueSaveOrdner(CTreeEntry* folder, const CString& infFilePath);
