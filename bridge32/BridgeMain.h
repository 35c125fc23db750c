#pragma once
// The bridge program: select mode lets the user choose a source and writes its name into the result
// file; acquire mode opens the source with its window and writes every transferred image as a page
// file until the source's window, the caller or the caller's end closes it, then writes the page
// count. Exit code 0 success, 1 failure (the text in the result file), 2 selection cancelled.

int BridgeMain(int argc, char** argv);
