#pragma once
// The scanner source's own window while the source is enabled: the scanner's main settings (source,
// colour mode, resolution, area) as far as it has them, a status line and the buttons "Scannen" and
// "Schließen". It does not block: the scan runs
// on the source's worker, and closing the window asks the program to close the source.

#include "platform/CString.h"
#include "platform/SaneScanForm.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

class TwainSourceDialog : public QDialog
{
public:
    TwainSourceDialog(const CString& title, const SaneScanOptions& options, const SaneScanChoice& initial,
                      QWidget* parent);

    std::function<void()> onScan;
    std::function<void()> onClose;

    SaneScanChoice Choice() const { return m_pForm->Choice(); }
    SaneScanForm* Form() const { return m_pForm; }
    void SetScanning(bool scanning);
    void SetStatus(const CString& text);
    CString Status() const;
    QPushButton* ScanButton() const { return m_pScan; }
    QPushButton* CloseButton() const { return m_pClose; }
    QComboBox* FeederList() const { return m_pForm->SourceList(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    SaneScanForm* m_pForm = nullptr;
    QLabel* m_pStatus = nullptr;
    QPushButton* m_pScan = nullptr;
    QPushButton* m_pClose = nullptr;
};
