#pragma once
// The base of the layout managers: they arrange layout items inside a rectangle of a dialog or form
// view. Every query and placement takes the parent window, through which the items find their
// controls, test visibility and measure the scale factor.

#include "platform/CString.h"
#include "ui/CDistanceDefinition.h"
#include "ui/CInterfaceMap.h"
#include "ui/CSignalParameter.h"
#include "ui/CSlot.h"
#include "ui/ISignalHandler.h"
#include "ui/LayoutGeometry.h"

#include <QMap>

#include <functional>

class CInterface;
class QPainter;
class QWidget;

// The parameter of a signal that sets a layout's tag.
class CLayoutTagParameter : public CSignalParameter
{
public:
    explicit CLayoutTagParameter(int tag) : m_Tag(tag) {}
    int m_Tag = 0;
};

class CAbstractLayout
{
public:
    class I_SignalHandler : public ISignalHandler
    {
    public:
        explicit I_SignalHandler(CAbstractLayout* owner) : m_Owner(owner) {}
        int AddRef() override
        {
            ++m_RefCount;
            return 1;
        }
        int Release() override
        {
            --m_RefCount;
            return 1;
        }
        void OnSignal(CSlot* slot, CSignalParameter* parameter) override;
        void SetOwner(CAbstractLayout* owner) { m_Owner = owner; }
        CAbstractLayout* GetOwner() const { return m_Owner; }

    private:
        int m_RefCount = 0;
        CAbstractLayout* m_Owner = nullptr;
    };

    CAbstractLayout();
    virtual ~CAbstractLayout();
    CAbstractLayout(const CAbstractLayout&) = delete;
    CAbstractLayout& operator=(const CAbstractLayout&) = delete;

    // The tag becomes the parameter's tag when one is given.
    virtual void CopyTagFrom(CSignalParameter* parameter);

    virtual CInterface* GetInterface(int id);
    virtual CInterface* CreateInterface(int id);
    virtual bool RemoveInterface(const CString& name, int deleteIt);
    virtual bool RemoveInterfaceObject(CInterface* object);
    virtual void GetInterfaceNames(CStringArray* names);
    virtual void ForEachInterface(std::function<void(const CString&, CInterface*)> function);

    virtual bool HasVisibleItem(QWidget* parent) const = 0;
    virtual int GetMaxHeight(QWidget* parent) const = 0;
    virtual int GetMaxWidth(QWidget* parent) const = 0;
    virtual int GetMinHeight(QWidget* parent) const = 0;
    virtual int GetMinWidth(QWidget* parent) const = 0;
    // Arranges the items; the rectangle is narrowed in place by the margins.
    virtual void SetRect(QWidget* parent, RECT* rect) = 0;
    virtual int GetTag() const { return m_Tag; }
    virtual void SetTag(int tag) { m_Tag = tag; }
    virtual void SetMargins(int left, int top, int right, int bottom)
    {
        m_Margins.Set(left, top, right, bottom);
    }
    virtual void DrawFrame(QPainter* painter, int dx, int dy);

    CDistanceDefinition* GetMargins() { return &m_Margins; }
    const CDistanceDefinition* GetMargins() const { return &m_Margins; }
    // The slot through which a signal sets the tag.
    CSlot* GetSlot() { return &m_Slot; }
    QMap<CString, CInterface*>& GetInterfaceMap() { return m_Interfaces.Map(); }

    // The interface id of ISignalHandler in this run.
    static int SignalHandlerInterfaceId();

protected:
    I_SignalHandler m_SignalHandler;

private:
    int m_Tag = 1;
    CSlot m_Slot;
    CInterfaceMap m_Interfaces;
    CDistanceDefinition m_Margins;
};
