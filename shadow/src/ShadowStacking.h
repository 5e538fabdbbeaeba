// The stacking of shadow edges: right behind their target in the window order, and on
// the screen too, where a system keeps a stacking of its own (Wine on X stacks every
// window that is shown above all others).
#pragma once
#include <windows.h>

// A layout step is about to show the record's edges: those not yet in view ask for the
// restacking pass (kRestackTimer, once the windows have settled); repeated requests
// before it runs give one pass.
void NoteEdgesShowing(int index);
// The record is released: it takes no part in the next pass.
void ForgetEdgesShowing(int index);
// Puts the edges of every record right behind their target again, and brings the
// screen's stacking in line where edges came into view since the last pass.
void RestackShadows();
