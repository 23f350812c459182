// vnCompressedSkin.cpp - zlib streams, the stored skin and its framed form, the skin packer, the skin list.
#include "skinpanels/data/vnCompressedSkin.h"

#include <zlib.h>

#include <vector>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/ResourceString.h"
#include "platform/rtl/RtlClassesConsts.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "skinpanels/data/vnPackedSkin.h"
#include "skinpanels/data/vnSkinValues.h"

HX_CLASS_IMPL(EvnCompressionError)
HX_CLASS_IMPL(EvnDecompressionError)
HX_COMPONENT_IMPL(TvnCompressedStoredSkin)
HX_CLASS_IMPL_DESCRIBED(TvnSkinListItem)
HX_CLASS_IMPL(TvnSkinListItems)
HX_COMPONENT_IMPL(TvnCompressedSkinList)

namespace {

HX_RESOURCESTRING(SCompressionError, "Compression error (%d)")
HX_RESOURCESTRING(SDecompressionError, "Decompression error (%d)")
HX_RESOURCESTRING(STruncatedSkin, "The compressed skin data ends before its compressed stream")

constexpr Integer kChunkSize = 4096;
constexpr Integer kMaxVersion = 3;

// z_stream's counts are 32-bit: a source is handed over in pieces no larger than this.
constexpr Int64 kMaxPiece = Int64{1} << 30;

}  // namespace

void CompressStream(TMemoryStream* source, TStream* dest) {
    z_stream z{};
    if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK)
        throw EvnCompressionError(LoadResFmt(SCompressionError, {Z_MEM_ERROR}));
    std::vector<Byte> out(kChunkSize);
    const auto* in = static_cast<const Byte*>(source->Memory());
    Int64 left = source->Size();
    int result = Z_OK;
    do {
        const Int64 piece = left < kMaxPiece ? left : kMaxPiece;
        z.next_in = const_cast<Bytef*>(in);
        z.avail_in = static_cast<uInt>(piece);
        in += piece;
        left -= piece;
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = out.data();
            z.avail_out = kChunkSize;
            result = deflate(&z, flush);
            const Integer produced = kChunkSize - static_cast<Integer>(z.avail_out);
            if (produced > 0) dest->WriteBuffer(out.data(), produced);
        } while (z.avail_out == 0);
    } while (left > 0);
    deflateEnd(&z);
    if (result != Z_STREAM_END) throw EvnCompressionError(LoadResFmt(SCompressionError, {result}));
}

void DecompressStream(TStream* dest, TStream* source) {
    source->SetPosition(0);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) throw EvnDecompressionError(LoadResFmt(SDecompressionError, {Z_MEM_ERROR}));
    std::vector<Byte> in(kChunkSize), out(kChunkSize);
    int result = Z_OK;
    TScopeExit end([&] { inflateEnd(&z); });
    while (result != Z_STREAM_END) {
        if (z.avail_in == 0) {
            z.avail_in = static_cast<uInt>(source->Read(in.data(), kChunkSize));
            z.next_in = in.data();
            if (z.avail_in == 0) throw EvnDecompressionError(LoadResString(STruncatedSkin));
        }
        z.next_out = out.data();
        z.avail_out = kChunkSize;
        result = inflate(&z, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END)
            throw EvnDecompressionError(LoadResFmt(SDecompressionError, {result}));
        const Integer produced = kChunkSize - static_cast<Integer>(z.avail_out);
        if (produced > 0) dest->WriteBuffer(out.data(), produced);
    }
}

namespace {

bool HasSkinSections(TCustomIniFile* ini) {
    for (const char* section : {"VERSION", "PICTURES", "FORMINFO", "SKINOBJECTS", "SKINCONTROLS"})
        if (!ini->SectionExists(section)) return false;
    return true;
}

// The BMP a bitmap file holds, cut to the extent its headers give.
TvnBmpBytes LoadBmpFile(const String& fileName) {
    TMemoryStream file;
    file.LoadFromFile(fileName);
    const auto* bytes = static_cast<const Byte*>(file.Memory());
    const size_t size = static_cast<size_t>(file.Size());
    return TvnBmpBytes(bytes, bytes + BmpFileExtent(bytes, size));
}

TvnBmpBytes LoadNamedBmp(const String& folder, const String& name) {
    return name.empty() ? TvnBmpBytes() : LoadBmpFile(folder + name);
}

void WriteInt32(TStream* stream, Integer value) { stream->WriteBuffer(&value, 4); }

Integer ReadInt32(TStream* stream) {
    Integer value = 0;
    stream->ReadBuffer(&value, 4);
    return value;
}

// The file-name properties: while designing, naming a file loads it and keeps the bare name; otherwise the
// text is only kept.
template <class Load>
String TakeFileName(bool designEdit, const String& value, Load load) {
    if (!designEdit) return value;
    load(value);
    return ExtractFileName(value);
}

}  // namespace

// --- TvnCompressedStoredSkin

void TvnCompressedStoredSkin::Describe(TClassInfoBuilder& b) {
    b.Property("Description", &TvnCompressedStoredSkin::Description, &TvnCompressedStoredSkin::SetDescription);
    b.Property("FileName", &TvnCompressedStoredSkin::FileName, &TvnCompressedStoredSkin::SetFileName);
    b.Property("CompressedFileName", &TvnCompressedStoredSkin::CompressedFileName,
               &TvnCompressedStoredSkin::SetCompressedFileName);
}

TvnCompressedStoredSkin::TvnCompressedStoredSkin(TComponent* owner)
    : TComponent(owner), FCompressedStream(std::make_unique<TMemoryStream>()) {}

TvnCompressedStoredSkin::~TvnCompressedStoredSkin() = default;

void TvnCompressedStoredSkin::DefineProperties(TFiler* filer) {
    inherited::DefineProperties(filer);
    filer->DefineBinaryProperty(
        "CompressedData", [this](TStream* stream) { ReadData(stream); }, [this](TStream* stream) { WriteData(stream); },
        true);
}

void TvnCompressedStoredSkin::SetFileName(const String& value) {
    FFileName = TakeFileName(DesignEdit(), value, [this](const String& name) { LoadFromIniFile(name); });
}

void TvnCompressedStoredSkin::SetCompressedFileName(const String& value) {
    FCompressedFileName =
        TakeFileName(DesignEdit(), value, [this](const String& name) { LoadFromCompressedFile(name); });
}

bool TvnCompressedStoredSkin::IsEmpty() const { return FCompressedStream->Size() == 0; }

void TvnCompressedStoredSkin::Decompress(TMemoryStream* stream) { DecompressStream(stream, FCompressedStream.get()); }

void TvnCompressedStoredSkin::LoadFromIniFile(const String& fileName) {
    TStringList lines;
    lines.LoadFromFile(fileName);
    TMemIniFile ini("");
    ini.SetStrings(&lines);
    if (!HasSkinSections(&ini)) return;
    const String folder = ExtractFilePath(fileName);

    TvnPackedSkin skin;
    skin.Picture = LoadNamedBmp(folder, ini.ReadString("PICTURES", "picture", ""));
    skin.InactivePicture = LoadNamedBmp(folder, ini.ReadString("PICTURES", "inactivepicture", ""));
    skin.Mask = LoadNamedBmp(folder, ini.ReadString("PICTURES", "mask", ""));
    TStringList names;
    ReadStrings(&ini, "PICTURES", "activepictures", &names);
    for (Integer i = 0; i < names.Count(); ++i)
        skin.Pictures.push_back(LoadBmpFile(folder + names.Strings(i)));
    for (Integer i = 0; i < lines.Count(); ++i)
        skin.Description += lines.Strings(i) + "\r\n";

    TMemoryStream content;
    WritePackedSkin(skin, &content);
    // Packed aside and taken over whole: a bitmap that fails to load leaves the former skin in place.
    TMemoryStream packed;
    CompressStream(&content, &packed);
    FCompressedStream->LoadFromStream(&packed);
}

void TvnCompressedStoredSkin::LoadFromCompressedFile(const String& fileName) {
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromSkinStream(&file);
}

// A newer version or a cut or forged length leaves the skin as it was; the length is checked before
// anything is copied.
void TvnCompressedStoredSkin::LoadFromSkinStream(TStream* stream) {
    stream->SetPosition(0);
    if (ReadInt32(stream) > kMaxVersion) return;
    const Integer length = ReadInt32(stream);
    if (length < 0 || length > stream->Size() - stream->Position()) throw EReadError(LoadResString(SReadError));
    FCompressedStream->Clear();
    if (length > 0) FCompressedStream->CopyFrom(stream, length);
}

void TvnCompressedStoredSkin::SaveToSkinStream(TStream* stream) {
    WriteInt32(stream, kMaxVersion);
    WriteInt32(stream, static_cast<Integer>(FCompressedStream->Size()));
    FCompressedStream->SaveToStream(stream);
}

void TvnCompressedStoredSkin::ReadData(TStream* stream) { FCompressedStream->LoadFromStream(stream); }

void TvnCompressedStoredSkin::WriteData(TStream* stream) { FCompressedStream->SaveToStream(stream); }

// --- TvnSkinListItem

void TvnSkinListItem::Describe(TClassInfoBuilder& b) {
    b.Property("Description", &TvnSkinListItem::Description, &TvnSkinListItem::SetDescription);
    b.Property("FileName", &TvnSkinListItem::FileName, &TvnSkinListItem::SetFileName);
    b.Property("CompressedFileName", &TvnSkinListItem::CompressedFileName, &TvnSkinListItem::SetCompressedFileName);
    b.Property("Name", &TvnSkinListItem::Name, &TvnSkinListItem::SetName);
}

// The item joins its collection only once it is whole, so the collection may name it.
TvnSkinListItem::TvnSkinListItem(TCollection* collection)
    : TCollectionItem(nullptr), FSkin(std::make_unique<TvnCompressedStoredSkin>(nullptr)) {
    SetCollection(collection);
}

TvnSkinListItem::~TvnSkinListItem() = default;

void TvnSkinListItem::Assign(TPersistent* source) {
    auto* item = dynamic_cast<TvnSkinListItem*>(source);
    if (!item) return inherited::Assign(source);
    if (item == this) return;
    FDescription = item->FDescription;
    FFileName = item->FFileName;
    FCompressedFileName = item->FCompressedFileName;
    FName = item->FName;
    TMemoryStream framed;
    item->WriteSkin(&framed);
    ReadSkin(&framed);
}

void TvnSkinListItem::DefineProperties(TFiler* filer) {
    inherited::DefineProperties(filer);
    filer->DefineBinaryProperty(
        "Skin", [this](TStream* stream) { ReadSkin(stream); }, [this](TStream* stream) { WriteSkin(stream); }, true);
}

bool TvnSkinListItem::DesignEdit() const {
    const TCollection* collection = Collection();
    const auto* list = collection ? dynamic_cast<const TComponent*>(collection->GetOwner()) : nullptr;
    return list && list->InState(csDesigning) && !list->InState(csLoading);
}

void TvnSkinListItem::SetFileName(const String& value) {
    FFileName = TakeFileName(DesignEdit(), value, [this](const String& name) { FSkin->LoadFromIniFile(name); });
}

void TvnSkinListItem::SetCompressedFileName(const String& value) {
    FCompressedFileName =
        TakeFileName(DesignEdit(), value, [this](const String& name) { FSkin->LoadFromCompressedFile(name); });
}

void TvnSkinListItem::ReadSkin(TStream* stream) { FSkin->LoadFromSkinStream(stream); }

void TvnSkinListItem::WriteSkin(TStream* stream) { FSkin->SaveToSkinStream(stream); }

// --- TvnSkinListItems

TvnSkinListItems::TvnSkinListItems(TPersistent* owner)
    : TOwnedCollection(owner, TvnSkinListItem::StaticClass(), &NewCollectionItem<TvnSkinListItem>) {}

void TvnSkinListItems::Notify(TCollectionItem* item, TCollectionNotification action) {
    inherited::Notify(item, action);
    if (action != cnAdded) return;
    auto* skinItem = static_cast<TvnSkinListItem*>(item);
    if (skinItem->FName.empty()) skinItem->FName = "vnSkin" + IntToStr(item->Index());
}

// --- TvnCompressedSkinList

void TvnCompressedSkinList::Describe(TClassInfoBuilder& b) {
    b.Property("Skins", &TvnCompressedSkinList::Skins, &TvnCompressedSkinList::SetSkins);
}

TvnCompressedSkinList::TvnCompressedSkinList(TComponent* owner)
    : TComponent(owner), FSkins(std::make_unique<TvnSkinListItems>(this)) {}

TvnCompressedSkinList::~TvnCompressedSkinList() = default;

void TvnCompressedSkinList::SetSkins(TvnSkinListItems* value) { FSkins->Assign(value); }
