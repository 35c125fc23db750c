#pragma once
// The scanner source's own window while the source is enabled: the feeder choice when the scanner
// has one, a status line and the buttons "Scannen" and "Schließen". It does not block: the scan runs
// on the source's worker, and closing the window asks the program to close the source.

#include "platform/CString.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

class TwainSourceDialog : public QDialog
{
public:
    TwainSourceDialog(const CString& title, const QStringList& feederChoices, const QString& currentFeeder,
                      QWidget* parent);

    std::function<void()> onScan;
    std::function<void()> onClose;

    // The chosen entry of the feeder list; empty without one.
    QString Feeder() const;
    void SetScanning(bool scanning);
    void SetStatus(const CString& text);
    CString Status() const;
    QPushButton* ScanButton() const { return m_pScan; }
    QPushButton* CloseButton() const { return m_pClose; }
    QComboBox* FeederList() const { return m_pFeeder; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QComboBox* m_pFeeder = nullptr;
    QLabel* m_pStatus = nullptr;
    QPushButton* m_pScan = nullptr;
    QPushButton* m_pClose = nullptr;
};
