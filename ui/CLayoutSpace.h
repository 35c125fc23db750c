#pragma once
// The gaps of a layout: a fixed gap of a size in pixels, and an elastic gap that takes what is left.

#include "ui/CLayoutItem.h"

class CLayoutSpace : public CLayoutItem
{
    DECLARE_DYNAMIC(CLayoutSpace)

public:
    explicit CLayoutSpace(int size) : m_Size(size) {}

    bool IsVisible(QWidget* /*parent*/) const override { return true; }
    bool IsVisibleControl(QWidget* /*parent*/) const override { return false; }
    CDistanceDefinition* GetDistanceDefinition() override { return &m_Margins; }
    int GetMaxHeight(QWidget* /*parent*/) const override { return m_Size; }
    int GetMaxWidth(QWidget* /*parent*/) const override { return m_Size; }
    int GetMinHeight(QWidget* /*parent*/) const override { return m_Size; }
    int GetMinWidth(QWidget* /*parent*/) const override { return m_Size; }
    void SetRect(QWidget* /*parent*/, RECT* /*rect*/) override {}

private:
    CDistanceDefinition m_Margins;
    int m_Size = 0;
};

class CLayoutStretch : public CLayoutItem
{
    DECLARE_DYNAMIC(CLayoutStretch)

public:
    CLayoutStretch() = default;

    // Always fixed, so that a distribution of free length never gives it a share.
    int IsFixed() const override { return 1; }
    bool IsStretch() const override { return true; }
    bool IsVisible(QWidget* /*parent*/) const override { return true; }
    bool IsVisibleControl(QWidget* /*parent*/) const override { return false; }
    CDistanceDefinition* GetDistanceDefinition() override { return &m_Margins; }
    int GetMaxHeight(QWidget* /*parent*/) const override { return 9999; }
    int GetMaxWidth(QWidget* /*parent*/) const override { return 9999; }
    int GetMinHeight(QWidget* /*parent*/) const override { return 0; }
    int GetMinWidth(QWidget* /*parent*/) const override { return 0; }
    void SetRect(QWidget* /*parent*/, RECT* /*rect*/) override {}

private:
    CDistanceDefinition m_Margins;
};
