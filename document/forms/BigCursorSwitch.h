// The program-wide switch of the big cursor: while it is on, each document
// window draws two thin lines through the pointer across its whole visible
// area. On at start; the drawing settings form turns it on and off.
#pragma once

extern bool ShowBigCursor;
