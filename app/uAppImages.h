// uAppImages.h - the program's pictures, drawn here rather than stored: the 32 x 32 tool-bar images of the
// main window, the test button's images, the animation frames of the wait and progress windows and the
// query window's 16 x 16 paging arrows.
// The image lists that show them belong to the windows.
#pragma once

#include "platform/ui/ImgList.h"

// Settings, connect, upload, clear instrument, query, delete history, exit: images 0 to 6.
void AddToolBarImages(TCustomImageList* list);
// 17 images: 14 shows a running test (stop), 16 an idle one (start); the others are empty.
void AddTestButtonImages(TCustomImageList* list);
// First, previous, next and last page (images 0 to 3), then the same in grey for disabled buttons (4 to 7).
void AddPagingImages(TCustomImageList* list);
// Four frames of a turning wheel in the given colour.
void AddAnimationFrames(TCustomImageList* list, TColor colour);
