/*
 * Defines the XML-export visitor's message class and answers its class id.
 */
#include "tree/CXMLExport.h"

VELK_IMPLEMENT_MESSAGE_CLASS(CXMLExport)

int XmlExportVisitorTypeId()
{
    return CXMLExport::StaticClassId();
}
