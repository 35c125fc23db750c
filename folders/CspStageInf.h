#pragma once
// The project's save of the info files: every changed folder writes its record into the set under a
// temporary name instead of over its file, so that the set replaces the project file and the info files
// together. Folders answer it as the write of their info files (its class id), and say which record
// they staged; one that cannot be staged adds its file to m_Unwritten.

#include "files/CFilename.h"
#include "tree/CspWriteInf.h"

#include <utility>
#include <vector>

class COrdner;
class CReplacementSet;

class CspStageInf : public CspWriteInf
{
public:
    explicit CspStageInf(CReplacementSet& set) : m_Set(set) { m_CollectFailures = true; }

    CReplacementSet& m_Set;
    std::vector<std::pair<COrdner*, CFilename>> m_Staged;
};
