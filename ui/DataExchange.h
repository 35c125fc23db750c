#pragma once
// Data exchange between dialog controls and member values of the kinds the framework does not cover,
// and the framework's own kinds the program uses. Each does nothing when the dialog has no control of
// that id. Saving reads the control's text into the member; loading shows the member in the control.

#include "platform/COleDateTime.h"
#include "platform/CString.h"

class CDataExchange;

// Save: empty text makes the member invalid (its value stays), other text is read as a user's date
// input. Load: a valid date in the user's format, an invalid one as empty text.
void DDX_Date(CDataExchange* dx, int controlId, COleDateTime& value);
void DDX_DateTime(CDataExchange* dx, int controlId, COleDateTime& value);
// Either decimal separator; with both, the one that comes first separates thousands. Empty is 0.
void DDX_Double(CDataExchange* dx, int controlId, double& value, int decimals);
// A whole number; saving a text that is none says so and fails the exchange.
void DDX_Int(CDataExchange* dx, int controlId, int& value);
void DDX_Text(CDataExchange* dx, int controlId, CString& value);
// Loads only into an empty control, so what the user typed stays.
void DDX_TextIfEmpty(CDataExchange* dx, int controlId, CString& value);
// A time of day as "%H:%M"; "8", "830" and "1745" are completed to "8:00", "8:30" and "17:45".
void DDX_Time(CDataExchange* dx, int controlId, CString& value);
// The check state of a check box: 0 unchecked, 1 checked, 2 undetermined.
void DDX_Check(CDataExchange* dx, int controlId, int& value);

// Hours alone get ":00"; three or four digits get a ":" before the last two.
CString CompleteTimeText(const CString& text);
