#include "capture/CScanMainframe.h"

CScanMainframe::CScanMainframe(QWidget* parent) : QMainWindow(parent) {}

CScanMainframe::~CScanMainframe() = default;
