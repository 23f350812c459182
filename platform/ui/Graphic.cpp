// Graphic.cpp - TGraphic's common behaviour, the file-format registry and TPicture.
#include "platform/ui/Graphic.h"

#include <memory>
#include <mutex>
#include <utility>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/ResourceString.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Icon.h"
#include "platform/ui/JpegImage.h"
#include "platform/ui/Metafile.h"

HX_CLASS_IMPL(TGraphic)
HX_CLASS_IMPL(TPicture)

namespace {

HX_RESOURCESTRING(SUnknownExtension, "Unknown picture file extension (.%s)")
HX_RESOURCESTRING(SUnknownClass, "Unknown graphic class %s")

struct TFileFormat {
    String Extension;
    String Description;
    TClass GraphicClass;
};

class TFileFormats {
public:
    TFileFormats() {
        Add("bmp", "Bitmaps", TBitmap::StaticClass());
        Add("ico", "Icons", TIcon::StaticClass());
        Add("emf", "Enhanced Metafiles", TMetafile::StaticClass());
        Add("jpeg", "JPEG Image File", TJPEGImage::StaticClass());
        Add("jpg", "JPEG Image File", TJPEGImage::StaticClass());
    }

    void Add(const String& extension, const String& description, TClass graphicClass) {
        RegisterClasses({graphicClass});  // RegisterClass itself is a macro of the Windows headers
        std::lock_guard guard(FLock);
        std::erase_if(FFormats, [&](const TFileFormat& f) { return SameText(f.Extension, extension); });
        FFormats.push_back({LowerCase(extension), description, graphicClass});
    }
    void Remove(TClass graphicClass) {
        std::lock_guard guard(FLock);
        std::erase_if(FFormats, [&](const TFileFormat& f) { return f.GraphicClass == graphicClass; });
    }
    std::vector<TFileFormat> Snapshot() {
        std::lock_guard guard(FLock);
        return FFormats;
    }

private:
    std::mutex FLock;
    std::vector<TFileFormat> FFormats;
};

TFileFormats& FileFormats() {
    static TFileFormats formats;
    return formats;
}

}  // namespace

// --- TGraphic ---

void TGraphic::SetTransparent(bool transparent) {
    if (transparent == FTransparent) return;
    FTransparent = transparent;
    Changed();
}

void TGraphic::SetModified(bool modified) {
    if (modified)
        Changed();
    else
        FModified = false;
}

void TGraphic::Changed() {
    FModified = true;
    if (OnChange) OnChange(this);
}

void TGraphic::DefineProperties(TFiler* filer) {
    filer->DefineBinaryProperty(
        "Data", [this](TStream* stream) { ReadData(stream); }, [this](TStream* stream) { WriteData(stream); },
        !Empty());
}

void TGraphic::LoadFromFile(const String& fileName) {
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&stream);
}

void TGraphic::SaveToFile(const String& fileName) {
    TFileStream stream(fileName, fmCreate);
    SaveToStream(&stream);
}

// --- the registry ---

TGraphic* CreateGraphic(TClass cls) { return static_cast<TGraphic*>(CreateInstance(cls, nullptr)); }

void RegisterFileFormat(const String& extension, const String& description, TClass graphicClass) {
    FileFormats().Add(extension, description, graphicClass);
}

void UnregisterGraphicClass(TClass graphicClass) { FileFormats().Remove(graphicClass); }

TClass FindGraphicClassByExtension(const String& extension) {
    for (const TFileFormat& format : FileFormats().Snapshot())
        if (SameText(format.Extension, extension)) return format.GraphicClass;
    return nullptr;
}

TClass FindGraphicClassByName(const String& className) {
    FileFormats();  // the built-in classes register with the first use
    TClass cls = GetClass(className);
    return cls && cls->InheritsFrom(TGraphic::StaticClass()) ? cls : nullptr;
}

String GraphicFilter(TClass graphicClass) {
    String all, each;
    for (const TFileFormat& format : FileFormats().Snapshot()) {
        if (!format.GraphicClass->InheritsFrom(graphicClass)) continue;
        const String mask = "*." + format.Extension;
        all += (all.empty() ? "" : ";") + mask;
        each += "|" + format.Description + " (" + mask + ")|" + mask;
    }
    return "All (" + all + ")|" + all + each;
}

// --- TPicture ---

TPicture::~TPicture() { delete FGraphic; }

void TPicture::Install(TGraphic* graphic) {
    delete std::exchange(FGraphic, graphic);
    if (FGraphic) FGraphic->OnChange = TNotifyEvent::Of<&TPicture::GraphicChanged>(this);
    GraphicChanged(this);
}

void TPicture::GraphicChanged(TObject*) {
    if (OnChange) OnChange(this);
}

void TPicture::SetGraphic(TGraphic* graphic) {
    if (!graphic) {
        Install(nullptr);
        return;
    }
    std::unique_ptr<TGraphic> copy(CreateGraphic(graphic->ClassType()));
    copy->Assign(graphic);
    Install(copy.release());
}

template <class G>
G* TPicture::ForceType() {
    if (auto* graphic = dynamic_cast<G*>(FGraphic)) return graphic;
    Install(new G);
    return static_cast<G*>(FGraphic);
}

TBitmap* TPicture::Bitmap() { return ForceType<TBitmap>(); }
TIcon* TPicture::Icon() { return ForceType<TIcon>(); }
TMetafile* TPicture::Metafile() { return ForceType<TMetafile>(); }

Integer TPicture::Width() const { return FGraphic ? FGraphic->Width() : 0; }
Integer TPicture::Height() const { return FGraphic ? FGraphic->Height() : 0; }

void TPicture::Assign(TPersistent* source) {
    if (!source)
        SetGraphic(nullptr);
    else if (auto* picture = dynamic_cast<TPicture*>(source))
        SetGraphic(picture->FGraphic);
    else if (auto* graphic = dynamic_cast<TGraphic*>(source))
        SetGraphic(graphic);
    else
        inherited::Assign(source);
}

void TPicture::LoadFromFile(const String& fileName) {
    String extension = ExtractFileExt(fileName);
    if (!extension.empty()) extension.erase(0, 1);
    const TClass graphicClass = FindGraphicClassByExtension(extension);
    if (!graphicClass) throw EInvalidGraphic(Format(LoadResString(SUnknownExtension), {extension}));
    std::unique_ptr<TGraphic> graphic(CreateGraphic(graphicClass));
    graphic->LoadFromFile(fileName);
    Install(graphic.release());
}

void TPicture::SaveToFile(const String& fileName) {
    if (FGraphic) FGraphic->SaveToFile(fileName);
}

namespace {

String DataOf(TPicture* picture) {
    TStringStream data;
    picture->WriteData(&data);
    return data.DataString();
}

}  // namespace

void TPicture::DefineProperties(TFiler* filer) {
    auto* ancestor = dynamic_cast<TPicture*>(filer->Ancestor());
    const bool hasData = ancestor ? DataOf(this) != DataOf(ancestor) : FGraphic != nullptr;
    filer->DefineBinaryProperty(
        "Data", [this](TStream* stream) { ReadData(stream); }, [this](TStream* stream) { WriteData(stream); }, hasData);
}

void TPicture::ReadData(TStream* stream) {
    Byte length = 0;
    stream->ReadBuffer(&length, 1);
    String className(length, '\0');
    stream->ReadBuffer(className.data(), length);
    if (className.empty()) {
        Install(nullptr);
        return;
    }
    const TClass graphicClass = FindGraphicClassByName(className);
    if (!graphicClass) throw EInvalidGraphic(Format(LoadResString(SUnknownClass), {className}));
    std::unique_ptr<TGraphic> graphic(CreateGraphic(graphicClass));
    graphic->ReadData(stream);
    Install(graphic.release());
}

void TPicture::WriteData(TStream* stream) {
    const String className = FGraphic ? FGraphic->ClassName() : String();
    const Byte length = static_cast<Byte>(className.size());
    stream->WriteBuffer(&length, 1);
    stream->WriteBuffer(className.data(), length);
    if (FGraphic) FGraphic->WriteData(stream);
}
