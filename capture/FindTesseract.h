#pragma once
// Where the OCR program is. User-interface thread (it reads the settings).

#include "platform/CString.h"

// The option "tesseract" found as FindProgram finds a program; nothing else is tried then. Without
// the option: "tesseract" on the PATH, else "tesseract/tesseract" in the program folder when it
// exists. Empty when nothing is found.
CString FindTesseract();
