/*
 * Builds a form of combo boxes from the scan options a device offers and reads the selection back.
 * A row is made only when there is something to choose, and Choice skips the rows that were not
 * made, leaving those fields at their defaults. Modes and resolutions keep their real value as
 * item data behind the shown text; areas are kept in m_areas, in the same order as the combo box
 * entries.
 */
#include "platform/SaneScanForm.h"

#include <QComboBox>
#include <QFormLayout>

namespace {

// For display only. Case is ignored, and an unknown mode is shown under its own name.
QString ModeText(const QString& mode)
{
    const QString lower = mode.toLower();
    if (lower == "color")
        return "Farbe";
    if (lower == "gray")
        return "Graustufen";
    if (lower == "lineart")
        return "Schwarzweiß";
    if (lower == "halftone")
        return "Raster";
    return mode;
}

QString Millimetres(double value)
{
    // Rounded to whole millimetres for the label only: 215.9 shows as 216, while the area keeps
    // its exact size.
    return QString::number(value, 'f', 0);
}

QString AreaText(const QString& name, const QRectF& area)
{
    return QString("%1 (%2 × %3 mm)").arg(name, Millimetres(area.width()), Millimetres(area.height()));
}

} // namespace

SaneScanForm::SaneScanForm(const SaneScanOptions& options, const SaneScanChoice& initial, QWidget* parent)
    : QWidget(parent)
{
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    if (!options.sources.isEmpty()) {
        m_pSource = new QComboBox(this);
        m_pSource->addItems(options.sources);
        // A source that is not in the list leaves the first entry selected.
        m_pSource->setCurrentText(initial.source);
        form->addRow("Vorlage:", m_pSource);
    }
    if (!options.modes.isEmpty()) {
        m_pMode = new QComboBox(this);
        for (const QString& mode : options.modes)
            m_pMode->addItem(ModeText(mode), mode);
        // findData answers -1 for an unknown mode, which max turns into the first entry.
        m_pMode->setCurrentIndex(std::max(0, m_pMode->findData(initial.mode)));
        form->addRow("Modus:", m_pMode);
    }
    if (!options.resolutions.isEmpty()) {
        m_pResolution = new QComboBox(this);
        for (int resolution : options.resolutions)
            m_pResolution->addItem(QString("%1 dpi").arg(resolution), resolution);
        m_pResolution->setCurrentIndex(std::max(0, m_pResolution->findData(initial.resolution)));
        form->addRow("Auflösung:", m_pResolution);
    }
    if (!options.maximumArea.isEmpty()) {
        m_pArea = new QComboBox(this);
        // Adds to the list and the combo box together, so that an index means the same in both. An
        // area already present is skipped and keeps its first label: an initial area of 210 × 297
        // at the origin is shown as set, and DIN A4 does not appear again.
        const auto add = [this](const QString& text, const QRectF& area) {
            if (m_areas.contains(area))
                return;
            m_areas.append(area);
            m_pArea->addItem(text);
        };
        // Added first, so index 0, the fallback selection below, is the whole area.
        add(AreaText("Ganze Fläche", options.maximumArea), options.maximumArea);
        if (!initial.area.isEmpty())
            add(AreaText("Eingestellt", initial.area), initial.area);
        const struct
        {
            const char* name;
            double width;
            double height;
        } papers[] = {
            {"DIN A4", 210, 297}, {"US Letter", 215.9, 279.4}, {"DIN A5", 148, 210}, {"DIN A6", 105, 148}};
        for (const auto& paper : papers) {
            const QRectF area(0, 0, paper.width, paper.height);
            // Papers lie at the origin and must fit entirely: an area 210 wide from 0 leaves out
            // US Letter, which needs 215.9.
            if (options.maximumArea.contains(area))
                add(AreaText(paper.name, area), area);
        }
        m_pArea->setCurrentIndex(std::max<qsizetype>(0, m_areas.indexOf(initial.area)));
        form->addRow("Bereich:", m_pArea);
    }
}

SaneScanChoice SaneScanForm::Choice() const
{
    SaneScanChoice choice;
    if (m_pSource)
        choice.source = m_pSource->currentText();
    // Takes the item data, the device's own mode name, not the translated label.
    if (m_pMode)
        choice.mode = m_pMode->currentData().toString();
    if (m_pResolution)
        choice.resolution = m_pResolution->currentData().toInt();
    if (m_pArea && m_pArea->currentIndex() >= 0)
        choice.area = m_areas.value(m_pArea->currentIndex());
    return choice;
}
