// DisplayDCs.h - the window manager's device contexts for the screen, made before the windows that borrow them.
// Wine keeps up to 64 such contexts for windows to borrow at their paint and makes each one the first time it is
// wanted, asking the display's configuration three times (about 0.4 ms here): a window of some fifty controls,
// shown for the first time, paid that for nearly every control. Made ahead on a thread of their own while the
// main thread starts its units and reads its forms, they wait in the cache when the windows come.
#pragma once

// Borrows the screen's device context as often as the cache keeps them, then gives every one back.
void FillDisplayDCCache();
