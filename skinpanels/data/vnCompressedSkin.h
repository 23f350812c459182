// vnCompressedSkin.h - packed skins of the skinned-panel library: a skin folder (description ini plus the
// bitmaps it names) packed into one zlib stream and kept in a component (binary property
// "CompressedData"), in an item of a skin list (binary property "Skin", in the framed form), or in a
// compressed skin file (the framed form). The inflated content is vnPackedSkin's; loading it into a
// skin is the skin data component's. Portable.
#pragma once

#include <memory>

#include "platform/rtl/Collections.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Exceptions.h"

class TMemoryStream;
class TStream;

HX_DECLARE_EXCEPTION(EvnCompressionError, Exception)
HX_DECLARE_EXCEPTION(EvnDecompressionError, Exception)

// Deflates the whole of source, from its start, into dest at the best compression level.
void CompressStream(TMemoryStream* source, TStream* dest);
// Inflates source, from its start, onto the end of dest in 4096-byte steps. EvnDecompressionError for
// damaged data or data that ends before the compressed stream does.
void DecompressStream(TStream* dest, TStream* source);

class TvnCompressedStoredSkin : public TComponent {
    HX_CLASS(TvnCompressedStoredSkin, TComponent)
public:
    explicit TvnCompressedStoredSkin(TComponent* owner);
    ~TvnCompressedStoredSkin() override;
    static void Describe(TClassInfoBuilder& builder);
    void DefineProperties(TFiler* filer) override;

    const String& Description() const { return FDescription; }
    void SetDescription(const String& value) { FDescription = value; }
    // At design time (not while loading) naming a skin ini packs its folder and keeps the bare file name;
    // otherwise the text is only kept.
    const String& FileName() const { return FFileName; }
    void SetFileName(const String& value);
    // Likewise with a compressed skin file.
    const String& CompressedFileName() const { return FCompressedFileName; }
    void SetCompressedFileName(const String& value);

    bool IsEmpty() const;
    // The zlib stream, as stored.
    TMemoryStream* CompressedStream() const { return FCompressedStream.get(); }
    // Appends the inflated content to stream.
    void Decompress(TMemoryStream* stream);
    // Packs the folder of a skin ini. An ini that lacks one of "VERSION", "PICTURES", "FORMINFO",
    // "SKINOBJECTS", "SKINCONTROLS" changes nothing; a missing or invalid bitmap raises and changes nothing
    // either.
    void LoadFromIniFile(const String& fileName);
    // The framed form: version (above 3: nothing is read), length, compressed bytes. Loading reads from
    // the source's start; a length beyond the data raises EReadError. A load that reads nothing or raises
    // leaves the skin as it was.
    void LoadFromCompressedFile(const String& fileName);
    void LoadFromSkinStream(TStream* stream);
    void SaveToSkinStream(TStream* stream);
    // "CompressedData": the compressed bytes as they are.
    void ReadData(TStream* stream);
    void WriteData(TStream* stream);

private:
    bool DesignEdit() const { return InState(csDesigning) && !InState(csLoading); }

    std::unique_ptr<TMemoryStream> FCompressedStream;
    String FDescription;
    String FFileName;
    String FCompressedFileName;
};

class TvnSkinListItem : public TCollectionItem {
    HX_CLASS(TvnSkinListItem, TCollectionItem)
public:
    explicit TvnSkinListItem(TCollection* collection);
    ~TvnSkinListItem() override;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;
    void DefineProperties(TFiler* filer) override;

    const String& Description() const { return FDescription; }
    void SetDescription(const String& value) { FDescription = value; }
    // At design time of the owning list (not while it loads) these pack or read the named file.
    const String& FileName() const { return FFileName; }
    void SetFileName(const String& value);
    const String& CompressedFileName() const { return FCompressedFileName; }
    void SetCompressedFileName(const String& value);
    // "vnSkin" and the item's index when it joins its list.
    const String& Name() const { return FName; }
    void SetName(const String& value) { FName = value; }
    // Owned by the item.
    TvnCompressedStoredSkin* Skin() const { return FSkin.get(); }

    // "Skin": the framed form of the item's skin.
    void ReadSkin(TStream* stream);
    void WriteSkin(TStream* stream);

protected:
    String GetDisplayName() const override { return FName; }

private:
    friend class TvnSkinListItems;
    bool DesignEdit() const;

    std::unique_ptr<TvnCompressedStoredSkin> FSkin;
    String FDescription;
    String FFileName;
    String FCompressedFileName;
    String FName;
};

class TvnSkinListItems : public TOwnedCollection {
    HX_CLASS(TvnSkinListItems, TOwnedCollection)
public:
    explicit TvnSkinListItems(TPersistent* owner);
    TvnSkinListItem* Items(Integer index) const { return static_cast<TvnSkinListItem*>(inherited::Items(index)); }

protected:
    void Notify(TCollectionItem* item, TCollectionNotification action) override;
};

class TvnCompressedSkinList : public TComponent {
    HX_CLASS(TvnCompressedSkinList, TComponent)
public:
    explicit TvnCompressedSkinList(TComponent* owner);
    ~TvnCompressedSkinList() override;
    static void Describe(TClassInfoBuilder& builder);

    TvnSkinListItems* Skins() const { return FSkins.get(); }
    // Copies the items.
    void SetSkins(TvnSkinListItems* value);

private:
    std::unique_ptr<TvnSkinListItems> FSkins;
};
