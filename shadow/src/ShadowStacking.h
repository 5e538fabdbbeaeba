// The stacking of shadow edges: right behind their target in the window order, and on
// the screen too, where the screen keeps a stacking of its own (Wine on X shows every
// window that it shows or raises in front of all others, whatever its place in the
// window order).
#pragma once
#include <windows.h>

// A layout step is about to show the record's edges: those not yet in view ask for the
// restacking pass (kRestackTimer, once the windows have settled); repeated requests
// before it runs give one pass.
void NoteEdgesShowing(int index);
// The record's target came to the front (activated) or, with moved set, its place in
// the window order may have changed: when it did, its edges must come along behind it on
// the screen too, so that its shadow falls on the windows below it. Asks for the pass.
void NoteTargetRaised(int index, bool moved);
// The record is released: it takes no part in the next pass.
void ForgetEdgesShowing(int index);
// Puts the edges of every record right behind their target again where they are not,
// and brings the screen's stacking in line where edges came into view or targets came to
// the front since the last pass. Never waits on another program.
void RestackShadows();
// A window of another program that the pass raises did not rise in time (kRaiseStepTimer):
// the pass goes on, and should the window rise later, the windows raised after it rise
// once more, so that the order that the pass made holds whenever programs carry out
// their raises.
void ContinueRaises();
// The shadows went (effects off): a pass under way that asked no window of another program
// to rise yet stops, so that none is asked to rise for edges that are gone; one that did
// goes on without the edges, so that the windows above the raised ones stay above them. A
// pass asked for and not begun yet runs for the records that remain (the sheet's preview).
void StopRestacking();
