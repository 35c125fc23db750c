#pragma once
// The review "KI-Analyse Ergebnis prüfen" of an AI answer: the answer split into description, file
// name proposal, date and summary; what the user accepts goes into the document as one tree change.

#include "platform/CString.h"

#include <QDialog>

class CDokumentendatei;
class CTreeEntry;
class QLineEdit;
class QPlainTextEdit;
struct KiResult;

class CKiPreviewDialog : public QDialog
{
public:
    enum : int
    {
        IDC_DESCRIPTION = 2002,
        IDC_TITLE = 2004,
        IDC_DATE = 2006,
        IDC_SUMMARY = 2008,
        IDC_ONLY_EMPTY = 2010,
        IDC_AS_DESCRIPTION = 2011
    };

    CKiPreviewDialog(const CString& description, const CString& title, const CString& date,
                     const CString& summary, QWidget* parent);

    // 0 cancelled; 1 "Übernehmen"; 2 "Nur leere Felder".
    int Mode() const { return m_Mode; }
    CString Description() const { return m_Description; }
    CString DateText() const { return m_Date; }
    CString Summary() const { return m_Summary; }

private:
    void Accept(int mode);

    CString m_Description;
    CString m_Title;
    CString m_Date;
    CString m_Summary;
    int m_Mode = 0;
    QLineEdit* m_pDescription = nullptr;
    QLineEdit* m_pDate = nullptr;
    QPlainTextEdit* m_pSummary = nullptr;
};

// The proposed file name of an answer (its line 2) without path separators and without "..".
CString SanitizeProposedFileName(const CString& proposal);
// Shows the review for the document and applies what the user accepts.
void ApplyKiAnswerToDocument(CDokumentendatei& document, const CString& answer);
// The result's document is the marked entry when its path matches, else the document of the marked
// entry's tree with that path (compared without case); none, or no marked entry: nothing happens.
void ApplyKiResult(const KiResult& result, CTreeEntry* markedEntry);
