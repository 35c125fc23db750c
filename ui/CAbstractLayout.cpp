/*
 * Gives layouts their shared interface lookup and lets a signal change their tag. A signal reaches
 * the nested handler, which checks the slot and passes the parameter to the owning layout.
 */
#include "ui/CAbstractLayout.h"

#include "text/NumberText.h"
#include "ui/CInterface.h"

namespace {
int g_signalHandlerStatic = 0;
}

int CAbstractLayout::SignalHandlerInterfaceId()
{
    static const int id = NextInterfaceId(&g_signalHandlerStatic);
    return id;
}

void CAbstractLayout::I_SignalHandler::OnSignal(CSlot* slot, CSignalParameter* parameter)
{
    // Signals from other slots are ignored.
    if (m_Owner && IsSameSlot(slot, m_Owner->GetSlot()))
        m_Owner->CopyTagFrom(parameter);
}

// The handler may only store the pointer here, since the slot and the interface map are
// constructed after it.
CAbstractLayout::CAbstractLayout() : m_SignalHandler(this) {}

CAbstractLayout::~CAbstractLayout() = default;

void CAbstractLayout::CopyTagFrom(CSignalParameter* parameter)
{
    // Null or another parameter type leaves the tag alone; CLayoutTagParameter(3) turns the
    // initial 1 into 3.
    if (const auto* tag = dynamic_cast<CLayoutTagParameter*>(parameter))
        m_Tag = tag->m_Tag;
}

CInterface* CAbstractLayout::GetInterface(int id)
{
    // A registered interface takes precedence over the built-in handler, which is a member and
    // must not be deleted.
    if (CInterface* found = m_Interfaces.Get(id))
        return found;
    if (id == SignalHandlerInterfaceId()) {
        m_SignalHandler.SetOwner(this);
        return &m_SignalHandler;
    }
    return nullptr;
}

CInterface* CAbstractLayout::CreateInterface(int id)
{
    if (id == SignalHandlerInterfaceId())
        return new I_SignalHandler(this);
    return nullptr;
}

bool CAbstractLayout::RemoveInterface(const CString& name, int deleteIt)
{
    return m_Interfaces.Remove(name, deleteIt) != 0;
}

bool CAbstractLayout::RemoveInterfaceObject(CInterface* object)
{
    return m_Interfaces.RemoveObject(object) != 0;
}

void CAbstractLayout::GetInterfaceNames(CStringArray* names)
{
    if (names)
        m_Interfaces.AddNames(*names);
}

void CAbstractLayout::ForEachInterface(std::function<void(const CString&, CInterface*)> function)
{
    m_Interfaces.ForEach(function);
}

void CAbstractLayout::DrawFrame(QPainter* /*painter*/, int /*dx*/, int /*dy*/) {}
