// The shadow records: allocation in the table of 512, the edge windows, their buffers,
// painting and the layout step that moves, shows, hides and repaints them. Every
// function ignores an index outside the table.
#pragma once
#include <windows.h>

#include "State.h"

inline bool IsShadowIndex(int index) { return index >= 0 && index < kShadowCapacity; }

int FindShadow(HWND target);
int AllocateShadow(HWND target, int active, int kind, int fixedInner);
void ConfigureShadow(int index, int active, HWND owner, int fixedInner);
HWND CreateEdgeWindow(HWND owner, int kind);
void PrepareEdgeBuffer(int edge, int index, int width, int height);
void PaintLeftEdge(int index, int width, int height);
void PaintRightEdge(int index, int width, int height);
void PaintBottomEdge(int index, int width, int height);
void PaintTopEdge(int index, int width, int height, bool clip);
// UpdateLayeredWindow for one edge. Without position and size the constant alpha
// changes: the edge's buffer is given again at the edge's current place and size.
BOOL PushEdge(int edge, int index, const POINT* position, const SIZE* size);
void LayoutShadow(int index, int show, int hide, int move, int repaint);
void ReleaseShadowEdges(int index);
void ClearShadow(int index);

// Registers "SorvelEdgeClass"; an existing registration counts as success.
bool RegisterEdgeWindowClass(HINSTANCE instance);
