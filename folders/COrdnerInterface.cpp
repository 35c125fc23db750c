/*
 * Passes the calls of the folder interface on to the one COrdner given at construction; GetEntry
 * hands out that folder itself. No values are kept here, so answers are current, and the document
 * cache comes by reference as the folder's own. The pointer is used unchecked and must point to a
 * living folder.
 */
#include "folders/COrdnerInterface.h"

#include "folders/COrdner.h"

CTreeEntry* COrdnerInterface::GetEntry()
{
    return m_Folder;
}

CString COrdnerInterface::GetDateibezeichnung()
{
    return m_Folder->GetDateibezeichnung();
}

int COrdnerInterface::GetAnzahlStellen()
{
    return m_Folder->GetAnzahl_Stellen();
}

int COrdnerInterface::GetNachsteId()
{
    return m_Folder->GetNachste_ID();
}

int COrdnerInterface::GetMarkiert()
{
    return m_Folder->GetMarkiert();
}

void COrdnerInterface::SetMarkiert(int marked)
{
    m_Folder->SetMarkiert(marked);
}

int COrdnerInterface::GetOrdnerAlphabetischSortieren()
{
    return m_Folder->GetOrdner_alphabetisch_sortieren();
}

int COrdnerInterface::GetAktuell()
{
    return m_Folder->GetAktuell();
}

DocumentFileCache& COrdnerInterface::GetDocumentFileCache()
{
    return m_Folder->GetDocumentCache();
}

int COrdnerInterface::NextId()
{
    return m_Folder->NextId();
}

void COrdnerInterface::RebuildDocumentCache()
{
    m_Folder->RebuildDocumentCache();
}

void COrdnerInterface::SaveInfFile()
{
    m_Folder->SaveInfFile();
}
