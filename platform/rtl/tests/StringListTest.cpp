#include "platform/rtl/StringList.h"

#include <gtest/gtest.h>
