// kvStyles.cpp - styles, style-slot sets, style sheets and the style repository.
#include "editors/kvStyles.h"

#include <algorithm>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Lists.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Writer.h"

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

TkvStyleRepository* StyleRepositoryOrCastError(TComponent* parent) {
    auto* repository = dynamic_cast<TkvStyleRepository*>(parent);
    if (parent && !repository) throw EInvalidCast("Invalid class typecast");
    return repository;
}

}  // namespace

// --- TkvCustomStyle ---

HX_CLASS_IMPL_DESCRIBED(TkvCustomStyle)

TkvCustomStyle::~TkvCustomStyle() {
    const std::vector<TkvCustomStyles*> listeners = FListeners;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) (*it)->StyleRemoved(this);
    PlaceInRepository(nullptr);
    FListeners.clear();
    FListenersGone = true;
}

void TkvCustomStyle::PlaceInRepository(TkvStyleRepository* repository) {
    if (repository == FStyleRepository) return;
    if (FStyleRepository) FStyleRepository->RemoveStyle(this);
    FStyleRepository = repository;
    if (FStyleRepository) FStyleRepository->AddStyle(this);
}

void TkvCustomStyle::Changed() {
    const std::vector<TkvCustomStyles*> listeners = FListeners;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) (*it)->StyleChanged(this);
}

void TkvCustomStyle::AddListener(TkvCustomStyles* styles) { AddOnce(FListeners, styles); }

void TkvCustomStyle::RemoveListener(TkvCustomStyles* styles) {
    if (!FListenersGone) RemoveFrom(FListeners, styles);
}

TComponent* TkvCustomStyle::GetParentComponent() const { return FStyleRepository; }

void TkvCustomStyle::SetParentComponent(TComponent* parent) {
    if (InState(csLoading)) return;
    PlaceInRepository(StyleRepositoryOrCastError(parent));
}

void TkvCustomStyle::ReadState(TReader* reader) {
    TComponent::ReadState(reader);
    PlaceInRepository(StyleRepositoryOrCastError(reader->Parent()));
}

// --- TkvStyle ---

HX_COMPONENT_IMPL(TkvStyle)

void TkvStyle::Describe(TClassInfoBuilder& b) {
    b.Property("AssignedValues", &TkvStyle::AssignedValues, &TkvStyle::WriteAssignedValues)
        .SetOf<TkvStyleValue>()
        .Default(0);
    b.Property("Color", &TkvStyle::Color, &TkvStyle::SetColor).Stored(&TkvStyle::StoresColor);
    b.Property("Bitmap", &TkvStyle::Bitmap, &TkvStyle::WriteBitmap).Stored(&TkvStyle::StoresBitmap);
    b.Property("Font", &TkvStyle::Font, &TkvStyle::SetFont).Stored(&TkvStyle::StoresFont);
    b.Property("TextColor", &TkvStyle::TextColor, &TkvStyle::SetTextColor).Stored(&TkvStyle::StoresTextColor);
}

TkvStyle::TkvStyle(TComponent* owner)
    : TkvCustomStyle(owner), FBitmap(std::make_unique<TBitmap>()), FFont(std::make_unique<TFont>()) {
    FBitmap->OnChange = TNotifyEvent::Of<&TkvStyle::BitmapModified>(this);
    FFont->OnChange = TNotifyEvent::Of<&TkvStyle::FontModified>(this);
}

TkvStyle::~TkvStyle() {
    FBitmap->OnChange = nullptr;
    FFont->OnChange = nullptr;
}

void TkvStyle::SetFlag(TkvStyleValue value, bool on) {
    FAssignedValues = on ? TkvStyleValues(FAssignedValues | kvStyleFlag(value))
                         : TkvStyleValues(FAssignedValues & ~kvStyleFlag(value));
}

void TkvStyle::WriteAssignedValues(TkvStyleValues value) {
    if (value == FAssignedValues) return;
    FAssignedValues = value;
    Changed();
}

void TkvStyle::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    SetFlag(svColor, value != clDefault);
    Changed();
}

void TkvStyle::SetTextColor(TColor value) {
    if (value == FTextColor) return;
    FTextColor = value;
    SetFlag(svTextColor, value != clDefault);
    Changed();
}

void TkvStyle::BitmapModified(TObject*) {
    SetFlag(svBitmap, !FBitmap->Empty());
    Changed();
}

void TkvStyle::FontModified(TObject*) {
    SetFlag(svFont, true);
    Changed();
}

void TkvStyle::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TkvStyle*>(source);
    if (!other) return TkvCustomStyle::Assign(source);
    WriteBitmap(other->Bitmap());
    SetColor(other->Color());
    SetFont(other->Font());
    SetTextColor(other->TextColor());
    WriteAssignedValues(other->AssignedValues());
}

void TkvStyle::RestoreDefaults() {
    FAssignedValues = 0;
    FBitmap->OnChange = nullptr;
    FBitmap->Assign(nullptr);
    FBitmap->OnChange = TNotifyEvent::Of<&TkvStyle::BitmapModified>(this);
    FColor = FTextColor = clDefault;
    Changed();
}

// --- TkvCustomStyles ---

HX_CLASS_IMPL(TkvCustomStyles)

TkvCustomStyles::~TkvCustomStyles() {
    FDestroying = true;
    for (Integer i = ItemCount() - 1; i >= 0; --i) DeleteItem(i);
    SetStyleSheet(nullptr);
}

void TkvCustomStyles::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TkvCustomStyles*>(source)) SetStyleSheet(other->StyleSheet());
}

TkvCustomStyle* TkvCustomStyles::GetValue(Integer index) const {
    for (const TItem& item : FItems)
        if (item.Index == index) return item.Style;
    return nullptr;
}

void TkvCustomStyles::SetValue(Integer index, TkvCustomStyle* style) {
    auto at = std::find_if(FItems.begin(), FItems.end(), [index](const TItem& item) { return item.Index == index; });
    if (at != FItems.end()) {
        if (at->Style == style) return;
        DeleteItem(Integer(at - FItems.begin()));
    }
    if (!style) return;
    FItems.push_back({index, style});
    style->AddListener(this);
    NotifySlotChanged(index);
}

void TkvCustomStyles::DeleteItem(Integer i) {
    const TItem item = FItems.at(size_t(i));
    item.Style->RemoveListener(this);
    FItems.erase(FItems.begin() + i);
    NotifySlotChanged(item.Index);
}

void TkvCustomStyles::StyleChanged(TkvCustomStyle* style) {
    for (const TItem& item : std::vector<TItem>(FItems))
        if (item.Style == style) NotifySlotChanged(item.Index);
}

void TkvCustomStyles::StyleRemoved(TkvCustomStyle* style) {
    for (Integer i = ItemCount() - 1; i >= 0; --i)
        if (i < ItemCount() && FItems[size_t(i)].Style == style) DeleteItem(i);
}

void TkvCustomStyles::NotifySlotChanged(Integer index) {
    if (FDestroying) return;
    Changed(index);
    if (FOwnerStyleSheet) FOwnerStyleSheet->NotifyUsers(index);
}

bool TkvCustomStyles::CanUseStyleSheet(TkvCustomStyleSheet* sheet) const {
    if (!sheet) return true;
    if (sheet == FOwnerStyleSheet || sheet->StylesClass() != ClassType()) return false;
    if (!FOwnerStyleSheet) return true;
    // A bound on the chain's length guards against a cycle that is already there.
    Integer steps = 0;
    for (TkvCustomStyleSheet* s = sheet; s; s = s->Styles()->StyleSheet())
        if (s == FOwnerStyleSheet || ++steps > 1000) return false;
    return true;
}

void TkvCustomStyles::CollectSheetIndexes(TkvCustomStyleSheet* sheet, std::vector<Integer>& indexes) {
    for (Integer steps = 0; sheet && steps < 1000; sheet = sheet->Styles()->StyleSheet(), ++steps)
        for (const TItem& item : sheet->Styles()->FItems)
            if (std::find(indexes.begin(), indexes.end(), item.Index) == indexes.end()) indexes.push_back(item.Index);
}

void TkvCustomStyles::SetStyleSheet(TkvCustomStyleSheet* sheet) {
    if (sheet == FStyleSheet || !CanUseStyleSheet(sheet)) return;
    std::vector<Integer> indexes;
    if (FStyleSheet) {
        FStyleSheet->DetachStyles(this);
        if (!FDestroying) CollectSheetIndexes(FStyleSheet, indexes);
    }
    FStyleSheet = sheet;
    if (FStyleSheet) {
        FStyleSheet->AttachStyles(this);
        CollectSheetIndexes(FStyleSheet, indexes);
    }
    for (Integer index : indexes) NotifySlotChanged(index);
}

// --- TkvCustomStyleSheet ---

HX_COMPONENT_IMPL(TkvCustomStyleSheet)

void TkvCustomStyleSheet::Describe(TClassInfoBuilder& b) {
    b.Property("Caption", &TkvCustomStyleSheet::ReadCaption, &TkvCustomStyleSheet::WriteCaption)
        .Stored(&TkvCustomStyleSheet::StoresCaption);
}

TkvCustomStyleSheet::TkvCustomStyleSheet(TComponent* owner, TkvCustomStylesFactory stylesFactory)
    : TkvComponent(owner), FBuiltIn(InState(csDesigning)) {
    FStyles.reset(stylesFactory(this));
    FStyles->SetOwnerStyleSheet(this);
}

TkvCustomStyleSheet::~TkvCustomStyleSheet() {
    const std::vector<TkvCustomStyles*> users = FUsedBy;
    for (auto it = users.rbegin(); it != users.rend(); ++it) (*it)->SetStyleSheet(nullptr);
    PlaceInRepository(nullptr);
    FStyles.reset();
}

void TkvCustomStyleSheet::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TkvCustomStyleSheet*>(source);
    if (!other) return TkvComponent::Assign(source);
    FCaption = other->ReadCaption();
    FStyles->Assign(other->Styles());
}

void TkvCustomStyleSheet::WriteCaption(const String& value) {
    if (value == FCaption) return;
    FCaption = SameText(value, Name()) ? String() : value;
}

void TkvCustomStyleSheet::AttachStyles(TkvCustomStyles* styles) { AddOnce(FUsedBy, styles); }
void TkvCustomStyleSheet::DetachStyles(TkvCustomStyles* styles) { RemoveFrom(FUsedBy, styles); }

void TkvCustomStyleSheet::NotifyUsers(Integer index) {
    for (TkvCustomStyles* user : std::vector<TkvCustomStyles*>(FUsedBy)) user->NotifySlotChanged(index);
    RefreshLinkProperties();
}

void TkvCustomStyleSheet::CollectLinkedComponents(TList* list) {
    if (!Owner()) return;
    for (Integer i = 0; i < FStyles->ItemCount(); ++i) {
        TComponent* styleOwner = FStyles->GetItem(i).Style->Owner();
        if (styleOwner != Owner() && list->IndexOf(styleOwner) < 0) list->Add(styleOwner);
    }
}

void TkvCustomStyleSheet::DefineProperties(TFiler* filer) {
    TkvComponent::DefineProperties(filer);
    filer->DefineProperty(
        "BuiltIn", [this](TReader* reader) { FBuiltIn = reader->ReadBoolean(); },
        [this](TWriter* writer) { writer->WriteBoolean(FBuiltIn); }, true);
}

void TkvCustomStyleSheet::PlaceInRepository(TkvStyleRepository* repository) {
    if (repository == FStyleRepository) return;
    if (FStyleRepository) FStyleRepository->RemoveStyleSheet(this);
    FStyleRepository = repository;
    if (FStyleRepository) FStyleRepository->AddStyleSheet(this);
}

TComponent* TkvCustomStyleSheet::GetParentComponent() const { return FStyleRepository; }

void TkvCustomStyleSheet::SetParentComponent(TComponent* parent) {
    if (InState(csLoading)) return;
    PlaceInRepository(StyleRepositoryOrCastError(parent));
}

void TkvCustomStyleSheet::ReadState(TReader* reader) {
    TkvComponent::ReadState(reader);
    PlaceInRepository(StyleRepositoryOrCastError(reader->Parent()));
}

// --- TkvStyleRepository ---

HX_COMPONENT_IMPL(TkvStyleRepository)

TkvStyleRepository::~TkvStyleRepository() {
    while (!FItems.empty()) delete FItems.back();  // each leaves the list itself
    while (!FStyleSheets.empty()) delete FStyleSheets.back();
}

TkvCustomStyle* TkvStyleRepository::MakeItemEx(TStyleFactory styleClass, TComponent* owner) {
    TkvCustomStyle* style = styleClass(owner);
    style->PlaceInRepository(this);
    return style;
}

TkvCustomStyleSheet* TkvStyleRepository::CreateStyleSheetEx(TSheetFactory sheetClass, TComponent* owner) {
    TkvCustomStyleSheet* sheet = sheetClass(owner);
    sheet->PlaceInRepository(this);
    return sheet;
}

void TkvStyleRepository::AddStyle(TkvCustomStyle* style) { AddOnce(FItems, style); }
void TkvStyleRepository::RemoveStyle(TkvCustomStyle* style) { RemoveFrom(FItems, style); }
void TkvStyleRepository::AddStyleSheet(TkvCustomStyleSheet* sheet) { AddOnce(FStyleSheets, sheet); }
void TkvStyleRepository::RemoveStyleSheet(TkvCustomStyleSheet* sheet) { RemoveFrom(FStyleSheets, sheet); }

void TkvStyleRepository::GetChildren(const TGetChildProc& proc, TComponent* root) {
    for (TkvCustomStyle* style : std::vector<TkvCustomStyle*>(FItems))
        if (style->Owner() == root) proc(style);
    for (TkvCustomStyleSheet* sheet : std::vector<TkvCustomStyleSheet*>(FStyleSheets))
        if (sheet->Owner() == root) proc(sheet);
}

// --- Start-up ---

void StartKvStyles() { RegisterClasses({TkvStyle::StaticClass(), TkvStyleRepository::StaticClass()}); }

void FinishKvStyles() {
    UnRegisterClass(TkvStyleRepository::StaticClass());
    UnRegisterClass(TkvStyle::StaticClass());
}
