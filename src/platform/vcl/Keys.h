#pragma once
// Keys as the window messages carry them: virtual key codes, the shift state held with a key, and the
// three key messages a control's window procedure handles.
#include <cstdint>

// Virtual key codes; letters and digits are their upper-case characters ('A', 'C', 'X', '0').
enum TVirtualKey : int {
    VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12,
    VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24,
    VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E,
    VK_F2 = 0x71, VK_F5 = 0x74
};

// The modifier keys held while a key is pressed.
enum TShiftFlag : unsigned { ssShift = 1u, ssAlt = 2u, ssCtrl = 4u };
using TShiftState = unsigned;

enum TKeyMessage : unsigned { WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101, WM_CHAR = 0x0102 };

// One key message: the key code (key down and up) or the character typed (WM_CHAR). A handler that
// consumes the key sets it to 0.
struct TMessage {
    unsigned Msg = WM_KEYDOWN;
    int Key = 0;
    TShiftState Shift = 0;
};

inline TMessage KeyDownMessage(int key, TShiftState shift = 0) { return TMessage{WM_KEYDOWN, key, shift}; }
inline TMessage KeyUpMessage(int key, TShiftState shift = 0) { return TMessage{WM_KEYUP, key, shift}; }
inline TMessage CharMessage(char c) { return TMessage{WM_CHAR, static_cast<unsigned char>(c), 0}; }
