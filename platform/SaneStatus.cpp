/*
 * Translates a SANE status in two independent ways: into a condition code for the program and into
 * a German text for the user. Both functions are plain lookups without state, and a status they do
 * not list gets a general answer.
 */
#include "platform/SaneStatus.h"

// Several statuses share one code, so the way back is not possible: an open cover and a busy
// device both give TWCC_CHECKDEVICEONLINE.
TW_UINT16 ConditionCodeOfSaneStatus(SANE_Status status)
{
    switch (status) {
    case SANE_STATUS_GOOD:
    // SANE reports the end of a frame's data this way, so it counts as success.
    case SANE_STATUS_EOF:
        return TWCC_SUCCESS;
    case SANE_STATUS_UNSUPPORTED:
        return TWCC_CAPUNSUPPORTED;
    case SANE_STATUS_INVAL:
        return TWCC_BADVALUE;
    case SANE_STATUS_JAMMED:
        return TWCC_PAPERJAM;
    case SANE_STATUS_DEVICE_BUSY:
    case SANE_STATUS_COVER_OPEN:
        return TWCC_CHECKDEVICEONLINE;
    case SANE_STATUS_IO_ERROR:
        return TWCC_OPERATIONERROR;
    case SANE_STATUS_NO_MEM:
        return TWCC_LOWMEMORY;
    case SANE_STATUS_ACCESS_DENIED:
        return TWCC_DENIED;
    // These two have no closer code here; only SaneStatusText tells them apart.
    case SANE_STATUS_CANCELLED:
    case SANE_STATUS_NO_DOCS:
    default:
        return TWCC_BUMMER;
    }
}

CString SaneStatusText(SANE_Status status)
{
    switch (status) {
    case SANE_STATUS_GOOD:
    case SANE_STATUS_EOF:
        return "Erfolgreich";
    case SANE_STATUS_UNSUPPORTED:
        return "Der Vorgang wird vom Scanner nicht unterstützt";
    case SANE_STATUS_CANCELLED:
        return "Der Scanvorgang wurde abgebrochen";
    case SANE_STATUS_DEVICE_BUSY:
        return "Der Scanner ist belegt";
    case SANE_STATUS_INVAL:
        return "Ungültiger Wert";
    case SANE_STATUS_JAMMED:
        return "Papierstau im Einzug";
    case SANE_STATUS_NO_DOCS:
        return "Keine Vorlagen im Einzug";
    case SANE_STATUS_COVER_OPEN:
        return "Die Abdeckung des Scanners ist offen";
    case SANE_STATUS_IO_ERROR:
        return "Fehler bei der Verbindung zum Scanner";
    case SANE_STATUS_NO_MEM:
        return "Nicht genügend Arbeitsspeicher";
    case SANE_STATUS_ACCESS_DENIED:
        return "Zugriff auf den Scanner verweigert";
    default:
        return "Unbekannter Fehler des Scanners";
    }
}
