// FileStringList.cpp - the line reader's class registration.
#include "grid/io/FileStringList.h"

HX_CLASS_IMPL(TFileStringList)
