#pragma once
// Handing image documents to a recognition process outside the program through the text-recognition
// folder, and taking their recognised texts back.

class CDokumentendatei;
class CspSelectBitmapsWithoutOcrAsOcrReady;
class CspStartPrepareOcr;

// The step of a preparation run at one document; the walk goes on into its children.
void PrepareOcrVisitDocument(CDokumentendatei* document, CspStartPrepareOcr* visitor);
// An image without text goes into the folder under the run's prefix and next eight-digit number.
void CopyImageToOcrFolder(CDokumentendatei* document, CspStartPrepareOcr* visitor);
void ReportPrepareOcrProgress(CDokumentendatei* document, CspStartPrepareOcr* visitor);
// An image without its ".txt" file loses its recognised mark and its recorded copy.
void MarkImageAsOcrReady(CDokumentendatei* document, CspSelectBitmapsWithoutOcrAsOcrReady* visitor);
