// The class ids of the messengers that belong with the visit itself.

#include "tree/COSpider.h"
#include "tree/COToTop.h"
#include "tree/CTree_modified.h"
#include "tree/CspCountElements.h"

VELK_IMPLEMENT_MESSAGE_CLASS(COSpider)
VELK_IMPLEMENT_MESSAGE_CLASS(COToTop)
VELK_IMPLEMENT_MESSAGE_CLASS(CspCountElements)
VELK_IMPLEMENT_MESSAGE_CLASS(CTree_modified)
