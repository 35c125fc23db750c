#pragma once
// The base of the main window: an MDI main window that is also the in-process scanner client.

#include "capture/CTwain.h"

#include <QMainWindow>

class CScanMainframe : public QMainWindow, public CTwain
{
public:
    explicit CScanMainframe(QWidget* parent = nullptr);
    ~CScanMainframe() override;
};
