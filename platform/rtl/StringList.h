// StringList.h - TStrings, the abstract list of strings with objects (text and comma-text forms,
// name=value lines, updates, file and stream I/O), and TStringList, its stored implementation with
// sorting, duplicate rules and change events.
#pragma once

#include <vector>

#include "platform/rtl/Classes.h"
#include "platform/rtl/Delegate.h"

class TStream;

class TStrings : public TPersistent {
    HX_CLASS(TStrings, TPersistent)
public:
    virtual Integer Count() const = 0;
    virtual String Get(Integer index) const = 0;
    virtual void Put(Integer index, const String& text);
    virtual TObject* GetObject(Integer index) const { return nullptr; }
    virtual void PutObject(Integer index, TObject* object) {}
    String Strings(Integer index) const { return Get(index); }
    void SetStrings(Integer index, const String& text) { Put(index, text); }
    TObject* Objects(Integer index) const { return GetObject(index); }
    void SetObjects(Integer index, TObject* object) { PutObject(index, object); }
    virtual Integer Capacity() const { return Count(); }
    virtual void SetCapacity(Integer capacity) {}

    virtual Integer Add(const String& text);
    virtual Integer AddObject(const String& text, TObject* object);
    void Append(const String& text) { Add(text); }
    virtual void AddStrings(TStrings* strings);
    virtual void Insert(Integer index, const String& text) = 0;
    virtual void InsertObject(Integer index, const String& text, TObject* object);
    virtual void Delete(Integer index) = 0;
    virtual void Clear() = 0;
    virtual void Exchange(Integer index1, Integer index2);
    virtual void Move(Integer curIndex, Integer newIndex);

    virtual Integer IndexOf(const String& text) const;
    Integer IndexOfName(const String& name) const;
    Integer IndexOfObject(const TObject* object) const;
    // The part before the first '=' of a line ("" when it has none); the part after it for a name.
    String Names(Integer index) const;
    String Values(const String& name) const;
    // Replaces the line of that name, or adds one; an empty value deletes the line.
    void SetValues(const String& name, const String& value);

    // Every line followed by CR LF. Setting splits at CR, LF or CR LF; a final break adds no line.
    virtual String Text() const;
    virtual void SetText(const String& text);
    // Items joined by commas, quoted when they hold blanks, control characters, commas or quotes.
    // Setting splits at commas and at blanks outside quotes and trims the items.
    String CommaText() const;
    void SetCommaText(const String& text);

    void BeginUpdate();
    void EndUpdate();
    Integer UpdateCount() const { return FUpdateCount; }
    // Lines and objects of source, inside one update.
    void Assign(TPersistent* source) override;
    // Same lines in the same order, compared with case.
    bool Equals(const TStrings* strings) const;
    // Streams the lines as "Strings", a list of strings (written when they differ from the ancestor's).
    void DefineProperties(TFiler* filer) override;

    // Reads from the stream's position to its end; the file is opened deny-write.
    virtual void LoadFromStream(TStream* stream);
    void LoadFromFile(const String& fileName);
    virtual void SaveToStream(TStream* stream) const;
    void SaveToFile(const String& fileName) const;

protected:
    // Negative, zero or positive; the default ignores case.
    virtual Integer CompareStrings(const String& a, const String& b) const;
    // Called when the update count leaves or returns to 0.
    virtual void SetUpdateState(bool updating) {}
    void CheckIndex(Integer index, Integer limit) const;

private:
    Integer FUpdateCount = 0;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList;
// Negative, zero or positive for the lines at index1 and index2.
using TStringListSortCompare = Integer (*)(TStringList* list, Integer index1, Integer index2);

class TStringList : public TStrings {
    HX_CLASS(TStringList, TStrings)
public:
    TStringList() = default;
    ~TStringList() override;

    Integer Count() const override { return static_cast<Integer>(FItems.size()); }
    String Get(Integer index) const override;
    void Put(Integer index, const String& text) override;
    TObject* GetObject(Integer index) const override;
    void PutObject(Integer index, TObject* object) override;
    Integer Capacity() const override { return static_cast<Integer>(FItems.capacity()); }
    void SetCapacity(Integer capacity) override;

    // A sorted list finds the place; duplicates follow Duplicates (dupError raises EStringListError).
    Integer Add(const String& text) override;
    Integer AddObject(const String& text, TObject* object) override;
    void Insert(Integer index, const String& text) override;
    void InsertObject(Integer index, const String& text, TObject* object) override;
    void Delete(Integer index) override;
    void Clear() override;
    void Exchange(Integer index1, Integer index2) override;
    Integer IndexOf(const String& text) const override;

    // Binary search of a sorted list: true when found; index is the match or the insertion point.
    virtual bool Find(const String& text, Integer& index) const;
    virtual void Sort();
    virtual void CustomSort(TStringListSortCompare compare);

    bool Sorted() const { return FSorted; }
    void SetSorted(bool sorted);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates duplicates) { FDuplicates = duplicates; }

    // Around every change while no update is open; OnChange again when the last update ends.
    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    virtual void Changed();
    virtual void Changing();
    void SetUpdateState(bool updating) override;
    void InsertItem(Integer index, const String& text, TObject* object);

private:
    struct TItem {
        String Text;
        TObject* Object;
    };
    std::vector<TItem> FItems;
    bool FSorted = false;
    TDuplicates FDuplicates = dupIgnore;
};
