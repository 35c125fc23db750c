#pragma once
// What a data exchange of a dialog passes to the DDX_ functions: the direction and the dialog.

#include "platform/CException.h"
#include "platform/WinTypes.h"

class QWidget;

// Thrown by CDataExchange::Fail; UpdateData catches it and answers false.
class CDataExchangeFailure : public CException
{
public:
    CDataExchangeFailure() = default;
};

class CDataExchange
{
public:
    CDataExchange(QWidget* dialog, BOOL saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate)
    {
    }

    // Gives the focus back to the control last prepared and ends the exchange.
    [[noreturn]] void Fail();
    // The control of that id, remembered for Fail; null when the dialog has none.
    QWidget* PrepareCtrl(int controlId);

    QWidget* m_pDlgWnd = nullptr;
    BOOL m_bSaveAndValidate = FALSE;

private:
    QWidget* m_LastControl = nullptr;
};
