#pragma once

namespace engine {

// Keys as the engine reports them. Letters, digits and the common control keys carry their
// ASCII values; the rest follow from 256.
enum KeyCode : int {
    eKeyNone = 0,
    eKeyBackspace = 8,
    eKeyTab = 9,
    eKeyEnter = 13,
    eKeyEscape = 27,
    eKeySpace = 32,
    eKey0 = '0', eKey1, eKey2, eKey3, eKey4, eKey5, eKey6, eKey7, eKey8, eKey9,
    eKeyA = 'A', eKeyB, eKeyC, eKeyD, eKeyE, eKeyF, eKeyG, eKeyH, eKeyI, eKeyJ, eKeyK, eKeyL, eKeyM,
    eKeyN, eKeyO, eKeyP, eKeyQ, eKeyR, eKeyS, eKeyT, eKeyU, eKeyV, eKeyW, eKeyX, eKeyY, eKeyZ,
    // The phone's back and menu keys.
    eKeyBack = 256,
    eKeyMenu,
    eKeyUp,
    eKeyDown,
    eKeyLeft,
    eKeyRight,
    eKeyShift,
    eKeyControl,
    eKeyAlt,
    eKeyPause,
    eKeyF1, eKeyF2, eKeyF3, eKeyF4, eKeyF5, eKeyF6, eKeyF7, eKeyF8, eKeyF9, eKeyF10, eKeyF11, eKeyF12,
};

} // namespace engine
