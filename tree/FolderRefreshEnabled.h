#pragma once
// The process-wide switch that lets a folder refresh itself from its directory before the project tree
// shows its children. On at start; commands that move the selection through many folders turn it off
// while they do and on again afterwards. User-interface thread only.

bool GetFolderRefreshEnabled();
void SetFolderRefreshEnabled(bool enabled);
