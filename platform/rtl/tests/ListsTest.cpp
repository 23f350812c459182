#include "platform/rtl/Lists.h"

#include <gtest/gtest.h>
