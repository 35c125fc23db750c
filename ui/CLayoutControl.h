#pragma once
// The items that stand for a control: a window object, a combo box, or a control id looked up in the
// parent window. Their bounds are stored in layout units and scaled by the parent's scale factor.

#include "ui/CLayoutItem.h"

class QComboBox;

class CLayoutControl : public CLayoutItem
{
    DECLARE_DYNAMIC(CLayoutControl)

public:
    // Ratio mode 0 none, 1 the height follows the width, 2 the width follows the height.
    CLayoutControl(int minWidth, int maxWidth, int minHeight, int maxHeight, int ratioMode,
                   double widthFactor, double heightFactor);

    CDistanceDefinition* GetDistanceDefinition() override { return &m_Margins; }
    int GetMaxHeight(QWidget* parent) const override;
    int GetMaxWidth(QWidget* parent) const override;
    int GetMinHeight(QWidget* parent) const override;
    int GetMinWidth(QWidget* parent) const override;

    virtual int GetRatioMode() const { return m_RatioMode; }
    virtual void SetRatioMode(int mode) { m_RatioMode = mode; }
    virtual double GetHeightFactor() const { return m_HeightFactor; }
    virtual void SetHeightFactor(double factor) { m_HeightFactor = factor; }
    virtual double GetWidthFactor() const { return m_WidthFactor; }
    virtual void SetWidthFactor(double factor) { m_WidthFactor = factor; }

protected:
    // The ratio step on the narrowed rectangle; it also sets the assigned size of the driven side.
    void ApplyRatio(RECT& rect);
    // Narrows to the maximum bounds, applies the ratio and moves the window without repainting.
    void PlaceWindow(QWidget* parent, QWidget* window, RECT* rect);

private:
    int m_RatioMode = 0;
    double m_HeightFactor = 1.0;
    double m_WidthFactor = 1.0;
    CDistanceDefinition m_Margins;
    int m_MaxHeight = 0;
    int m_MaxWidth = 0;
    int m_MinHeight = 0;
    int m_MinWidth = 0;
};

class CLayoutWnd : public CLayoutControl
{
    DECLARE_DYNAMIC(CLayoutWnd)

public:
    CLayoutWnd(QWidget* window, int minWidth, int maxWidth, int minHeight, int maxHeight, int ratioMode = 0,
               double widthFactor = 1.0, double heightFactor = 1.0);

    bool ContainsWnd(const QWidget* window) const override { return window == m_Window; }
    bool IsVisible(QWidget* parent) const override;
    void SetRect(QWidget* parent, RECT* rect) override;
    QWidget* GetWindow() const { return m_Window; }

private:
    QWidget* m_Window = nullptr;
};

class CLayoutComboBoxWnd : public CLayoutControl
{
    DECLARE_DYNAMIC(CLayoutComboBoxWnd)

public:
    CLayoutComboBoxWnd(QComboBox* comboBox, int minWidth, int maxWidth, int minHeight, int maxHeight);

    bool IsVisible(QWidget* parent) const override;
    void SetRect(QWidget* parent, RECT* rect) override;

private:
    QComboBox* m_ComboBox = nullptr;
};

class CLayoutDialogId : public CLayoutControl
{
    DECLARE_DYNAMIC(CLayoutDialogId)

public:
    CLayoutDialogId(int controlId, int minWidth, int maxWidth, int minHeight, int maxHeight,
                    int ratioMode = 0, double widthFactor = 1.0, double heightFactor = 1.0);

    bool IsVisible(QWidget* parent) const override;
    void SetRect(QWidget* parent, RECT* rect) override;
    int GetControlId() const { return m_ControlId; }

private:
    int m_ControlId = 0;
};

// Whether a control counts as shown in its parent: not hidden itself nor by a window between the two.
// The parent's own visibility does not count, so that a dialog can be laid out before it shows.
bool IsControlShown(const QWidget* control, const QWidget* parent);
