#pragma once
// The choice of a scanner source: a list of the scanners found, with "Auswählen" and "Abbrechen".
// Tests install an answerer that picks an entry (or cancels) in place of the dialog.

#include <QStringList>
#include <functional>

// The index of the chosen entry, -1 when cancelled.
using TwainSelectionAnswerer = std::function<int(const QStringList& sources, int current)>;
// Installs the answerer and returns the one before; null shows the dialog again.
TwainSelectionAnswerer SetTwainSelectionAnswerer(TwainSelectionAnswerer answerer);

// Shows the list with the current entry marked (or asks the answerer); -1 when cancelled.
int ChooseTwainSource(const QStringList& sources, int current);
