#pragma once
// The checks of the external programs the settings name: Microsoft Office's automation servers,
// LibreOffice and convert.bat for the document conversion, and the OCR program with its language
// data. A quick check looks only at the registry and the files; a full one also starts the program
// once with "--version". A check never shows a message: its verdict is a state and a status text.

#include "platform/CString.h"

// The verdict of one check: state -1 an error, 0 only hints (or nothing switched on), 1 all is well.
struct ProgramCheckVerdict
{
    int state = 0;
    CString text;
};

// What the conversion page holds.
struct ConversionCheckInput
{
    bool microsoftOffice = false;
    bool word = false;
    bool excel = false;
    bool outlook = false;
    bool libreOffice = false;
    CString libreOfficePath;
    bool convertBat = false;
};

// What the text-recognition page holds.
struct OcrCheckInput
{
    CString programPath;
    CString arguments;
};

// Whether the key "<progId>\CLSID" can be opened for reading below HKEY_CLASSES_ROOT.
bool IsComProgIdRegistered(CString progId);

// Runs the program with the arguments (split as a command line's arguments, no shell), its input
// empty and its output and error channels joined; reads what it writes while it runs. A program still
// running after the time-out is ended with everything it started. output becomes the first line of
// what it wrote, trimmed. True exactly when the program ran to its end with exit code 0.
bool RunAndReadFirstLine(CString program, CString arguments, CString& output, int timeoutMs = 3000);

ProgramCheckVerdict CheckConversion(const ConversionCheckInput& input, bool full);
ProgramCheckVerdict CheckOcr(const OcrCheckInput& input, bool full);

// The language the OCR arguments name after "-l " ("-l deu+eng --psm 3": "deu+eng"), or empty.
CString OcrLanguageText(const CString& arguments);
