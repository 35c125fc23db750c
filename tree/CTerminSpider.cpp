/*
 * Supplies the class id by which entries recognise the calendar's visitor.
 */
#include "tree/CTerminSpider.h"

VELK_IMPLEMENT_MESSAGE_CLASS(CTerminSpider)
