#include "widgets/keyboardstate.h"

#include <QGuiApplication>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#if defined(DISHPOINT_HAVE_X11) && QT_CONFIG(xcb)
#define DISHPOINT_READ_X11_LEDS
// Last: Xlib's macros (None, Bool, Status...) clash with Qt's headers.
#include <X11/XKBlib.h>
#endif

namespace {

#ifdef DISHPOINT_READ_X11_LEDS
// The display Qt's xcb platform opened; none on any other platform.
Display* qtDisplay() {
    if (!qGuiApp)
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// The keyboard's indicators are named, so ask by name rather than rely on
// the usual bit order of the LED mask.
bool indicatorOn(Display* display, const char* name) {
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None)
        return false;
    int index = 0;
    Bool on = False;
    Bool real = False;
    XkbIndicatorMapRec map{};
    if (!XkbGetNamedIndicator(display, atom, &index, &on, &map, &real))
        return false;
    return on;
}
#endif

} // namespace

KeyboardState ReadKeyboardState() {
    KeyboardState state;
#if defined(Q_OS_WIN)
    // The low bit of GetKeyState is the key's toggle state.
    state.capsLock = GetKeyState(VK_CAPITAL) & 1;
    state.numLock = GetKeyState(VK_NUMLOCK) & 1;
    state.scrollLock = GetKeyState(VK_SCROLL) & 1;
#elif defined(DISHPOINT_READ_X11_LEDS)
    if (Display* display = qtDisplay()) {
        state.capsLock = indicatorOn(display, "Caps Lock");
        state.numLock = indicatorOn(display, "Num Lock");
        state.scrollLock = indicatorOn(display, "Scroll Lock");
    }
#endif
    return state;
}
