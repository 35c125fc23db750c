/*
 * Supplies the out-of-class part of the drag request's message class.
 */
#include "documents/DocumentRequests.h"

VELK_IMPLEMENT_MESSAGE_CLASS(CttDragDropAllowed)
