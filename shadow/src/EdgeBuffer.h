// The memory DC, DIB and GDI+ graphics behind one edge window.
#pragma once
#include "State.h"

// Frees the buffer of an edge: the graphics first, then the DIB and its memory DC.
void ReleaseEdgeBuffer(ShadowEdge& edge);
