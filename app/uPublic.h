// uPublic.h - the byte buffer every command written to the instrument and every block of received bytes
// travels in. The shared communication settings and small utilities of this unit are added by their owners.
#pragma once

#include <vector>

#include "platform/rtl/System.h"

// A growable array of bytes; its length is kept by the array itself.
using TBuffer = std::vector<Byte>;
