#pragma once
// The bridge's one connection to the scanner source manager: the manager is loaded by its library
// name, opened for the hidden bridge window, and then either lets the user choose a source or opens
// the source with its own window and transfers its pages natively into page files until the source,
// the caller or the caller's end closes it. No messages are shown: failures are texts.

#include "platform/TwainSourceManager.h"
#include "platform/TwainTypes.h"

#include <QString>
#include <functional>

class QEvent;
class QWidget;

struct BridgeConnection
{
    // The hidden bridge window, also the manager's parent window.
    QWidget* window = nullptr;
    TwainModule library = nullptr;
    DSMENTRYPROC entry = nullptr;
    TW_IDENTITY application{};
    TW_IDENTITY source{};
    bool managerOpen = false;
    bool sourceOpen = false;
    bool sourceEnabled = false;
    // Called after each complete page file with its number.
    std::function<void(int page)> announcePage;
    // Ends the acquisition's event loop with the code.
    std::function<void(int code)> quit;
};

bool OpenSourceManager(BridgeConnection& connection, QWidget* window, QString& errorText);
// Undoes what is open; a second call does nothing.
void CloseSourceManager(BridgeConnection& connection);
bool FindSourceByName(BridgeConnection& connection, const QString& name, TW_IDENTITY& identity);
// 0 chosen, 1 failure, 2 cancelled. The source is not opened.
int SelectSource(BridgeConnection& connection, const QString& presetName, QString& chosenName,
                 QString& errorText);
// Opens and enables the source with its window; false with the text when that fails.
bool BeginAcquire(BridgeConnection& connection, const QString& presetName, QString& errorText);
// An event that reached the hidden window while the source is enabled; true when it was the source's.
bool ProcessSourceEvent(BridgeConnection& connection, QEvent* event, const QString& folder, int& pageCounter);
// The pages waiting at the source into page files; the last return code.
TW_UINT16 TransferPages(BridgeConnection& connection, const QString& folder, int& pageCounter);
// Disables and closes the source as far as it is still set.
void EndAcquire(BridgeConnection& connection);
