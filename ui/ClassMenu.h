#pragma once
// The context menu of an entry class: one menu object kept for the class, loaded anew from its menu
// resource on each call.

#include "platform/WinTypes.h"

#include <functional>
#include <initializer_list>
#include <utility>

class QMenu;

// The first and the last command id of a range, both included.
using CommandRange = std::pair<UINT, UINT>;

// The menu resource loaded anew into the class's menu object (the previous one is freed): the commands
// 13100 to 13119 and 13200 to 13219 removed, the commands of the ranges enabled, the menu tidied.
QMenu* LoadClassMenu(QMenu*& classMenu, UINT resourceId, std::initializer_list<CommandRange> enabled);
// The menu resource loaded into `menu`: the commands 13100 to 13119 and 13200 to 13219 removed, the
// commands `enabled` answers for enabled, the menu tidied. Gives the menu that holds the commands: the
// resource's only submenu when it has one, else `menu`.
QMenu* FillClassMenu(QMenu* menu, UINT resourceId, const std::function<bool(UINT)>& enabled);
// Whether the id lies in one of the ranges.
bool InCommandRanges(UINT id, std::initializer_list<CommandRange> ranges);
