#pragma once
// The whole process in one of the C library's locales (every category, LC_NUMERIC included), as a
// German desktop hands it to a program before anything resets the number format; the locale before
// comes back when the object goes.

#include <string>

class ProcessLocale
{
public:
    explicit ProcessLocale(const char* name);
    ~ProcessLocale();
    ProcessLocale(const ProcessLocale&) = delete;
    ProcessLocale& operator=(const ProcessLocale&) = delete;

    // False when the system lacks the locale (nothing changed then).
    bool IsSet() const { return m_set; }

private:
    std::string m_previous;
    bool m_set = false;
};

// The German locale of our users; scripts/setup.sh generates it.
inline constexpr const char kGermanLocale[] = "de_DE.UTF-8";
