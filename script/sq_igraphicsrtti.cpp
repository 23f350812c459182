// sq_igraphicsrtti.cpp - the drawing objects' declarations and their member callbacks. Objects given as
// arguments are checked like the instance, so a stale or made-up value is a script error.
#include "script/sq_igraphicsrtti.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/LiveObjects.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicsObjects.h"
#include "platform/ui/Metafile.h"
#include "script/sq_imodule.h"

namespace sq_igraphicsrtti {

HX_CLASS_IMPL(TFunctions)

namespace {

using namespace sq_imodule;

TCanvas* Canvas(TObject* instance) { return Self<TCanvas>(instance); }

const TMembers kCanvas{
    {"DRAW",
     [](TObject* i, TsqMethodHelper* c) {
         return Canvas(i)->Draw(IntArg(c, 0), IntArg(c, 1), CheckedObject<TGraphic>(c->GetParamValue(2))), Done();
     }},
    {"ELLIPSE",
     [](TObject* i, TsqMethodHelper* c) {
         return Canvas(i)->Ellipse(IntArg(c, 0), IntArg(c, 1), IntArg(c, 2), IntArg(c, 3)), Done();
     }},
    {"LINETO", [](TObject* i, TsqMethodHelper* c) { return Canvas(i)->LineTo(IntArg(c, 0), IntArg(c, 1)), Done(); }},
    {"MOVETO", [](TObject* i, TsqMethodHelper* c) { return Canvas(i)->MoveTo(IntArg(c, 0), IntArg(c, 1)), Done(); }},
    {"RECTANGLE",
     [](TObject* i, TsqMethodHelper* c) {
         return Canvas(i)->Rectangle(IntArg(c, 0), IntArg(c, 1), IntArg(c, 2), IntArg(c, 3)), Done();
     }},
    {"ROUNDRECT",
     [](TObject* i, TsqMethodHelper* c) {
         return Canvas(i)->RoundRect(IntArg(c, 0), IntArg(c, 1), IntArg(c, 2), IntArg(c, 3), IntArg(c, 4),
                                     IntArg(c, 5)),
                Done();
     }},
    {"STRETCHDRAW",
     [](TObject* i, TsqMethodHelper* c) {
         TRect rect{IntArg(c, 0), IntArg(c, 1), IntArg(c, 2), IntArg(c, 3)};
         return Canvas(i)->StretchDraw(rect, CheckedObject<TGraphic>(c->GetParamValue(4))), Done();
     }},
    {"TEXTHEIGHT", [](TObject* i, TsqMethodHelper* c) -> Variant { return Canvas(i)->TextHeight(TextArg(c, 0)); }},
    {"TEXTOUT",
     [](TObject* i, TsqMethodHelper* c) {
         return Canvas(i)->TextOut(IntArg(c, 0), IntArg(c, 1), TextArg(c, 2)), Done();
     }},
    {"TEXTWIDTH", [](TObject* i, TsqMethodHelper* c) -> Variant { return Canvas(i)->TextWidth(TextArg(c, 0)); }},
    {"PIXELS.GET",
     [](TObject* i, TsqMethodHelper* c) -> Variant { return Canvas(i)->Pixels(IntArg(c, 0), IntArg(c, 1)); }},
    {"PIXELS.SET",
     [](TObject* i, TsqMethodHelper* c) {
         return Canvas(i)->SetPixel(IntArg(c, 0), IntArg(c, 1), TColor(IntArg(c, 2))), Done();
     }},
};

const TMembers kGraphic{
    {"LOADFROMFILE",
     [](TObject* i, TsqMethodHelper* c) { return Self<TGraphic>(i)->LoadFromFile(TextArg(c, 0)), Done(); }},
    {"SAVETOFILE", [](TObject* i, TsqMethodHelper* c) { return Self<TGraphic>(i)->SaveToFile(TextArg(c, 0)), Done(); }},
};

const TMembers kPicture{
    {"LOADFROMFILE",
     [](TObject* i, TsqMethodHelper* c) { return Self<TPicture>(i)->LoadFromFile(TextArg(c, 0)), Done(); }},
    {"SAVETOFILE", [](TObject* i, TsqMethodHelper* c) { return Self<TPicture>(i)->SaveToFile(TextArg(c, 0)), Done(); }},
};

// The plain constructor of a drawing object the script owns afterwards.
template <class T>
void RegisterPlainConstructor(TsqClassVariable* cls) {
    cls->RegisterConstructor("constructor Create", [](TObject*, TClass, const String&, TsqMethodHelper*) {
        return CreatedObjectToVariant(new T);
    });
}

void DeclareTools(TsqScript* script) {
    RegisterPlainConstructor<TFont>(script->DeclareClass(TFont::StaticClass(), "TPersistent"));
    RegisterPlainConstructor<TPen>(script->DeclareClass(TPen::StaticClass(), "TPersistent"));
    RegisterPlainConstructor<TBrush>(script->DeclareClass(TBrush::StaticClass(), "TPersistent"));
}

void DeclareCanvas(TsqScript* script) {
    TsqClassVariable* canvas = script->DeclareClass(TCanvas::StaticClass(), "TPersistent");
    RegisterPlainConstructor<TCanvas>(canvas);
    static const char* const decls[] = {"procedure Draw(X, Y: Integer; Graphic: TGraphic)",
                                        "procedure Ellipse(X1, Y1, X2, Y2: Integer)",
                                        "procedure LineTo(X, Y: Integer)",
                                        "procedure MoveTo(X, Y: Integer)",
                                        "procedure Rectangle(X1, Y1, X2, Y2: Integer)",
                                        "procedure RoundRect(X1, Y1, X2, Y2, X3, Y3: Integer)",
                                        "procedure StretchDraw(X1, Y1, X2, Y2: Integer; Graphic: TGraphic)",
                                        "function TextHeight(const Text: string): Integer",
                                        "procedure TextOut(X, Y: Integer; const Text: string)",
                                        "function TextWidth(const Text: string): Integer"};
    RegisterMethods(canvas, decls, kCanvas);
    canvas->RegisterIndexedProperty("Pixels", "Integer, Integer", "TColor", Dispatcher(kCanvas), false);
    // The canvas's drawing tools, which scripts set before they draw.
    canvas->RegisterProperty(
        "Font", "TFont", Getter<TCanvas>([](TCanvas* c) { return ObjectToVariant(c->Font()); }),
        Setter<TCanvas>([](TCanvas* c, const Variant& v) { c->SetFont(CheckedObject<TFont>(v)); }));
    canvas->RegisterProperty("Pen", "TPen", Getter<TCanvas>([](TCanvas* c) { return ObjectToVariant(c->Pen()); }),
                             Setter<TCanvas>([](TCanvas* c, const Variant& v) { c->SetPen(CheckedObject<TPen>(v)); }));
    canvas->RegisterProperty(
        "Brush", "TBrush", Getter<TCanvas>([](TCanvas* c) { return ObjectToVariant(c->Brush()); }),
        Setter<TCanvas>([](TCanvas* c, const Variant& v) { c->SetBrush(CheckedObject<TBrush>(v)); }));
}

// The metafiles that canvases made by scripts record into, by the canvas's id: a metafile must outlive
// its canvas, which writes the recording into it when it is freed.
std::vector<std::pair<TLiveObjectId, TLiveObjectId>>& Recordings() {
    static std::vector<std::pair<TLiveObjectId, TLiveObjectId>> recordings;
    return recordings;
}

void CheckMetafileFree(TObject* object) {
    if (!object->InheritsFrom(TMetafile::StaticClass())) return;
    std::erase_if(Recordings(), [](const auto& r) { return !LiveObjectFind(r.first); });
    TLiveObjectId id = LiveObjectRegister(object);
    for (const auto& recording : Recordings())
        if (recording.second == id)
            throw EInvalidOperation("A metafile cannot be freed while a canvas records into it");
}

Variant CreateMetafileCanvas(TObject*, TClass, const String&, TsqMethodHelper* c) {
    auto* metafile = ObjectArg<TMetafile>(c, 0);
    HDC device = reinterpret_cast<HDC>(static_cast<intptr_t>(c->GetParamValue(1).AsInt64()));
    Variant canvas = CreatedObjectToVariant(new TMetafileCanvas(metafile, device));
    Recordings().emplace_back(TLiveObjectId(canvas.AsInteger()), LiveObjectRegister(metafile));
    return canvas;
}

void DeclareGraphics(TsqScript* script) {
    TsqClassVariable* graphic = script->DeclareClass(TGraphic::StaticClass(), "TPersistent");
    graphic->RegisterConstructor("constructor Create", [](TObject*, TClass cls, const String&, TsqMethodHelper*) {
        return CreatedObjectToVariant(CreateGraphic(cls));
    });
    static const char* const graphicDecls[] = {"procedure LoadFromFile(const Filename: string)",
                                               "procedure SaveToFile(const Filename: string)"};
    RegisterMethods(graphic, graphicDecls, kGraphic);
    graphic->RegisterProperty("Height", "Integer", Getter<TGraphic>([](TGraphic* g) -> Variant { return g->Height(); }),
                              Setter<TGraphic>([](TGraphic* g, const Variant& v) { g->SetHeight(v.AsInteger()); }));
    graphic->RegisterProperty("Width", "Integer", Getter<TGraphic>([](TGraphic* g) -> Variant { return g->Width(); }),
                              Setter<TGraphic>([](TGraphic* g, const Variant& v) { g->SetWidth(v.AsInteger()); }));

    TsqClassVariable* picture = script->DeclareClass(TPicture::StaticClass(), "TPersistent");
    static const char* const pictureDecls[] = {"procedure LoadFromFile(const Filename: string)",
                                               "procedure SaveToFile(const Filename: string)"};
    RegisterMethods(picture, pictureDecls, kPicture);
    picture->RegisterProperty("Height", "Integer",
                              Getter<TPicture>([](TPicture* p) -> Variant { return p->Height(); }));
    picture->RegisterProperty("Width", "Integer", Getter<TPicture>([](TPicture* p) -> Variant { return p->Width(); }));

    script->DeclareClass(TMetafile::StaticClass(), "TGraphic");
    TsqClassVariable* metafileCanvas = script->DeclareClass(TMetafileCanvas::StaticClass(), "TCanvas");
    metafileCanvas->RegisterConstructor("constructor Create(AMetafile: TMetafile; ReferenceDevice: Integer)",
                                        CreateMetafileCanvas);
    TsqClassVariable* bitmap = script->DeclareClass(TBitmap::StaticClass(), "TGraphic");
    bitmap->RegisterProperty("Canvas", "TCanvas",
                             Getter<TBitmap>([](TBitmap* b) { return ObjectToVariant(b->Canvas()); }));
}

void DeclareEnumerations(TsqScript* script) {
    script->DeclareEnumerationSet("TFontStyles", "fsBold, fsItalic, fsUnderline, fsStrikeout");
    script->DeclareEnumeration("TFontPitch", "fpDefault, fpVariable, fpFixed");
    script->DeclareEnumeration("TPenStyle", "psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame");
    script->DeclareEnumeration("TPenMode",
                               "pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, "
                               "pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor");
    script->DeclareEnumeration("TBrushStyle",
                               "bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, "
                               "bsDiagCross");
}

}  // namespace

void TFunctions::DeclareColorConstant(const String& name) {
    Integer color = 0;
    if (IdentToColor(name, color)) OwnerScript->DeclareConstant(name, "Integer", color);
}

TFunctions::TFunctions(TsqScript* script) : TsqRTTIModule(script) {
    GetColorValues([this](const String& name) { DeclareColorConstant(name); });
    DeclareEnumerations(script);
    DeclareTools(script);
    DeclareCanvas(script);
    DeclareGraphics(script);
}

void StartUnit() {
    if (TModuleUnit<&TFunctions::Make>::Started) return;
    TModuleUnit<&TFunctions::Make>::Start();
    AddFreeCheck(CheckMetafileFree);
}

void FinishUnit() {
    if (!TModuleUnit<&TFunctions::Make>::Started) return;
    TModuleUnit<&TFunctions::Make>::Finish();
    RemoveFreeCheck(CheckMetafileFree);
}

}  // namespace sq_igraphicsrtti
