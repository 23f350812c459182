// ScrollSettings.h - TDragScrollOptions: when and how fast a grid scrolls by itself while a drag-and-drop
// operation of the class library hovers near its edges. The scrolling is LxGridScroll.cpp's.
#pragma once

#include "platform/rtl/Classes.h"

class TDragScrollDelays : public TPersistent {
    HX_CLASS(TDragScrollDelays, TPersistent)
public:
    static void Describe(TClassInfoBuilder& b);
    void Assign(TPersistent* source) override;
    Integer InitialDelay = 1000;  // milliseconds
    Integer RepeatDelay = 250;
};

class TDragScrollMargins : public TPersistent {
    HX_CLASS(TDragScrollMargins, TPersistent)
public:
    static void Describe(TClassInfoBuilder& b);
    void Assign(TPersistent* source) override;
    Integer TopMargin = 50;  // pixels
    Integer BottomMargin = 50;
    Integer LeftMargin = 50;
    Integer RightMargin = 50;
};

class TDragScrollOptions : public TPersistent {
    HX_CLASS(TDragScrollOptions, TPersistent)
public:
    TDragScrollOptions();
    ~TDragScrollOptions() override;
    static void Describe(TClassInfoBuilder& b);
    void Assign(TPersistent* source) override;

    bool Active = false;
    TDragScrollDelays* Delays() const { return FDelays; }
    void SetDelays(TDragScrollDelays* value) { FDelays->Assign(value); }
    TDragScrollMargins* Margins() const { return FMargins; }
    void SetMargins(TDragScrollMargins* value) { FMargins->Assign(value); }

private:
    TDragScrollDelays* FDelays;
    TDragScrollMargins* FMargins;
};
