#pragma once
// The copy of an object made by writing it through an object reference into a copy archive (file name
// ".") over a memory file and reading it back. The copy must be of the object's own class.

#include "platform/CObject.h"

CObject* CloneThroughArchive(const CObject* object);
