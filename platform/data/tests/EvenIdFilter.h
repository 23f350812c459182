// EvenIdFilter.h - an OnFilterRecord handler for the data-set tests that accepts the records of even ID.
#pragma once

#include "platform/data/DataSet.h"

class TEvenIdFilter : public TObject {
public:
    void Filter(TDataSet* dataSet, bool& accept) { accept = dataSet->FieldByName("ID")->AsInteger() % 2 == 0; }
};
