#pragma once
// The application's printer settings, one record that every print of the program starts from: the
// orientation and copies that the start-up reads from the section "Printer" and the exit stores, as a
// print dialog last left them, and where the prints go.

#include <QPrinter>

#include <memory>
#include <optional>

struct PrinterDefaults
{
    // dmOrientation: 1 portrait, 2 landscape.
    int orientation = 1;
    int copies = 1;
};

// The application's defaults; none while no application object keeps them.
std::optional<PrinterDefaults> GetApplicationPrinterDefaults();
// What the start-up read or the user picked in a print dialog (stored at exit).
void SetApplicationPrinterDefaults(const PrinterDefaults& defaults);
// The application object is gone: no defaults any more.
void ForgetApplicationPrinterDefaults();

// Prints go into this PDF file instead of the system's default printer ("Drucken in Datei"); an empty
// path sends them to the printer again.
void SetApplicationPrintFile(const QString& path);

// A printer for one print: the system's default printer, or the print file when one is set, with the
// application's orientation and copies. Null when there is neither a printer nor a print file.
std::unique_ptr<QPrinter> NewApplicationPrinter(QPrinter::PrinterMode mode = QPrinter::ScreenResolution);
// The application's orientation and copies on a printer the caller made.
void ApplyApplicationPrinterDefaults(QPrinter& printer);
