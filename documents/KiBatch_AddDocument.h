#pragma once
// The collector of the AI batch over a folder: called for every document file of the folder's walk.

class CDokumentendatei;
class KiBatchJob;

// Appends the document's recognised text (trimmed) and the path of its "ki" file (the identifier path
// with the extension "ki") to the batch, unless that file exists already or the text is blank. A null
// document adds nothing. True in every case, so that the walk goes on.
bool KiBatch_AddDocument(KiBatchJob& job, CDokumentendatei* document);
