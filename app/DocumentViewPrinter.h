#pragma once
// The printer of the document view: made once per pane from the application's printer defaults
// (orientation and copies), shown in the print dialog, and what the user picks there becomes the
// defaults again, so the next start finds it. The dialog offers printing to a PDF file, so a machine
// without a printer can print too.

class CFoto_1;
class QWidget;

// "Druckereinstellungen": the print dialog of the pane's printer.
void ShowDocumentViewPrintDialog(QWidget* parent, CFoto_1* pane);
// "Drucken...": the pane prints its picture with the same printer, without a dialog.
void PrintDocumentView(CFoto_1* pane);
