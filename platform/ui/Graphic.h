// Graphic.h - TGraphic, the abstract image a canvas can draw, and TPicture, the holder that owns one
// graphic and picks its class from the file-format registry (extension -> class). The concrete image
// classes live in Bitmap.h, Icon.h, Metafile.h and JpegImage.h.
#pragma once

#include <vector>

#include "platform/rtl/Streams.h"
#include "platform/ui/GraphicsObjects.h"

class TCanvas;
class TIcon;

// Images with more pixels are taken for corrupt headers: a small file must not make a huge allocation.
constexpr Int64 kMaxGraphicPixels = Int64{1} << 26;
class TMetafile;

class TGraphic : public TPersistent {
    HX_CLASS(TGraphic, TPersistent)
public:
    virtual bool Empty() const = 0;
    virtual Integer Width() const = 0;
    virtual void SetWidth(Integer width) = 0;
    virtual Integer Height() const = 0;
    virtual void SetHeight(Integer height) = 0;
    virtual bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool transparent);
    bool Modified() const { return FModified; }
    void SetModified(bool modified);
    virtual HPALETTE Palette() const { return nullptr; }
    virtual void SetPalette(HPALETTE) {}

    virtual void LoadFromStream(TStream* stream) = 0;
    virtual void SaveToStream(TStream* stream) = 0;
    void LoadFromFile(const String& fileName);
    void SaveToFile(const String& fileName);
    // The "Data" of streamed pictures: by default the same bytes as a file.
    virtual void ReadData(TStream* stream) { LoadFromStream(stream); }
    virtual void WriteData(TStream* stream) { SaveToStream(stream); }
    // Streams the image as the binary property "Data" (written unless empty).
    void DefineProperties(TFiler* filer) override;

    TNotifyEvent OnChange;

protected:
    friend class TCanvas;
    virtual void Draw(TCanvas* canvas, const TRect& rect) = 0;
    // Marks the graphic modified and tells the listener.
    virtual void Changed();

private:
    bool FTransparent = false;
    bool FModified = false;
};

// The class record of a concrete graphic: it can be made by name (the owner argument is ignored), so a
// picture can copy any graphic and read one back from its class name.
#define HX_GRAPHIC_IMPL(Self) \
    HX_CLASS_RECORD_(         \
        Self, [](TComponent*) -> TObject* { return new Self; }, nullptr)

// A new graphic of cls (a class declared with HX_GRAPHIC_IMPL).
TGraphic* CreateGraphic(TClass cls);

// The registry starts with bmp, ico, emf, jpeg and jpg. Extensions are given without the dot and
// compared without case; a later registration of an extension replaces the earlier one. Registering
// also enters the class in the class registry, where pictures find it by name.
void RegisterFileFormat(const String& extension, const String& description, TClass graphicClass);
void UnregisterGraphicClass(TClass graphicClass);
// The class for an extension, or null.
TClass FindGraphicClassByExtension(const String& extension);
// A registered class of that name that is a graphic, or null.
TClass FindGraphicClassByName(const String& className);
// "All (*.bmp;...)|*.bmp;...|Bitmaps (*.bmp)|*.bmp|..." for the formats of graphicClass and its descendants.
String GraphicFilter(TClass graphicClass);

class TPicture : public TPersistent {
    HX_CLASS(TPicture, TPersistent)
public:
    TPicture() = default;
    ~TPicture() override;
    void Assign(TPersistent* source) override;

    TGraphic* Graphic() const { return FGraphic; }
    // Stores a copy of graphic (null empties the picture).
    void SetGraphic(TGraphic* graphic);
    // The graphic as that class, replacing a graphic of another class with an empty one.
    TBitmap* Bitmap();
    TIcon* Icon();
    TMetafile* Metafile();
    Integer Width() const;
    Integer Height() const;

    // The class comes from the file's extension; EInvalidGraphic for an unknown extension.
    void LoadFromFile(const String& fileName);
    void SaveToFile(const String& fileName);
    // The "Data" property: the graphic's class name (a length byte and the name) and then its data.
    void ReadData(TStream* stream);
    void WriteData(TStream* stream);
    // Streams "Data" when there is a graphic that differs from the ancestor's.
    void DefineProperties(TFiler* filer) override;

    TNotifyEvent OnChange;

private:
    template <class G>
    G* ForceType();
    void Install(TGraphic* graphic);
    void GraphicChanged(TObject* sender);

    TGraphic* FGraphic = nullptr;
};
