#pragma once

// The lock keys as the status bar shows them. Insert/overwrite is not a
// lock key of the system: the main window keeps that mode itself.

struct KeyboardState {
    bool capsLock = false;
    bool numLock = false;
    bool scrollLock = false;
};

// Reads the lock states from the windowing system where it tells them
// (Windows, X11); elsewhere (offscreen, Wayland) all are reported off.
KeyboardState ReadKeyboardState();
