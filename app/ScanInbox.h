#pragma once
// The scan-inbox folder of the option "Eingangsverzeichnis".

// Makes sure the scan-inbox folder of the option "Eingangsverzeichnis" exists; when it does not,
// "Scaneinang" in the personal documents folder is created and stored, with message 1523 when asked.
void EnsureScanInbox(bool showMessage);
