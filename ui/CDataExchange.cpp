/*
 * Keeps the control of the last successful lookup, so that a failure puts the focus there before
 * the exception ends the exchange.
 */
#include "ui/CDataExchange.h"

#include "ui/WindowFunctions.h"

#include <QWidget>

void CDataExchange::Fail()
{
    if (m_LastControl)
        m_LastControl->setFocus();
    throw CDataExchangeFailure();
}

QWidget* CDataExchange::PrepareCtrl(int controlId)
{
    QWidget* control = GetDlgItem(m_pDlgWnd, controlId);
    if (control)
        m_LastControl = control;
    return control;
}
