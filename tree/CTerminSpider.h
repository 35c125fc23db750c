#pragma once
// Sent over a subtree by the calendar when it fills its days: every document file reached adds its
// dates to the calendar.

#include "tree/CSpider.h"

class CTerminSpider : public CSpider
{
    VELK_MESSAGE_CLASS(CTerminSpider)
public:
};
