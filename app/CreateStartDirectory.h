#pragma once
// The directory entry a new project starts with: "Meine Dokumente", bound to "VelkData" in the user's
// documents folder and scanned at once.

class CProjekt;
class CTreeDocument;
class CVerzeichnis;

// Appends the entry to the project's directory list, announced and marked; the document is flagged
// modified. Answers the new entry.
CVerzeichnis* CreateStartDirectory(CProjekt* project, CTreeDocument* document);
