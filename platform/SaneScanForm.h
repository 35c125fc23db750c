#pragma once
// The rows of a scanner's own window for its main settings: "Vorlage:", "Modus:", "Auflösung:" and
// "Bereich:", each only when the device offers it. The area is offered as the whole glass, the area
// the device or the last scan had, and the common paper sizes that fit. User-interface thread.

#include "platform/SaneScanSettings.h"

#include <QList>
#include <QWidget>

class QComboBox;

class SaneScanForm : public QWidget
{
public:
    SaneScanForm(const SaneScanOptions& options, const SaneScanChoice& initial, QWidget* parent = nullptr);

    SaneScanChoice Choice() const;
    QComboBox* SourceList() const { return m_pSource; }
    QComboBox* ModeList() const { return m_pMode; }
    QComboBox* ResolutionList() const { return m_pResolution; }
    QComboBox* AreaList() const { return m_pArea; }

private:
    QComboBox* m_pSource = nullptr;
    QComboBox* m_pMode = nullptr;
    QComboBox* m_pResolution = nullptr;
    QComboBox* m_pArea = nullptr;
    QList<QRectF> m_areas;
};
