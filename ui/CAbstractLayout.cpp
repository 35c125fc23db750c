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
    if (m_Owner && IsSameSlot(slot, m_Owner->GetSlot()))
        m_Owner->CopyTagFrom(parameter);
}

CAbstractLayout::CAbstractLayout() : m_SignalHandler(this) {}

CAbstractLayout::~CAbstractLayout() = default;

void CAbstractLayout::CopyTagFrom(CSignalParameter* parameter)
{
    if (const auto* tag = dynamic_cast<CLayoutTagParameter*>(parameter))
        m_Tag = tag->m_Tag;
}

CInterface* CAbstractLayout::GetInterface(int id)
{
    if (CInterface* found = m_Interfaces.value(IntToStr(id), nullptr))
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
    auto found = m_Interfaces.find(name);
    if (found == m_Interfaces.end())
        return false;
    CInterface* object = found.value();
    m_Interfaces.erase(found);
    if (deleteIt)
        delete object;
    return true;
}

bool CAbstractLayout::RemoveInterfaceObject(CInterface* object)
{
    if (!object)
        return false;
    for (auto it = m_Interfaces.begin(); it != m_Interfaces.end(); ++it) {
        if (it.value() == object) {
            m_Interfaces.erase(it);
            return true;
        }
    }
    return false;
}

void CAbstractLayout::GetInterfaceNames(CStringArray* names)
{
    if (!names)
        return;
    for (auto it = m_Interfaces.cbegin(); it != m_Interfaces.cend(); ++it)
        names->Add(it.key());
}

void CAbstractLayout::ForEachInterface(std::function<void(const CString&, CInterface*)> function)
{
    if (!function)
        return;
    const QMap<CString, CInterface*> snapshot = m_Interfaces;
    for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it)
        function(it.key(), it.value());
}

void CAbstractLayout::DrawFrame(QPainter* /*painter*/, int /*dx*/, int /*dy*/) {}
