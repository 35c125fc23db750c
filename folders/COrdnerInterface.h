#pragma once
// The folder interface a folder entry offers in its interface map, so that documents, jobs and the
// application reach the folder without knowing its class.

#include "tree/IOrdner.h"

class COrdner;

class COrdnerInterface : public IOrdner
{
public:
    explicit COrdnerInterface(COrdner* folder) : m_Folder(folder) {}

    CTreeEntry* GetEntry() override;
    CString GetDateibezeichnung() override;
    int GetAnzahlStellen() override;
    int GetNachsteId() override;
    int GetMarkiert() override;
    void SetMarkiert(int marked) override;
    int GetOrdnerAlphabetischSortieren() override;
    int GetAktuell() override;
    DocumentFileCache& GetDocumentFileCache() override;
    int NextId() override;
    void RebuildDocumentCache() override;
    void SaveInfFile() override;

private:
    COrdner* m_Folder;
};
