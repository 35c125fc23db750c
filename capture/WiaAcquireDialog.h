#pragma once
// The acquisition dialog of a scan: the device's name, its main settings (source, colour mode,
// resolution, area), a status line and the buttons "Scannen" and "Abbrechen". It does not block: the scan
// thread reads the device, and the dialog only passes on what the user asks. Closing it counts as
// "Abbrechen". User-interface thread.

#include "platform/CString.h"
#include "platform/SaneScanForm.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

class WiaAcquireDialog : public QDialog
{
public:
    WiaAcquireDialog(const CString& deviceName, const SaneScanOptions& options, const SaneScanChoice& initial,
                     QWidget* parent = nullptr);

    std::function<void()> onScan;
    std::function<void()> onCancel;

    SaneScanChoice Choice() const { return m_pForm->Choice(); }
    SaneScanForm* Form() const { return m_pForm; }
    void SetScanning(bool scanning);
    void SetStatus(const CString& text);
    QPushButton* ScanButton() const { return m_pScan; }
    QPushButton* CancelButton() const { return m_pCancel; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    SaneScanForm* m_pForm = nullptr;
    QLabel* m_pStatus = nullptr;
    QPushButton* m_pScan = nullptr;
    QPushButton* m_pCancel = nullptr;
};
