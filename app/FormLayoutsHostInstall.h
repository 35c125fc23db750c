#pragma once
// Lets a report preview's print command reach the main frame, which routes it to the active view.

void InstallReportPrintHooks();
