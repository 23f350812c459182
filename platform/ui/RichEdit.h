// RichEdit.h - TRichEdit, a memo on the rich-edit library's window class: its Lines load and save rich
// text (or plain text, with PlainText) through streams, the character formats of the selection and of new
// text (SelAttributes, DefAttributes), and the selection-change and resize-request notifications. The
// text survives a new window with its formatting. Printing and paragraph formats are not offered.
#pragma once

#include <functional>
#include <memory>

#include "platform/rtl/Streams.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Edit.h"

class TRichEdit;

enum TAttributeType { atSelected, atDefaultText };

// A character format of a rich edit, read from and written to its window. Without a window it reads as
// the control's font and ignores writes.
class TTextAttributes : public TPersistent {
    HX_CLASS(TTextAttributes, TPersistent)
public:
    TTextAttributes(TRichEdit* richEdit, TAttributeType type);

    String Name() const;
    void SetName(const String& value);
    // In points.
    Integer Size() const;
    void SetSize(Integer value);
    TFontStyles Style() const;
    void SetStyle(TFontStyles value);
    TColor Color() const;
    void SetColor(TColor value);
    // Takes a font's name, size, style and colour, or another format's.
    void Assign(TPersistent* source) override;

private:
    CHARFORMAT2W Get() const;
    void Set(CHARFORMAT2W format);

    TRichEdit* FRichEdit;  // owns this object
    TAttributeType FType;
};

using TRichEditResizeEvent = TDelegate<void(TObject* Sender, const RECT& Rect)>;

// The deepest the rich-edit library nests groups when it reads rich text: Wine's reader crashes at a 33rd level,
// the outermost group and skipped destinations counted. Deeper text is refused before it reaches the library.
constexpr Integer kRichTextDepthLimit = 32;
// The deepest nesting of groups in rich text, counting every brace no backslash escapes (binary data may hold
// braces too: it counts them, which can only refuse more).
Integer RichTextDepth(const String& rtf);
// Whether the rich-edit library crashes under Wine on a character of the text it reads (some combining marks of
// Hebrew, Arabic and Lao), however it came there.
bool CharacterCrashesLibrary(char16_t c);
// Whether the text the rich-edit library may read from the rich text holds a character `picks` answers true for,
// decoded as the library decodes it (RtfTextMayHold, platform/ui/RtfText.h, in the system's code pages).
bool RichTextMayHold(const String& rtf, const std::function<bool(char16_t)>& picks);
// Whether the rich-edit library crashes under Wine on the rich text: groups nested deeper than kRichTextDepthLimit,
// or a character it crashes on in the text it may read from it, decoded as it decodes it (RtfTextMayHold,
// platform/ui/RtfText.h), however it was written. Such text is refused before it reaches the library.
bool RichTextCrashesLibrary(const String& rtf);

class TRichEdit : public TCustomMemo {
    HX_CLASS(TRichEdit, TCustomMemo)
    HX_MESSAGE_MAP()
public:
    explicit TRichEdit(TComponent* owner);
    ~TRichEdit() override;
    static void Describe(TClassInfoBuilder& builder);

    // The memo's lines whose LoadFromStream and SaveToStream read and write rich text, or plain text in
    // code page 936 when PlainText is set.
    TStrings* Lines() const { return FLines.get(); }
    void SetLines(TStrings* value) { FLines->Assign(value); }
    bool PlainText() const { return FPlainText; }
    void SetPlainText(bool value) { FPlainText = value; }
    TTextAttributes* SelAttributes() const { return FSelAttributes.get(); }
    void SetSelAttributes(TTextAttributes* value) { FSelAttributes->Assign(value); }
    TTextAttributes* DefAttributes() const { return FDefAttributes.get(); }
    void SetDefAttributes(TTextAttributes* value) { FDefAttributes->Assign(value); }

    // The whole text as a stream: rich text unless plainText. EReadError where the library reports an error, or
    // where it would crash on the rich text (RichTextCrashesLibrary; the edit keeps its text then).
    void LoadFromStream(TStream* stream, bool plainText);
    void SaveToStream(TStream* stream, bool plainText);

    TNotifyEvent OnSelectionChange;
    // The size the text needs (EN_REQUESTRESIZE), after each change of the text.
    TRichEditResizeEvent OnResizeRequest;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void CreateHandle() override;
    void DestroyWnd() override;
    // In bytes of Text, as the edit's; the library counts a paragraph break as one position.
    void GetSel(Integer& start, Integer& finish) override;
    void SetSel(Integer start, Integer finish) override;
    virtual void SelectionChange();
    virtual void RequestSize(const RECT& rect);
    void CNNotify(TMessage& message);
    void CMColorChanged(TMessage& message);
    // Text that would crash the library never reaches its window, however it is sent (WM_SETTEXT,
    // EM_SETTEXTEX, EM_REPLACESEL, EM_STREAMIN, a paste, a typed character): the message does nothing.
    void WndProc(TMessage& message) override;

private:
    bool CrashesLibrary(const TMessage& message);
    void StreamInGuarded(TMessage& message);
    void StreamIn(TStream* stream, bool plainText);

    std::unique_ptr<TStrings> FLines;
    std::unique_ptr<TTextAttributes> FSelAttributes;
    std::unique_ptr<TTextAttributes> FDefAttributes;
    bool FPlainText = false;
    String FSavedText;  // the rich text of a window being made again
    bool FHasSavedText = false;
};
