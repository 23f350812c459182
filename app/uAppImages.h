// uAppImages.h - the program's pictures: the 32 x 32 tool-bar images of the main window, the test button's
// images and the query window's 16 x 16 paging arrows, drawn here; the frames of the picture the wait and
// progress windows turn, drawn at build time (resources/program) into the program's resources.
// The image lists that show them belong to the windows.
#pragma once

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ImgList.h"

// Settings, connect, upload, clear instrument, query, delete history, exit: images 0 to 6.
void AddToolBarImages(TCustomImageList* list);
// 17 images: 14 shows a running test (stop), 16 an idle one (start); the others are empty.
void AddTestButtonImages(TCustomImageList* list);
// First, previous, next and last page (images 0 to 3), then the same in grey for disabled buttons (4 to 7).
void AddPagingImages(TCustomImageList* list);
// The four frames of the busy picture, from the program's bitmap resource "BUSYFRAMES" (32 x 32 each).
void AddBusyFrames(TCustomImageList* list);
// Puts frame index of the list into the image's picture, transparent where the frame is, and repaints the
// image.
void ShowBusyFrame(TCustomImageList* list, Integer index, TImage* image);
