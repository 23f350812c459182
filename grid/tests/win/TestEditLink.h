// TestEditLink.h - an application's edit link for the window tests: its control is an edit made on the first
// use, and the link logs the calls the grid makes.
#pragma once

#include "grid/edit/EditLink.h"
#include "platform/ui/Edit.h"

class TTestLink : public TEditLink {
public:
    explicit TTestLink(TComponent* owner) : TEditLink(owner) {}
    TWinControl* GetEditControl() override { return FEdit; }
    void CreateEditor(TWinControl* parent) override {
        if (!FEdit) {
            FEdit = new TEdit(this);
            FEdit->OnKeyDown = TKeyEvent::Of<&TEditLink::FilterKey>(this);
        }
        FEdit->SetParent(parent);
        Log += "create;";
    }
    void ReleaseEditor() override { Log += "release;"; }
    String GetEditorValue() override { return FEdit->Text(); }
    void SetEditorValue(const String& value) override { FEdit->SetText(value); }
    void ApplyProperties() override { Log += "apply;"; }

    TEdit* FEdit = nullptr;
    String Log;
};
