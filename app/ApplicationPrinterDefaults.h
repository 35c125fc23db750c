#pragma once
// The printer defaults of the section "Printer" as the application object keeps them from start to
// exit, reached without its class.

#include <optional>

struct PrinterDefaults
{
    // dmOrientation: 1 portrait, 2 landscape.
    int orientation = 1;
    int copies = 1;
};

// The application's defaults; none without an application object.
std::optional<PrinterDefaults> GetApplicationPrinterDefaults();
// What the user picked in a print dialog, kept by the application (stored at exit); nothing without one.
void SetApplicationPrinterDefaults(const PrinterDefaults& defaults);
