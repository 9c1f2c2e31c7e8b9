#pragma once

/// Lets the window system deliver its messages (timers, painting) for `milliseconds`.
void PumpMessagesFor(int milliseconds);
