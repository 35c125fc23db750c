/*
 * Builds the scan window and turns its two buttons, Escape and the window's close box into calls
 * of onScan and onCancel. The owner sets both callbacks after construction; an unset one is
 * skipped. The dialog never starts or stops a scan itself, and the owner drives its look back
 * through SetScanning and SetStatus.
 */
#include "capture/WiaAcquireDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WiaAcquireDialog::WiaAcquireDialog(const CString& deviceName, const SaneScanOptions& options,
                                   const SaneScanChoice& initial, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("WiaAcquireDialog");
    setWindowTitle(CString("Scannen - ") + deviceName);
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    m_pForm = new SaneScanForm(options, initial, this);
    layout->addWidget(m_pForm);
    m_pStatus = new QLabel("Bereit.", this);
    layout->addWidget(m_pStatus);
    auto* buttons = new QHBoxLayout;
    m_pScan = new QPushButton("Scannen", this);
    m_pScan->setDefault(true);
    m_pCancel = new QPushButton("Abbrechen", this);
    buttons->addStretch();
    buttons->addWidget(m_pScan);
    buttons->addWidget(m_pCancel);
    layout->addLayout(buttons);
    connect(m_pScan, &QPushButton::clicked, this, [this] {
        if (onScan)
            onScan();
    });
    // Calls the owner but leaves the window open, unlike reject and closeEvent.
    connect(m_pCancel, &QPushButton::clicked, this, [this] {
        if (onCancel)
            onCancel();
    });
}

void WiaAcquireDialog::SetScanning(bool scanning)
{
    // The cancel button is left enabled, so a running scan can still be ended.
    m_pScan->setEnabled(!scanning);
    m_pForm->setEnabled(!scanning);
}

void WiaAcquireDialog::SetStatus(const CString& text)
{
    m_pStatus->setText(text);
}

// QDialog's own handler would call reject and so report the cancel a second time.
void WiaAcquireDialog::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (onCancel)
        onCancel();
}

void WiaAcquireDialog::reject()
{
    hide();
    if (onCancel)
        onCancel();
}
