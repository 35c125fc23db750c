// The run-time classes of the tree-change hints.

#include "tree/CTreeAddBehind.h"
#include "tree/CTreeAddChild.h"
#include "tree/CTreeDelete.h"
#include "tree/CTreeMark.h"
#include "tree/CTreeModify.h"

// Each macro defines the run-time class data that IsKindOf reads, so it must stand in exactly one
// source file.
IMPLEMENT_DYNAMIC(CTreeModify, CObject)
IMPLEMENT_DYNAMIC(CTreeAddBehind, CObject)
IMPLEMENT_DYNAMIC(CTreeAddChild, CObject)
IMPLEMENT_DYNAMIC(CTreeDelete, CObject)
IMPLEMENT_DYNAMIC(CTreeMark, CObject)
