#include "platform/rtl/Streams.h"

#include <gtest/gtest.h>
