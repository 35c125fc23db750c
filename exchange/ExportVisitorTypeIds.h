#pragma once
// The class ids of the visitor kinds an export definition recognises without the program sending them:
// the line and condition visitors that an answerer of CDoExport hands over per record, and the visitor
// on which a definition with "bei jedem Speichern des Projektes exportieren" runs its export. Each id is
// drawn once, on first use.

int ExportLineVisitorTypeId();
int ExportConditionVisitorTypeId();
int RunExportVisitorTypeId();
