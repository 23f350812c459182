// pgdSearchDialog.h - the find-text window of the preview: the text, from the top or from the current page,
// and case sensitivity. The last accepted text is offered again.
#pragma once

#include "platform/ui/ButtonControls.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Forms.h"

class TpgdSearchDialog : public TForm {
    HX_CLASS(TpgdSearchDialog, TForm)
public:
    explicit TpgdSearchDialog(TComponent* owner);
    TEdit* TextE;
    TCheckBox* TopCB;
    TCheckBox* CaseCB;
    TButton* OkB;
    TButton* CancelB;

protected:
    void DoShow() override;
    void DoHide() override;
    void KeyDown(Word& key, TShiftState shift) override;
};

// The text of the last search confirmed with OK.
String& LastSearchText();
