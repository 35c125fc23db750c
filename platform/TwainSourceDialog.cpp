/*
 * Builds the window around a scan form and passes the user's wishes on through two callbacks,
 * onScan and onClose. The window neither scans nor closes by itself; its owner reacts to the
 * callbacks and reports back with SetScanning and SetStatus.
 */
#include "platform/TwainSourceDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TwainSourceDialog::TwainSourceDialog(const CString& title, const SaneScanOptions& options,
                                     const SaneScanChoice& initial, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    setModal(false);
    setObjectName("TwainSourceDialog");
    auto* layout = new QVBoxLayout(this);
    m_pForm = new SaneScanForm(options, initial, this);
    layout->addWidget(m_pForm);
    m_pStatus = new QLabel("Bereit.", this);
    layout->addWidget(m_pStatus);
    auto* buttons = new QHBoxLayout;
    m_pScan = new QPushButton("Scannen", this);
    m_pScan->setDefault(true);
    m_pClose = new QPushButton("Schließen", this);
    buttons->addStretch();
    buttons->addWidget(m_pScan);
    buttons->addWidget(m_pClose);
    layout->addLayout(buttons);
    connect(m_pScan, &QPushButton::clicked, this, [this] {
        if (onScan)
            onScan();
    });
    connect(m_pClose, &QPushButton::clicked, this, [this] {
        if (onClose)
            onClose();
    });
}

// Locks the settings and the scan button during a scan; the close button stays usable.
void TwainSourceDialog::SetScanning(bool scanning)
{
    m_pScan->setEnabled(!scanning);
    m_pForm->setEnabled(!scanning);
}

void TwainSourceDialog::SetStatus(const CString& text)
{
    m_pStatus->setText(text);
}

CString TwainSourceDialog::Status() const
{
    return m_pStatus->text();
}

void TwainSourceDialog::closeEvent(QCloseEvent* event)
{
    // The program closes the source, and with it this window.
    event->ignore();
    if (onClose)
        onClose();
}

// QDialog calls this for the Escape key. The base version is not called, as it would hide the
// window while the source is still enabled.
void TwainSourceDialog::reject()
{
    if (onClose)
        onClose();
}
