// PictureContainer.h - the pictures the cell-text engine shows: THTMLPicture keeps a picture's loaded
// bytes and decodes them with the system's OLE picture loader (bitmaps, icons, metafiles, JPEG, GIF with
// frame selection); TPictureContainer holds named pictures; THTMLPictureCache holds pictures loaded from
// "RES://" and "FILE://" locations. Nothing is ever downloaded: TDownLoadThread's body does nothing.
#pragma once

#include <vector>

#include "platform/rtl/Collections.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Threads.h"
#include "platform/ui/Graphic.h"

struct IPicture;

using TDownLoadErrorEvent = TDelegate<void(TObject* Sender, const String& Error)>;
using TDownLoadCancelEvent = TDelegate<void(TObject* Sender, bool& Cancel)>;
using TDownLoadProgressEvent = TDelegate<void(TObject* Sender, Cardinal Size, Cardinal TotalSize)>;

class THTMLPicture : public TGraphic {
    HX_CLASS(THTMLPicture, TGraphic)
public:
    THTMLPicture();
    ~THTMLPicture() override;
    static void Describe(TClassInfoBuilder& b);

    bool Empty() const override { return FIsEmpty; }
    bool IsEmpty() const { return FIsEmpty; }
    // The decoded picture's size in pixels at 96 per inch; 0 without one. Setting them does nothing.
    Integer Width() const override;
    void SetWidth(Integer) override {}
    Integer Height() const override;
    void SetHeight(Integer) override {}

    // Decoding errors propagate, with the loader's messages.
    void LoadFromStream(TStream* stream) override;
    void SaveToStream(TStream* stream) override;
    void ReadData(TStream* stream) override;
    void WriteData(TStream* stream) override { SaveToStream(stream); }
    // Any error leaves the picture empty, unreported.
    void LoadFromFile(const String& fileName);
    // "RES://name" (a raw-data resource of the program) or "FILE://path"; any other location is only
    // remembered.
    void LoadFromLocation(const String& source);
    void Assign(TPersistent* source) override;

    bool Stretch() const { return FStretch; }
    void SetStretch(bool stretch) { FStretch = stretch; }
    Integer Frame() const { return FFrame; }
    void SetFrame(Integer frame);
    // -1 for data that is not GIF.
    Integer FrameCount();
    Integer FrameWidth() const { return FFrameInfo.Width ? FFrameInfo.Width : Width(); }
    Integer FrameHeight() const { return FFrameInfo.Height ? FFrameInfo.Height : Height(); }
    Integer FrameXOffset() const { return FFrameInfo.X; }
    Integer FrameYOffset() const { return FFrameInfo.Y; }
    const String& Source() const { return FSource; }
    const String& PendingLocation() const { return FPendingLocation; }
    bool Asynchronous() const { return FAsynchronous; }
    void SetAsynchronous(bool asynchronous) { FAsynchronous = asynchronous; }
    bool ThreadBusy() const { return FThreadBusy; }

    TNotifyEvent OnFrameChange;
    // Published for form files; nothing in this system fires them.
    TDownLoadErrorEvent OnDownLoadError;
    TNotifyEvent OnDownLoadComplete;
    TDownLoadCancelEvent OnDownLoadCancel;
    TDownLoadProgressEvent OnDownLoadProgress;

protected:
    void Draw(TCanvas* canvas, const TRect& rect) override;

private:
    void Decode();
    void ReleasePicture();
    void SetData(TStream* stream);

    std::vector<Byte> FData;  // the bytes as loaded
    IPicture* FPicture = nullptr;
    bool FIsEmpty = true;
    bool FStretch = false;
    Integer FFrame = 1;
    Integer FFrameCount = -1;
    struct {
        Word X = 0, Y = 0, Width = 0, Height = 0;
    } FFrameInfo;
    String FSource;
    String FPendingLocation;
    bool FAsynchronous = true;
    bool FThreadBusy = false;
};

class TPictureItem : public TCollectionItem {
    HX_CLASS(TPictureItem, TCollectionItem)
public:
    explicit TPictureItem(TCollection* collection);
    ~TPictureItem() override;
    static void Describe(TClassInfoBuilder& b);
    // From another TPictureItem; any other source is the class library's assignment error.
    void Assign(TPersistent* source) override;

    const String& Name() const { return FName; }
    void SetName(const String& name) { FName = name; }
    Integer Tag() const { return FTag; }
    void SetTag(Integer tag) { FTag = tag; }
    THTMLPicture* Picture() const { return FPicture; }
    void SetPicture(THTMLPicture* picture) { FPicture->Assign(picture); }

private:
    String FName;
    Integer FTag = 0;
    THTMLPicture* FPicture;
};

class TPictureCollection : public TOwnedCollection {
    HX_CLASS(TPictureCollection, TOwnedCollection)
public:
    explicit TPictureCollection(TPersistent* owner);
    TPictureItem* Add() { return static_cast<TPictureItem*>(TCollection::Add()); }
    TPictureItem* Items(Integer index) const { return static_cast<TPictureItem*>(TCollection::Items(index)); }
};

class TPictureContainer : public TComponent {
    HX_CLASS(TPictureContainer, TComponent)
public:
    explicit TPictureContainer(TComponent* owner);
    ~TPictureContainer() override;
    static void Describe(TClassInfoBuilder& b);

    TPictureCollection* Items() const { return FItems; }
    void SetItems(TPictureCollection* items) { FItems->Assign(items); }
    String Version() const { return "1.0.0.0"; }
    void SetVersion(const String&) {}
    // The picture of the first item named so, without regard to case; null when none.
    virtual THTMLPicture* FindByName(const String& name);

private:
    TPictureCollection* FItems;
};

// The pictures a grid loaded from locations; it owns them.
class THTMLPictureCache : public TObject {
    HX_CLASS(THTMLPictureCache, TObject)
public:
    THTMLPictureCache() = default;
    ~THTMLPictureCache() override { ClearCache(); }

    THTMLPicture* AddEmpty();
    // Compares the remembered source exactly, case included.
    THTMLPicture* FindBySource(const String& source) const;
    THTMLPicture* PictureAt(Integer index) const { return FPictures.at(size_t(index)); }
    Integer Count() const { return Integer(FPictures.size()); }
    void ClearCache();

private:
    std::vector<THTMLPicture*> FPictures;
};

// The thread an asynchronous load would use. It ends at once and frees itself.
class TDownLoadThread : public TThread {
    HX_CLASS(TDownLoadThread, TThread)
public:
    explicit TDownLoadThread(THTMLPicture* picture);

protected:
    void Execute() override {}
};
