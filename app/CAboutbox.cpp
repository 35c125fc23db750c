/*
 * Keeps the two about-box texts, fills them from the running build and lends them to a modal
 * dialog. Construction and reading outside a copy archive both end in Refill; Run hands the texts
 * over through setters.
 */
#include "app/CAboutbox.h"

#include "app/CAboutbox_Dialog.h"
#include "app/CMainOp.h"
#include "files/DateReading.h"
#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CAboutbox, CObject, 1)

CString BuildDateTimeText(const CString& compilerDate, const CString& compilerTime)
{
    return BuildDateToText(compilerDate) + " " + compilerTime;
}

CAboutbox::CAboutbox()
{
    Refill();
}

void CAboutbox::Refill()
{
    m_Version = ProgramVersionText();
    // The compiler fixes both macros when it compiles this source file, so the text changes only
    // when this file is built again.
    m_Datum = BuildDateTimeText(__DATE__, __TIME__);
}

void CAboutbox::Serialize(CArchive& archive)
{
    if (archive.IsStoring())
        return;
    int ignored = 0;
    archive >> ignored;
    if (!archive.IsCopyArchive())
        Refill();
}

BOOL CAboutbox::Run(QWidget* parent)
{
    CAboutbox_Dialog dialog(parent);
    dialog.SetVersion(m_Version);
    dialog.SetDatum(m_Datum);
    dialog.SetObject(this);
    dialog.Create(CAboutbox_Dialog::IDD, parent);
    // Any other answer leaves both members as they were.
    if (dialog.DoModal() != IDOK)
        return FALSE;
    m_Version = dialog.GetVersion();
    m_Datum = dialog.GetDatum();
    return TRUE;
}
