#pragma once
// The application's host of every folder that calls upward: tree, preview, documents, capture,
// folders, panes and form layouts. The start-up installs them once, before anything can call up; a
// test that builds the main frame or the project template without the application does the same.

void InstallApplicationHosts();
