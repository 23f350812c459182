#include "platform/rtl/Component.h"

#include <gtest/gtest.h>
