/*
 * Asks for one of the listed sources and returns its index, or -1. An installed answerer is asked
 * first and, if there is one, no window is built; otherwise a modal dialog runs until it is
 * accepted or rejected.
 */
#include "platform/TwainSelectionDialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

TwainSelectionAnswerer& Answerer()
{
    static TwainSelectionAnswerer answerer;
    return answerer;
}

} // namespace

TwainSelectionAnswerer SetTwainSelectionAnswerer(TwainSelectionAnswerer answerer)
{
    TwainSelectionAnswerer previous = std::move(Answerer());
    Answerer() = std::move(answerer);
    return previous;
}

int ChooseTwainSource(const QStringList& sources, int current)
{
    if (Answerer()) {
        const int chosen = Answerer()(sources, current);
        // An answer outside the list counts as a cancel: with two sources, 2 becomes -1.
        return chosen >= 0 && chosen < sources.size() ? chosen : -1;
    }
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle("Scanner auswählen");
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->addItems(sources);
    // Without a valid current entry the first row is marked.
    list->setCurrentRow(current >= 0 && current < sources.size() ? current : 0);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton("Auswählen", QDialogButtonBox::AcceptRole);
    buttons->addButton("Abbrechen", QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    // An accepted dialog can still have no row, as with an empty list, and that is a cancel too.
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0)
        return -1;
    return list->currentRow();
}
