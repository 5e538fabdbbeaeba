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
// Moves an edge that keeps its size: the picture it shows stays as it is and only its
// place changes (no source DC), which spares giving the whole picture again on every
// step of a drag. FALSE when the edge has no window.
BOOL MoveEdge(int edge, int index, POINT position);
// Whether a layout step may move the edge without giving its picture again: it has been
// given a picture and already shows it at this size.
bool EdgeKeepsItsPicture(int edge, int index, SIZE size);
void LayoutShadow(int index, int show, int hide, int move, int repaint);
void ReleaseShadowEdges(int index);
void ClearShadow(int index);

// Registers "SorvelEdgeClass"; an existing registration counts as success.
bool RegisterEdgeWindowClass(HINSTANCE instance);
