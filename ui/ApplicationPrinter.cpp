/*
 * Keeps one process-wide record of print settings and builds printers from it. Setters and getters
 * take the record's mutex for each access, and a new printer first gets its destination, then the
 * stored orientation and copy count.
 */
#include "ui/ApplicationPrinter.h"

#include <QPageLayout>
#include <QPrinterInfo>

#include <algorithm>
#include <mutex>

namespace {

constexpr int Landscape = 2;

struct Settings
{
    std::mutex mutex;
    std::optional<PrinterDefaults> defaults;
    QString printFile;
};

Settings& TheSettings()
{
    // Built on the first call, so it is ready even for code running during static initialisation.
    static Settings settings;
    return settings;
}

} // namespace

std::optional<PrinterDefaults> GetApplicationPrinterDefaults()
{
    std::lock_guard lock(TheSettings().mutex);
    // The copy is made while the lock is held, so the caller can use it without locking.
    return TheSettings().defaults;
}

void SetApplicationPrinterDefaults(const PrinterDefaults& defaults)
{
    std::lock_guard lock(TheSettings().mutex);
    TheSettings().defaults = defaults;
}

void ForgetApplicationPrinterDefaults()
{
    std::lock_guard lock(TheSettings().mutex);
    TheSettings().defaults.reset();
}

void SetApplicationPrintFile(const QString& path)
{
    std::lock_guard lock(TheSettings().mutex);
    TheSettings().printFile = path;
}

void ApplyApplicationPrinterDefaults(QPrinter& printer)
{
    const std::optional<PrinterDefaults> defaults = GetApplicationPrinterDefaults();
    if (!defaults)
        return;
    // Any value other than 2 gives portrait.
    printer.setPageOrientation(defaults->orientation == Landscape ? QPageLayout::Landscape
                                                                  : QPageLayout::Portrait);
    // A stored count of 0 or less becomes 1.
    printer.setCopyCount(std::max(1, defaults->copies));
}

std::unique_ptr<QPrinter> NewApplicationPrinter(QPrinter::PrinterMode mode)
{
    QString printFile;
    {
        // The block releases the mutex before ApplyApplicationPrinterDefaults locks it again;
        // std::mutex is not recursive.
        std::lock_guard lock(TheSettings().mutex);
        printFile = TheSettings().printFile;
    }
    std::unique_ptr<QPrinter> printer;
    if (!printFile.isEmpty()) {
        printer = std::make_unique<QPrinter>(mode);
        // Set explicitly so that a path without the .pdf suffix still yields a PDF.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printFile);
    } else {
        const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
        if (defaultPrinter.isNull())
            return nullptr;
        printer = std::make_unique<QPrinter>(defaultPrinter, mode);
    }
    ApplyApplicationPrinterDefaults(*printer);
    return printer;
}
