// MRUListGx.h - TMRUListGx, the most-recently-used texts an editor offers in a drop-down: oldest first,
// at most Limit of them, an entered text moving to the end. Filtering for the drop-down gives up as soon
// as a key press waits, so typing never waits for a long list. Portable: the key-waiting probe is a hook
// the window layer installs.
#pragma once

#include <memory>

#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"

using TMRUListFilterEventGx = TDelegate<void(TObject* Sender, const String& Item, bool& Accept)>;
using TMRUListCloseUpEventGx = TDelegate<void(TObject* Sender, bool Accept)>;

class TMRUListGx : public TPersistent {
    HX_CLASS(TMRUListGx, TPersistent)
public:
    // owner: the editor or grid column the list belongs to (not owned).
    explicit TMRUListGx(TPersistent* owner);
    ~TMRUListGx() override;
    static void Describe(TClassInfoBuilder& builder);
    // Active, items, limit, rows and case sensitivity.
    void Assign(TPersistent* source) override;
    TPersistent* GetOwner() const override { return FOwner; }

    bool Active() const { return FActive; }
    void SetActive(bool value);
    bool AutoAdd() const { return FAutoAdd; }
    void SetAutoAdd(bool value) { FAutoAdd = value; }
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool value) { FCaseSensitive = value; }
    TStrings* Items() const { return FItems.get(); }
    void SetItems(TStrings* value) { FItems->Assign(value); }
    Integer Limit() const { return FLimit; }
    // Drops the oldest texts down to the new limit.
    void SetLimit(Integer value);
    Integer Rows() const { return FRows; }
    void SetRows(Integer value) { FRows = value; }
    // The drop-down's width the user last gave it (0: the editor's).
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value) { FWidth = value; }

    // Nothing for a text that is blank after trimming; an equal text moves to the end, another is
    // appended and the oldest texts go down to Limit.
    void Remember(const String& text);
    // Fills target with the texts that start with text (in list order), after OnFilterItem; answers
    // false when it stopped early because a key press waits.
    bool CopyMatching(TStrings* target, const String& text);
    // Whether item starts with text under the list's case rule.
    bool ItemStartsWith(const String& item, const String& text) const;

    // Requests to the editor: open, or close (accepting or not), the drop-down.
    void DropDown();
    void CloseUp(bool accept);

    TNotifyEvent OnActiveChanged;
    TNotifyEvent OnDropDown;
    TMRUListCloseUpEventGx OnCloseUp;
    TMRUListFilterEventGx OnFilterItem;

private:
    bool SameTexts(const String& a, const String& b) const;

    TPersistent* FOwner;
    bool FActive = false;
    bool FAutoAdd = true;
    bool FCaseSensitive = false;
    std::unique_ptr<TStringList> FItems;
    Integer FLimit = 100;
    Integer FRows = 7;
    Integer FWidth = 0;
    bool FCancelIfKeyWaiting = true;
};

// Whether a key press waits in the thread's queue; null (the default) answers false.
using TKeyWaitingProbeGx = bool (*)();
void SetKeyWaitingProbeGx(TKeyWaitingProbeGx probe);
