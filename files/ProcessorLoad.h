#pragma once
// The load of the processors.

#include <QByteArray>

// The processor load in percent over a short measuring span (from /proc/stat); 0 when nothing could
// be read.
int GetCPU();
// The load in percent between two readings of the first line of /proc/stat ("cpu  user nice system
// idle iowait irq softirq ..."); 0 when a line cannot be read or no time passed.
int ProcessorLoadBetween(const QByteArray& firstLine, const QByteArray& secondLine);
