// pgdComponent.cpp - the report object base, printable objects, dialog components and dialog controls.
#include "report/pgdComponent.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Writer.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/WinControl.h"
#include "report/pgdDsgnIntf.h"
#include "report/pgdPages.h"
#include "report/pgdReport.h"
#include "report/pgdRes.h"
#include "report/pgdResImages.h"
#include "report/pgdUtils.h"
#include "report/pgdView.h"

HX_CLASS_IMPL(TpgdComponent)
HX_CLASS_IMPL_DESCRIBED(TpgdReportComponent)
HX_CLASS_IMPL(TpgdDialogComponent)
HX_CLASS_IMPL_DESCRIBED(TpgdDialogControl)

namespace {

// A report object made with a report object as owner is owned by that object's report (or, outside a
// report, by that object), so the report frees everything it holds.
TComponent* LibraryOwner(TComponent* owner) {
    auto* object = dynamic_cast<TpgdComponent*>(owner);
    if (!object) return owner;
    TpgdReport* report = object->GetReport();
    return report ? static_cast<TComponent*>(report) : owner;
}

String RemoveText(String text, const String& part) {
    Integer at = Pos(part, text);
    if (at > 0) Delete(text, at, Integer(part.size()));
    return text;
}

TCriticalSection* gSerializationLock = nullptr;
TCustomForm* gParentForm = nullptr;

}  // namespace

bool FloatDiff(Extended a, Extended b) { return std::fabs(double(a - b)) > 1e-4; }

Extended Round8(Extended x) { return std::nearbyint(double(x * 100000000)) / 100000000.0L; }

Integer RoundHalfEven(Extended x) { return Integer(std::nearbyint(double(x))); }

TCriticalSection* SerializationLock() {
    if (!gSerializationLock) gSerializationLock = new TCriticalSection;
    return gSerializationLock;
}

// --- TpgdComponent ---

TpgdComponent::TpgdComponent(TComponent* owner)
    : TComponent(LibraryOwner(owner)), FObjects(new TList), FAllObjects(new TList), FFont(new TFont) {
    FFont->SetName("Arial");
    FFont->SetSize(10);
    FFont->SetColor(clBlack);
    FFont->SetCharset(DEFAULT_CHARSET);
    FFont->OnChange = TNotifyEvent::Of<&TpgdComponent::FontChanged>(this);
    if (auto* parent = dynamic_cast<TpgdComponent*>(owner)) SetParent(parent);
}

TpgdComponent::~TpgdComponent() {
    DetachFromParent();
    Clear();
    FFont->OnChange = nullptr;
    delete FFont;
    delete FObjects;
    delete FAllObjects;
}

TpgdComponent* TpgdComponent::CreateDesigning(TClass cls, TComponent* owner) {
    auto* object = dynamic_cast<TpgdComponent*>(CreateInstance(cls, owner));
    if (object) object->FDesigning = true;
    return object;
}

String TpgdComponent::BaseName() const { return RemoveText(RemoveText(ClassName(), "Tpgd"), "View"); }

void TpgdComponent::DetachFromParent() {
    if (FParent) FParent->FObjects->Remove(this);
    FParent = nullptr;
}

void TpgdComponent::SetParent(TpgdComponent* value) {
    if (value != FParent) {
        for (TpgdComponent* p = value; p; p = p->FParent)
            if (p == this) throw EInvalidOperation("A report object cannot be placed inside itself");
        DetachFromParent();
        if (value) value->FObjects->Add(this);
    }
    FParent = value;
    if (value) SetParentFont(FParentFont);
}

void TpgdComponent::SetParentComponent(TComponent* parent) {
    auto* object = dynamic_cast<TpgdComponent*>(parent);
    if (!object) return;
    SetParent(object);
    // Read from a form stream with the form as owner: the report takes it over.
    TComponent* owner = LibraryOwner(object);
    if (owner && owner != Owner()) {
        if (Owner()) Owner()->RemoveComponent(this);
        owner->InsertComponent(this);
    }
}

void TpgdComponent::GetChildren(const TGetChildProc& proc, TComponent*) {
    for (Integer i = 0; i < ObjectCount(); ++i) proc(ObjectAt(i));
}

void TpgdComponent::CollectDescendants(TList* list) const {
    for (Integer i = 0; i < ObjectCount(); ++i) {
        list->Add(ObjectAt(i));
        ObjectAt(i)->CollectDescendants(list);
    }
}

void TpgdComponent::GetAllObjects() {
    FAllObjects->Clear();
    CollectDescendants(FAllObjects);
}

TpgdComponent* TpgdComponent::FindDescendant(const String& name) const {
    for (Integer i = 0; i < ObjectCount(); ++i) {
        TpgdComponent* child = ObjectAt(i);
        if (SameText(child->Name(), name)) return child;
        if (TpgdComponent* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

TpgdComponent* TpgdComponent::FindObject(const String& name) { return FindDescendant(name); }

TpgdReport* TpgdComponent::GetReport() const {
    for (const TpgdComponent* p = this; p; p = p->FParent)
        if (p->Is<TpgdReport>()) return static_cast<TpgdReport*>(const_cast<TpgdComponent*>(p));
    return nullptr;
}

TpgdPage* TpgdComponent::GetPage() const {
    for (const TpgdComponent* p = this; p; p = p->FParent)
        if (p->Is<TpgdPage>()) return static_cast<TpgdPage*>(const_cast<TpgdComponent*>(p));
    return nullptr;
}

void TpgdComponent::SetLeft(Extended value) {
    if (!Restricted(rfDontMove)) FLeft = value;
}

void TpgdComponent::SetTop(Extended value) {
    if (!Restricted(rfDontMove)) FTop = value;
}

void TpgdComponent::SetWidth(Extended value) {
    if (!Restricted(rfDontSize)) FWidth = value;
}

void TpgdComponent::SetHeight(Extended value) {
    if (!Restricted(rfDontSize)) FHeight = value;
}

void TpgdComponent::SetBounds(Extended left, Extended top, Extended width, Extended height) {
    SetLeft(left);
    SetTop(top);
    SetWidth(width);
    SetHeight(height);
}

Extended TpgdComponent::AbsLeft() const {
    if (!FParent || FParent->Is<TpgdDialogPage>()) return FLeft;
    return FLeft + FParent->AbsLeft();
}

Extended TpgdComponent::AbsTop() const {
    if (!FParent || FParent->Is<TpgdDialogPage>()) return FTop;
    return FTop + FParent->AbsTop();
}

void TpgdComponent::SetFont(TFont* value) {
    FFont->Assign(value);
    FParentFont = false;
}

void TpgdComponent::SetParentFont(bool value) {
    if (value && FParent) SetFont(FParent->FFont);
    FParentFont = value;
}

void TpgdComponent::FontChanged(TObject*) { ApplyFontToChildren(); }

void TpgdComponent::ApplyFontToChildren() {
    FParentFont = false;
    for (Integer i = 0; i < ObjectCount(); ++i)
        if (ObjectAt(i)->FParentFont) ObjectAt(i)->SetParentFont(true);
}

void TpgdComponent::SetName(const String& name) {
    if (SameText(name, Name())) return;
    if (!name.empty()) {
        if (TpgdReport* report = GetReport()) {
            TpgdComponent* other = SameText(report->Name(), name) ? report : report->FindDescendant(name);
            if (other && other != this) throw Exception(GetResources()->GetResourceString("prDupl"));
            if (IsAncestor())
                throw Exception("Could not rename " + Name() + ", it was introduced in the ancestor report");
        }
    }
    TComponent::SetName(name);
}

void TpgdComponent::MakeUniqueName() {
    TStringList names;
    names.SetSorted(true);
    const TpgdComponent* scope = GetReport();
    if (!scope) scope = FParent;
    std::unique_ptr<TList> all(new TList);
    if (scope) scope->CollectDescendants(all.get());
    for (Integer i = 0; i < all->Count(); ++i) names.Add(static_cast<TpgdComponent*>(all->Items(i))->Name());
    const String base = BaseName();
    for (Integer n = 1;; ++n) {
        const String candidate = base + IntToStr(n);
        Integer at;
        if (!names.Find(candidate, at)) {
            SetName(candidate);
            return;
        }
    }
}

void TpgdComponent::Clear() {
    const bool destroying = InState(csDestroying);
    std::vector<TpgdComponent*> children;
    for (Integer i = 0; i < ObjectCount(); ++i) children.push_back(ObjectAt(i));
    for (TpgdComponent* child : children) {
        if (!destroying && child->InState(csAncestor))
            child->Clear();
        else
            delete child;
    }
}

void TpgdComponent::LoadFromStream(TStream* stream) {
    Clear();
    TpgdXMLSerializer serializer(stream);
    TpgdReport* report = GetReport();
    if (report) {
        report->SetCurrentSerializer(&serializer);
        serializer.Owner = report;
    }
    try {
        if (report && report->EngineOptions()->ThreadSafeMode) {
            SerializationLock()->Enter();
            {
                TScopeExit unlock([&] { SerializationLock()->Leave(); });
                serializer.ReadComponentTree(this);
            }
        } else {
            serializer.ReadComponentTree(this);
        }
    } catch (...) {
        if (report) report->SetCurrentSerializer(nullptr);
        throw;
    }
    if (report) {
        report->SetCurrentSerializer(nullptr);
        report->Errors()->AddStrings(serializer.Errors);
    }
}

void TpgdComponent::SaveToStream(TStream* stream, bool saveChildren, bool saveDefaultValues) {
    TpgdXMLSerializer serializer(stream);
    serializer.Owner = GetReport();
    serializer.SerializeDefaultValues = saveDefaultValues;
    if (auto* report = dynamic_cast<TpgdReport*>(this)) {
        serializer.Owner = report;
        serializer.OnGetAncestor = [report](const String& name) -> TPersistent* {
            TpgdReport* parentCopy = report->ParentReportObject();
            if (!parentCopy) return nullptr;
            if (SameText(name, report->Name())) return parentCopy;
            return parentCopy->FindObject(name);
        };
    }
    serializer.WriteComponentTree(this, saveChildren);
}

void TpgdComponent::Assign(TPersistent* source) {
    auto* object = dynamic_cast<TpgdComponent*>(source);
    if (!object) {
        TComponent::Assign(source);
        return;
    }
    TMemoryStream stream;
    object->SaveToStream(&stream, false, true);
    stream.SetPosition(0);
    LoadFromStream(&stream);
}

void TpgdComponent::CopyWithChildren(TpgdComponent* source) {
    TMemoryStream stream;
    source->SaveToStream(&stream, true, true);
    stream.SetPosition(0);
    LoadFromStream(&stream);
}

String TpgdComponent::AllDiffAttributes(TpgdComponent* defaultObject) {
    TStringStream line;
    TpgdXMLSerializer serializer(&line);
    serializer.Owner = GetReport();
    serializer.SerializeDefaultValues = true;
    serializer.WriteObjectLine(this);
    const String& text = line.DataString();
    const size_t blank = text.find(' ');
    String result = blank == String::npos ? String() : text.substr(blank, text.size() - blank - 2);
    if (defaultObject) result += " " + CommonDiffAttributes(defaultObject);
    return result;
}

String TpgdComponent::CommonDiffAttributes(TpgdComponent* d) {
    String text;
    if (FloatDiff(FLeft, d->FLeft)) text += XMLAttribute("l", FloatToStr(double(FLeft)));
    if (DiffAlwaysTop() || FloatDiff(FTop, d->FTop)) text += XMLAttribute("t", FloatToStr(double(FTop)));
    if (!DiffSkipsWidth() && FloatDiff(FWidth, d->FWidth)) text += XMLAttribute("w", FloatToStr(double(FWidth)));
    if (FloatDiff(FHeight, d->FHeight)) text += XMLAttribute("h", FloatToStr(double(FHeight)));
    if (FVisible != d->FVisible) text += XMLAttribute("Visible", ValueToAttrText(Variant(FVisible)));
    if (!FParentFont) {
        const TFont* f = FFont;
        const TFont* g = d->FFont;
        if (f->Name() != g->Name()) text += XMLAttribute("Font.Name", EscapeAttrText(f->Name()));
        if (f->Size() != g->Size()) text += XMLAttribute("Font.Size", IntToStr(f->Size()));
        if (f->Color() != g->Color()) text += XMLAttribute("Font.Color", IntToStr(f->Color()));
        if (f->Style() != g->Style()) text += XMLAttribute("Font.Style", IntToStr(Integer(f->Style())));
        if (f->Charset() != g->Charset()) text += XMLAttribute("Font.Charset", IntToStr(Integer(f->Charset())));
    }
    if (FParentFont != d->FParentFont) text += XMLAttribute("ParentFont", ValueToAttrText(Variant(FParentFont)));
    if (Tag() != d->Tag()) text += XMLAttribute("Tag", IntToStr(Int64(Tag())));
    return text;
}

String TpgdComponent::DiffAttributes(TpgdComponent* defaultObject) { return CommonDiffAttributes(defaultObject); }

void TpgdComponent::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == DefaultObject) DefaultObject = nullptr;
}

std::vector<TComponent*> TpgdComponent::SerialChildren() const {
    std::vector<TComponent*> children;
    for (Integer i = 0; i < ObjectCount(); ++i) children.push_back(ObjectAt(i));
    return children;
}

TComponent* TpgdComponent::FindSerialObject(const String& name) const { return FindDescendant(name); }

void TpgdComponent::SetSerialBound(char which, Extended value) {
    switch (which) {
        case 'l': SetLeft(value); break;
        case 't': SetTop(value); break;
        case 'w': SetWidth(value); break;
        case 'h': SetHeight(value); break;
        default: break;
    }
}

// Views among the children are placed by their Align: left-aligned ones from the left in the order of
// their positions, right-aligned ones from the right, then centred, bottom and client ones.
void TpgdComponent::ArrangeAlignedChildren() {
    std::vector<TpgdView*> views;
    for (Integer i = 0; i < ObjectCount(); ++i)
        if (auto* view = dynamic_cast<TpgdView*>(ObjectAt(i))) views.push_back(view);
    TStringList order;
    order.SetSorted(true);
    order.SetDuplicates(dupAccept);
    for (TpgdView* view : views) {
        const Extended left = view->Left();
        const String key = left >= 0 ? "1" + Format("%9.2f", {double(left)}) : "0" + Format("%9.2f", {double(-left)});
        order.AddObject(key, view);
    }
    auto viewAt = [&order](Integer i) { return static_cast<TpgdView*>(order.GetObject(i)); };
    auto overlapsVertically = [](const TpgdView* v, const TpgdView* q) {
        return !(q->AbsTop() >= v->AbsTop() + v->Height() - 1e-4 || v->AbsTop() >= q->AbsTop() + q->Height() - 1e-4);
    };
    auto neighbour = [&](Integer index, int direction) -> TpgdView* {
        TpgdView* v = viewAt(index);
        for (Integer i = index; i >= 0 && i < order.Count(); i -= direction) {
            TpgdView* q = viewAt(i);
            if (q == v || !overlapsVertically(v, q)) continue;
            if (v->Align() == baWidth) {
                if (direction == 1 && v->Left() < q->Left()) continue;
                if (direction == -1 && v->Left() + v->Width() > q->Left() + q->Width()) continue;
            }
            return q;
        }
        return nullptr;
    };
    auto place = [&](Integer index, int direction) {
        TpgdView* v = viewAt(index);
        TpgdView* n = neighbour(index, direction);
        if (direction == 1 && (v->Align() == baLeft || v->Align() == baWidth)) {
            v->SetLeft(n ? n->Left() + n->Width() : 0);
        } else if (v->Align() == baRight) {
            v->SetLeft(n ? n->Left() - v->Width() : Width() - v->Width());
        } else if (direction == -1 && v->Align() == baWidth) {
            v->SetWidth(n ? n->Left() - v->Left() : Width() - v->Left());
        }
    };
    for (Integer i = 0; i < order.Count(); ++i)
        if (viewAt(i)->Align() == baLeft || viewAt(i)->Align() == baWidth) place(i, 1);
    for (Integer i = order.Count() - 1; i >= 0; --i)
        if (viewAt(i)->Align() == baRight || viewAt(i)->Align() == baWidth) place(i, -1);
    for (TpgdView* view : views) {
        switch (view->Align()) {
            case baCenter: view->SetLeft((Width() - view->Width()) / 2); break;
            case baBottom: view->SetTop(Height() - view->Height()); break;
            case baClient: view->SetBounds(0, 0, Width(), Height()); break;
            default: break;
        }
    }
}

// --- TpgdReportComponent ---

TpgdReportComponent::TpgdReportComponent(TComponent* owner) : TpgdComponent(owner), FShiftObjects(new TList) {}

void TpgdReportComponent::Describe(TClassInfoBuilder& b) {
    b.Property("Description", &TpgdReportComponent::Description, &TpgdReportComponent::SetDescription);
}

TpgdReportComponent::~TpgdReportComponent() { delete FShiftObjects; }

void TpgdReportComponent::BeforePrint() {
    FSavedBounds[0] = Left();
    FSavedBounds[1] = Top();
    FSavedBounds[2] = Width();
    FSavedBounds[3] = Height();
}

void TpgdReportComponent::AfterPrint() { SetBounds(FSavedBounds[0], FSavedBounds[1], FSavedBounds[2], FSavedBounds[3]); }

TpgdFloatRect TpgdReportComponent::GetAbsoluteRect() const {
    return MakeFloatRect(AbsLeft(), AbsTop(), AbsLeft() + Width(), AbsTop() + Height());
}

// --- TpgdDialogComponent ---

TpgdDialogComponent::TpgdDialogComponent(TComponent* owner) : TpgdReportComponent(owner) {
    FObjectStyle &= ~osShownInPrepared;
    SetWidth(28);
    SetHeight(28);
}

void TpgdDialogComponent::DefineProperties(TFiler* filer) {
    const bool inReport = GetReport() != nullptr;
    filer->DefineProperty(
        "pLeft", [this](TReader* reader) { SetLeft(reader->ReadInteger()); },
        [this](TWriter* writer) { writer->WriteInteger(RoundHalfEven(Left())); }, inReport);
    filer->DefineProperty(
        "pTop", [this](TReader* reader) { SetTop(reader->ReadInteger()); },
        [this](TWriter* writer) { writer->WriteInteger(RoundHalfEven(Top())); }, inReport);
}

void TpgdDialogComponent::Draw(TCanvas* canvas, Extended, Extended, Extended, Extended) {
    SetWidth(28);
    SetHeight(28);
    const Integer x = RoundHalfEven(Left()), y = RoundHalfEven(Top());
    RECT square{x, y, x + 28, y + 28};
    canvas->Brush()->SetColor(clBtnFace);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(square);
    DrawEdge(canvas->Handle(), &square, EDGE_RAISED, BF_RECT);
    if (TpgdObjectItem* item = ::GetObjects()->FindClass(ClassType()))
        GetObjectButtonImages()->Draw(canvas, x + 6, y + 6, item->ButtonImageIndex);
    canvas->Font()->SetName("Tahoma");
    canvas->Font()->SetSize(8);
    canvas->Font()->SetColor(clBlack);
    canvas->Brush()->SetColor(clWindow);
    const Integer textWidth = canvas->TextWidth(Name());
    canvas->TextOut(x - (textWidth - 28) / 2, y + 28 + 4, Name());
}

// --- TpgdDialogControl ---

TpgdDialogControl::TpgdDialogControl(TComponent* owner) : TpgdReportComponent(owner) {}

TpgdDialogControl::~TpgdDialogControl() { delete FControl; }

void TpgdDialogControl::Describe(TClassInfoBuilder& b) {
    b.Property("Left", &TpgdDialogControl::Left, &TpgdComponent::SetLeft);
    b.Property("Top", &TpgdDialogControl::Top, &TpgdComponent::SetTop);
    b.Property("Width", &TpgdDialogControl::Width, &TpgdComponent::SetWidth);
    b.Property("Height", &TpgdDialogControl::Height, &TpgdComponent::SetHeight);
    b.Property("Font", &TpgdDialogControl::Font, &TpgdDialogControl::SetFont).Stored(&TpgdDialogControl::IsFontStored);
    b.Property("GroupIndex", &TpgdDialogControl::GroupIndex, &TpgdDialogControl::SetGroupIndex).Default(0);
    b.Property("ParentFont", &TpgdDialogControl::ParentFont, &TpgdComponent::SetParentFont).Default(true);
    b.Property("Enabled", &TpgdDialogControl::Enabled, &TpgdDialogControl::SetEnabled).Default(true);
    b.Property("Hint", &TpgdDialogControl::Hint, &TpgdDialogControl::SetHint);
    b.Property("Visible", &TpgdDialogControl::Visible, &TpgdComponent::SetVisible).Default(true);
}

String TpgdDialogControl::BaseName() const {
    return RemoveText(RemoveText(ClassName(), "Tpgd"), "Control");
}

void TpgdDialogControl::SetControl(TControl* control) {
    delete FControl;
    FControl = control;
    PlaceControl();
}

String TpgdDialogControl::Caption() const { return FControl ? FControl->Text() : String(); }

void TpgdDialogControl::SetCaption(const String& value) {
    if (FControl) FControl->SetText(value);
}

bool TpgdDialogControl::Enabled() const { return FControl ? FControl->Enabled() : true; }

void TpgdDialogControl::SetEnabled(bool value) {
    if (FControl) FControl->SetEnabled(value);
}

String TpgdDialogControl::Hint() const { return FControl ? FControl->Hint() : String(); }

void TpgdDialogControl::SetHint(const String& value) {
    if (FControl) FControl->SetHint(value);
}

void TpgdDialogControl::PlaceControl() {
    if (!FControl) return;
    FControl->SetBounds(RoundHalfEven(Left()), RoundHalfEven(Top()), RoundHalfEven(Width()), RoundHalfEven(Height()));
}

void TpgdDialogControl::SetLeft(Extended value) {
    TpgdReportComponent::SetLeft(value);
    PlaceControl();
}

void TpgdDialogControl::SetTop(Extended value) {
    TpgdReportComponent::SetTop(value);
    PlaceControl();
}

void TpgdDialogControl::SetWidth(Extended value) {
    TpgdReportComponent::SetWidth(value);
    PlaceControl();
}

void TpgdDialogControl::SetHeight(Extended value) {
    TpgdReportComponent::SetHeight(value);
    PlaceControl();
}

void TpgdDialogControl::SetVisible(bool value) {
    TpgdReportComponent::SetVisible(value);
    if (FControl) FControl->SetVisible(value);
}

void TpgdDialogControl::SetParentFont(bool value) {
    TpgdReportComponent::SetParentFont(value);
    if (FControl) FControl->Font()->Assign(Font());
}

void TpgdDialogControl::ApplyFontToChildren() {
    TpgdReportComponent::ApplyFontToChildren();
    if (FControl) FControl->Font()->Assign(Font());
}

void TpgdDialogControl::SetParent(TpgdComponent* value) {
    TpgdReportComponent::SetParent(value);
    if (!FControl) return;
    if (auto* control = dynamic_cast<TpgdDialogControl*>(value); control && control->FControl)
        FControl->SetParent(dynamic_cast<TWinControl*>(control->FControl));
    else if (auto* page = dynamic_cast<TpgdDialogPage*>(value))
        FControl->SetParent(page->Form());
    else
        FControl->SetParent(ParentFormOfDialogControls());
}

void TpgdDialogControl::SetName(const String& name) {
    const String old = Name();
    TpgdReportComponent::SetName(name);
    // A control that shows its name keeps doing so.
    if (FControl && (FControl->ControlStyle() >> csSetCaption & 1) && Caption() == old && !IsLoading())
        SetCaption(name);
}

void TpgdDialogControl::Draw(TCanvas* canvas, Extended, Extended, Extended, Extended) {
    if (!FControl) return;
    auto* window = dynamic_cast<TWinControl*>(FControl);
    TBitmap bitmap;
    bitmap.SetWidth(RoundHalfEven(Width()));
    bitmap.SetHeight(RoundHalfEven(Height()));
    bitmap.Canvas()->Brush()->SetColor(clBtnFace);
    bitmap.Canvas()->FillRect(RECT{0, 0, bitmap.Width(), bitmap.Height()});
    canvas->Lock();
    if (window) {
        window->PaintTo(bitmap.Canvas()->Handle(), 0, 0);
    } else {
        FControl->Perform(WM_ERASEBKGND, WPARAM(bitmap.Canvas()->Handle()), 0);
        FControl->Perform(WM_PAINT, WPARAM(bitmap.Canvas()->Handle()), 0);
    }
    canvas->Draw(RoundHalfEven(AbsLeft()), RoundHalfEven(AbsTop()), &bitmap);
    canvas->Unlock();
}

TCustomForm* ParentFormOfDialogControls() {
    if (!gParentForm) gParentForm = new TForm(nullptr);
    return gParentForm;
}
