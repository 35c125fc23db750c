#pragma once
// The date field that last had the focus: the calendar list writes a chosen date into it. Set when a
// date field gets the focus, cleared whenever any change-signalling edit gets it.

class QWidget;

QWidget* GetLastDateField();
void SetLastDateField(QWidget* field);
