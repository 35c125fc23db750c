#pragma once
// Removes one file once nothing holds it open: tried every 4 seconds until the file is gone.

#include "files/CFilename.h"
#include "tree/CvgJob.h"

class CJobRemoveFile : public CvgStartableJob
{
public:
    CString GetJobName() const override { return "JobRemoveFile"; }
    ULONGLONG GetDelay() const override { return 4000; }
    void Run() override;

    virtual CFilename GetFileName() const { return m_fileName; }
    virtual void SetFileName(CFilename name) { m_fileName = name; }
    // Tick count before which the file is not touched; 0 for none.
    virtual ULONGLONG GetNotBefore() const { return m_notBefore; }
    virtual void SetNotBefore(ULONGLONG tick) { m_notBefore = tick; }

private:
    CFilename m_fileName;
    ULONGLONG m_notBefore = 0;
};
