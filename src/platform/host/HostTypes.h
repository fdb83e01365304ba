#pragma once
// Plain values the host and the extension exchange: COM-style status codes and the status bar's slots.
#include <cstdint>

using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);

// What StatusBar_SetState changes: every text at once (reset) or one of the three texts.
enum TStatusBarState { eStatusBar_Reset = 0, eStatusBar_Text1 = 1, eStatusBar_Text2 = 2, eStatusBar_Text3 = 3 };
