#pragma once

#include <locale.h>

// Stored and exchanged formats write numbers with "." as the decimal point whatever locale the user
// runs the program in. A ClassicNumbers object switches the calling thread to the C library's "C"
// number format for its lifetime, so a writer is right on its own even where the process locale
// was never reset.
class ClassicNumbers
{
public:
    ClassicNumbers();
    ~ClassicNumbers();
    ClassicNumbers(const ClassicNumbers&) = delete;
    ClassicNumbers& operator=(const ClassicNumbers&) = delete;

private:
    locale_t m_previous;
};

// Qt's application object takes every locale category from the environment; the C library's number
// functions must keep the "C" format, as the program has always run with. Called right after the
// application object is made. Texts shown to the user take their numbers from QLocale, never from here.
void UseClassicNumberFormat();
