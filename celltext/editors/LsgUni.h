// LsgUni.h - the grid library's list of wide (UTF-16) strings, TWideStrings, for the places where the class
// library offers only 8-bit lists (the wide combo box's items); TAnsiStringsForWideStrings shows a wide list as
// an 8-bit one. Also small routines for zero-terminated wide texts and a locale-aware comparison that
// ignores case. The list streams itself as the property "WideStrings". 8-bit text is code page 936.
#pragma once

#include <memory>

#include "platform/rtl/StringList.h"
#include "platform/ui/Win32.h"

class TReader;
class TWideStrings;
class TWriter;

// The 8-bit view of a wide list: reads convert each line, writes go to the wide list converted.
class TAnsiStringsForWideStrings : public TStrings {
    HX_CLASS(TAnsiStringsForWideStrings, TStrings)
public:
    explicit TAnsiStringsForWideStrings(TWideStrings* wide) : FWide(wide) {}
    Integer Count() const override;
    String Get(Integer index) const override;
    void Insert(Integer index, const String& text) override;
    void Delete(Integer index) override;
    void Clear() override;

private:
    TWideStrings* FWide;
};

class TWideStrings : public TPersistent {
    HX_CLASS(TWideStrings, TPersistent)
public:
    TWideStrings();
    ~TWideStrings() override;
    static void Describe(TClassInfoBuilder& builder);

    // Another wide list or an 8-bit list (converted, with the objects); others raise EConvertError.
    void Assign(TPersistent* source) override;
    void DefineProperties(TFiler* filer) override;

    virtual WideString Get(Integer index) const = 0;
    virtual Integer GetCapacity() const { return GetCount(); }
    virtual Integer GetCount() const = 0;
    virtual TObject* GetObject(Integer) const { return nullptr; }
    // Every line followed by CR LF.
    virtual WideString BuildWideText() const;
    // Keeps the line's object.
    virtual void Put(Integer index, const WideString& text);
    virtual void PutObject(Integer, TObject*) {}
    virtual void SetCapacity(Integer) {}
    // Replaces the lines by those of text: lines end at LF, VT, FF, CR, U+2028, U+2029 or the end, CR LF
    // being one break; a break at the very end adds no empty line.
    virtual void AssignWideText(const WideString& text);
    virtual void SetUpdateState(bool) {}
    virtual void SetLanguage(LCID language) { FLanguage = language; }
    virtual Integer Add(const WideString& text);
    virtual Integer AddObject(const WideString& text, TObject* object);
    virtual void AddStrings(TStrings* strings);
    virtual void AddStrings(TWideStrings* strings);
    virtual void Clear() = 0;
    virtual void Delete(Integer index) = 0;
    virtual void Exchange(Integer index1, Integer index2);
    // A copy of BuildWideText made with WideTextCopy; the caller frees it with WideTextFree.
    virtual WideChar* NewWideText() const;
    // The first line equal to text, case ignored in Language; -1 when none.
    virtual Integer IndexOf(const WideString& text) const;
    virtual void Insert(Integer index, const WideString& text) = 0;
    virtual void Move(Integer curIndex, Integer newIndex);
    virtual void AssignWideBuffer(const WideChar* text);

    void BeginUpdate();
    void EndUpdate();
    void InsertObject(Integer index, const WideString& text, TObject* object);
    // Same count and the same lines, character for character.
    bool Equals(const TWideStrings& other) const;

    TAnsiStringsForWideStrings* AnsiStrings() const { return FAnsiStrings.get(); }
    LCID Language() const { return FLanguage; }

protected:
    void AssignTo(TPersistent* dest) const override;

private:
    void ReadData(TReader* reader);
    void WriteData(TWriter* writer) const;

    std::unique_ptr<TAnsiStringsForWideStrings> FAnsiStrings;
    Integer FUpdateCount = 0;
    LCID FLanguage = 0;
};

Integer WideTextLength(const WideChar* text);
// Copies count characters; the ranges may overlap.
WideChar* WideTextMove(WideChar* dest, const WideChar* source, Integer count);
// A zero-filled block for n characters and a terminator, its size kept in front of the text.
WideChar* WideTextAlloc(Integer n);
// Null for null.
WideChar* WideTextCopy(const WideChar* text);
void WideTextFree(WideChar* text);
// -1, 0 or 1 as the locale orders a and b, case ignored.
Integer CompareWideText(const WideString& a, const WideString& b, LCID locale);
