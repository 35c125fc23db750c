#pragma once
// What the project fuzz targets share: the application as the program starts it (its document
// template, the entry factory, a stand-in for the main frame so that scans make folders, every message
// box answered), a fresh work folder per input, and the open, check and save of a project file.

#include <QString>

namespace ProjectFuzzRun {

void Prepare(int* argc, char*** argv);
// An empty folder, the same one for every input; relative directories of a project resolve below it.
QString FreshWorkFolder();
// A project file written by the program, its one directory entry bound to the directory and scanned at
// once when the project opens; its path, or empty when it could not be written.
QString WriteProjectWithDirectory(const QString& folder, const QString& directory);
// Opens the project file as the program does (the check visit included), saves it to the second path
// when it opened, and frees it with everything it queued.
void OpenCheckAndSave(const QString& path, const QString& savePath);
// With VELK_FUZZ_SEEDS naming a folder: projects the program writes (an empty one, one with a binder and
// a directory entry whose scan found folders and documents) and the info files of that scan go there,
// as "projekt-*.vkp" and "ordner-*.inf".
void WriteSeeds();

} // namespace ProjectFuzzRun
