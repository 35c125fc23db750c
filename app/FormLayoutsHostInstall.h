#pragma once
// Gives the form layouts their host: a report preview's print command reaches the main frame, which
// routes it to the active view.

void InstallFormLayoutsHost();
