#include "platform/rtl/TypInfo.h"

#include <gtest/gtest.h>
