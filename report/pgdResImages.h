// pgdResImages.h - the image lists of the report engine's resources: the preview toolbar's 25 buttons
// (RCDATA "PreviewButtons", a gzip member holding a 400 x 16 bitmap) and the designer's object buttons
// (RCDATA "ObjectButtons", which this program does not carry). Each list is filled on first use.
#pragma once

#include "platform/ui/ImgList.h"

// EResNotFound or a stream error when the resource is missing or damaged.
TCustomImageList* GetPreviewButtonImages();
TCustomImageList* GetObjectButtonImages();
// Cut a bitmap into the list (16 x 16 tiles), optionally emptying it first.
void SetPreviewButtons(TBitmap* bitmap, bool clearFirst);
void SetObjectButtons(TBitmap* bitmap, bool clearFirst);
// The unit's finish step: frees the lists.
void FinishResImagesUnit();
