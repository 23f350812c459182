// EmfRecords.h - a structural check of enhanced-metafile bytes before the system plays them: the header,
// every record's size, the counts and offsets inside the records that playback follows, and the handle
// slots they name. Portable (it reads bytes only); loading and playing live in Metafile.h.
#pragma once

#include <cstddef>

#include "platform/rtl/System.h"

// True when data is one whole enhanced metafile whose records stay inside themselves.
bool EnhMetafileRecordsHold(const Byte* data, size_t size);
