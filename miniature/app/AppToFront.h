// Brings every window of the foreground window's program to the front, monitor by
// monitor, keeping their relative order; with arrange, the windows of each monitor are
// also laid out side by side inside its work area.
#pragma once

void AppToFront(bool arrange);
