// uLandingDataFormGrid.cpp - the query window's grid field, described apart: the grid's header and the
// editor controls' (which the rest of the window uses) both name ssNormal at namespace scope.
#include "app/uLandingDataForm.h"

#include "grid/model/LxGrid.h"

void TfrmLandingData::DescribeGrid(TClassInfoBuilder& b) { b.Field("SGData", &TfrmLandingData::SGData); }
