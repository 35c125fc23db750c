/*
 * Creates the caches for form layouts (kind 0) and web users (kind 1) and frees them with the
 * visitor.
 */
#include "tree/CspInitReferences.h"

VELK_IMPLEMENT_MESSAGE_CLASS(CspInitReferences)

CspInitReferences::CspInitReferences()
    : m_FormLayouts(new CReferenceCache<CFormularlayout>(this, 0)),
      m_WebUsers(new CReferenceCache<CWebUser>(this, 1))
{
}

CspInitReferences::~CspInitReferences()
{
    delete m_FormLayouts;
    delete m_WebUsers;
}
