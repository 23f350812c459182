#include "platform/rtl/Collections.h"

#include <gtest/gtest.h>
