// WndSkinData.cpp - the skin data component: its published properties and "SkinStream", loading a skin
// from a store item, a file or the form stream, and the requests it hands to the skin manager.
#include "skin/forms/WndSkinData.h"

#include <algorithm>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Streams.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Services.h"
#include "skin/archive/WndQuickIni.h"
#include "skin/archive/WndSkinReader.h"
#include "skin/archive/WndSkinStore.h"
#include "skin/forms/WndSkinManage.h"

HX_CLASS_IMPL(TDataSkinObject)
HX_CLASS_IMPL(TDataSkinBorder)
HX_CLASS_IMPL(TDataSkinTitle)
HX_CLASS_IMPL(TDataSkinButton)
HX_CLASS_IMPL(TDataSkinSysButton)
HX_CLASS_IMPL(TDataSkinBoxLabel)
HX_COMPONENT_IMPL(TSkinData)

namespace {

// Classes of this system's libraries that the engine does not know by name, and the kind of control
// skin each gets (WndSkinAttach.cpp).
const char* const kDefaultSkin3rd[] = {
    "TLxPanelGroup=embedscrollbar",
    "TComboboxex=combobox",
    "TControlBar=Panel",
    "TLxPageControl=nil",
    "TLxMemo=scrollbar",
    "TDBLxMemo=scrollbar",
    "TkvDBLookupComboBox=combobox",
    "TkvDBComboBox=combobox",
    "TkvDBDateEdit=combobox",
    "TkvDBImageComboBox=combobox",
    "TkvDBCalcEdit=combobox",
    "TkvDBBlobEdit=combobox",
    "TkvDBPopupEdit=combobox",
    "TkvDBFontNameComboBox=combobox",
    "TkvDBShellComboBox=combobox",
    "TBkButton=button",
    "TBkBitbtn=bitbtn",
    "TBkMenuButton=bitbtn",
    "TBkCheckGroup=CheckGroup",
    "TBkRadioGroup=Radiogroup",
    "TBkRadioButton=Radiobutton",
    "TBkCheckBox=Checkbox",
    "TBkButtonEdit=Edit",
    "TBkDBRadioGroup=Radiogroup",
    "TBkDBRadioButton=Radiobutton",
    "TBkDateTimeEdit=combobox",
    "TBkColorEdit=combobox",
    "TBkDateTimePicker=combobox",
    "TBkDBDateTimeEdit=combobox",
    "TBkDbColorEdit=combobox",
    "TBkDBDateTimePicker=combobox",
    "TDBCheckboxGx=Checkbox",
    "TDBCheckboxGx=Checkbox",
    "TDBLookupCombobox=Combobox",
    "TkvButton=bitbtn",
    "TkvDBCheckBox=checkbox",
    "TkvDBRadioGroup=radiogroup",
    "TkvRadioGroup=radiogroup",
    "TkvCheckBox=checkbox",
};

constexpr TSkinControlTypes kAllControls = (SkinBit(xcPagoda) << 1) - 1;

bool IsDesigning(const TComponent* component) { return component->InState(csDesigning); }

bool IsReading(const TComponent* component) { return component->InState(csReading) || component->InState(csLoading); }

}  // namespace

TDataSkinObject::TDataSkinObject(const String& name) : Bitmap(std::make_unique<TBitmap>()), Name(name) {}

TDataSkinObject::~TDataSkinObject() = default;

TDataSkinBorder::TDataSkinBorder(const String& name) : TDataSkinObject(name), Bitmap2(std::make_unique<TBitmap>()) {}

TDataSkinBorder::~TDataSkinBorder() = default;

TDataSkinButton::TDataSkinButton(const String& name)
    : TDataSkinObject(name), CheckBitmap(std::make_unique<TBitmap>()), RadioBitmap(std::make_unique<TBitmap>()) {}

TDataSkinButton::~TDataSkinButton() = default;

TSkinData::TSkinData(TComponent* owner)
    : TComponent(owner),
      BorderLeft(std::make_unique<TDataSkinBorder>("Left")),
      BorderRight(std::make_unique<TDataSkinBorder>("Right")),
      BorderTop(std::make_unique<TDataSkinBorder>("Top")),
      BorderBottom(std::make_unique<TDataSkinBorder>("Bottom")),
      Title(std::make_unique<TDataSkinTitle>("Title")),
      Buttons(std::make_unique<TDataSkinButton>("Buttons")),
      CaptionBitmap(std::make_unique<TBitmap>()),
      MenuImages(std::make_unique<TImageList>(nullptr)),
      FSkinStream(std::make_unique<TMemoryStream>()),
      FSkin3rd(std::make_unique<TStringList>()),
      FSkinControls(kAllControls & ~SkinBit(xcMenuItem) & ~SkinBit(xcPagoda)) {
    for (const char* line : kDefaultSkin3rd)
        FSkin3rd->Add(line);
    MenuImages->SetWidth(16);
    MenuImages->SetHeight(16);
    try {
        MenuImages->ResourceLoad(GetModuleHandleW(nullptr), "LACQUERMENU", clWhite);
    } catch (const Exception&) {
        throw Exception(LoadResString(SNoMenuImages));
    }
}

TSkinData::~TSkinData() {
    if (TSkinManage* manager = SkinManager()) manager->RemoveSkinData(this);
    if (FaceBrush) DeleteObject(FaceBrush);
}

void TSkinData::Describe(TClassInfoBuilder& b) {
    b.Property("Active", &TSkinData::Active, &TSkinData::SetActive);
    b.Property("DisableTag", &TSkinData::DisableTag, &TSkinData::SetDisableTag);
    b.Property("SkinControls", &TSkinData::SkinControls, &TSkinData::SetSkinControls).SetOf<TSkinControlType>();
    b.Property("Options", &TSkinData::Options, &TSkinData::SetOptions).SetOf<TSkinOption>();
    b.Property("Skin3rd", &TSkinData::Skin3rd, &TSkinData::SetSkin3rd);
    b.Property("SkinFile", &TSkinData::SkinFile, &TSkinData::SetSkinFile);
    b.Property("SkinStore", &TSkinData::SkinStore, &TSkinData::SetSkinStore);
    b.Property("SkinFormtype", &TSkinData::SkinFormtype, &TSkinData::SetSkinFormtype);
    b.Property("Version", &TSkinData::Version, &TSkinData::SetVersion);
    b.Property("MenuUpdate", &TSkinData::MenuUpdate, &TSkinData::SetMenuUpdate);
    b.Property("MenuMerge", &TSkinData::MenuMerge, &TSkinData::SetMenuMerge);
    b.Property("OnFormSkin", &TSkinData::OnFormSkin, &TSkinData::OnFormSkin);
    b.Property("OnSkinChanged", &TSkinData::OnSkinChanged, &TSkinData::OnSkinChanged);
    b.Property("OnSkinControl", &TSkinData::OnSkinControl, &TSkinData::OnSkinControl);
}

void TSkinData::DefineProperties(TFiler* filer) {
    inherited::DefineProperties(filer);
    filer->DefineBinaryProperty(
        "SkinStream", [this](TStream* stream) { ReadSkinStream(stream); },
        [this](TStream* stream) { WriteSkinStream(stream); }, true);
}

// An int32 byte count (0 or less: empty), then the packed archive.
void TSkinData::ReadSkinStream(TStream* stream) {
    Integer count = 0;
    stream->ReadBuffer(&count, sizeof(count));
    if (count <= 0) return;
    FSkinStream->SetSize(count);
    FSkinStream->SetPosition(0);
    stream->ReadBuffer(FSkinStream->Memory(), count);
    if (!IsDesigning(this)) LoadSkin();
}

void TSkinData::WriteSkinStream(TStream* stream) {
    const Integer count = Integer(FSkinStream->Size());
    stream->WriteBuffer(&count, sizeof(count));
    if (count > 0) stream->WriteBuffer(FSkinStream->Memory(), count);
}

TSkinManage* TSkinData::Register() {
    TSkinManage* manager = EnsureSkinManager();
    const auto& list = manager->SkinDataList();
    if (std::find(list.begin(), list.end(), this) == list.end()) manager->AddSkinData(this);
    if (FSkinFormtype == sfMainform) manager->InstallHook();
    return manager;
}

void TSkinData::Loaded() {
    inherited::Loaded();
    if (IsDesigning(this)) return;
    TSkinManage* manager = Register();
    if (FSkinFormtype != sfMainform) {
        manager->Active = true;
        manager->StartState += 1;
        if (auto* form = dynamic_cast<TCustomForm*>(Owner())) manager->SkinWindow(form->Handle());
        return;
    }
    if (FActive) {
        if (FEmpty) {
            FActive = false;
        } else {
            manager->Target = this;  // the timer serves only a request with a target
            manager->Schedule(saSkinAll, 250);
        }
    }
    if (HasControl(xcMainMenu))
        FSkinControls &= ~SkinBit(xcMenuItem);
    else
        FSkinControls &= ~SkinBit(xcSystemMenu);
}

void TSkinData::LoadFromSkinStore(TSkinStore* store, Integer index) {
    if (index >= store->Store()->Count()) return;
    TMemoryStream* data = store->Store()->Items(index)->DataStream();
    FEmpty = true;
    FSkinStream->Clear();
    data->SetPosition(0);
    FSkinStream->LoadFromStream(data);
    LoadSkin();
    if (FSkinFormtype == sfMainform) ApplySkin();
}

bool TSkinData::LoadSkin() {
    FEmpty = true;
    if (IsDesigning(this)) return false;
    struct TReaders {  // the readers live only while the skin is read
        TSkinData& Data;
        ~TReaders() {
            Data.FReader.reset();
            Data.FIni.reset();
        }
    } readers{*this};
    FReader = std::make_unique<TSkinReader>();
    if (!FReader->Open(FSkinStream.get())) return false;
    FIni = std::make_unique<TQuickIni>();
    TMemoryStream entry;
    String iniName;
    FReader->ExtractFileByNamePart(".ini", &entry, iniName);
    // An archive without a skin description is no skin, whatever pictures it holds.
    if (iniName.empty()) return false;
    entry.SetPosition(0);
    FIni->LoadFromStream(&entry);
    ReadSkin();
    return true;
}

void TSkinData::ApplySkin() {
    if (IsDesigning(this) || IsReading(this)) return;
    if (!SkinManager()) Loaded();
    TSkinManage* manager = SkinManager();
    manager->Target = this;
    manager->ReloadForms();
    if (manager->StartState == 1) manager->Schedule(saReload, 250);
}

void TSkinData::ChangeActive(bool value) {
    if (value == FActive) return;
    FActive = value;
    if (IsDesigning(this) || IsReading(this)) return;
    // A component made in code has had no Loaded: it registers now, as Loaded would.
    TSkinManage* manager = Register();
    switch (FSkinFormtype) {
        case sfMainform:
            if (value && FEmpty) return;
            manager->Schedule(value ? saSkinAll : saUnskinAll, 250);
            if (value) manager->StartState = 1;
            manager->Target = this;
            return;
        case sfOnlyThisForm:
            manager->Target = this;
            if (!value)
                manager->Schedule(saUnskinAll, 250);
            else if (!FEmpty)
                manager->Schedule(saSkinAll, 250);
            return;
        case sfDialog:
            return;
    }
}

void TSkinData::ChangeSkinFile(const String& value) {
    FEmpty = true;
    FSkinFile = value;
    if (IsDesigning(this)) {
        if (!value.empty() && FSkinStream->Size() > 0) FSkinStream->Clear();
        return;
    }
    if (!FileExists(value)) return;
    FSkinStream->LoadFromFile(value);
    LoadSkin();
    if (FSkinFormtype == sfMainform) ApplySkin();
}

String TSkinData::SkinStore() const { return IsDesigning(this) && FSkinStream->Size() > 0 ? "(Good)" : "(none)"; }

void TSkinData::DoFormSkin(const String& aName, bool& doSkin) {
    if (OnFormSkin) return OnFormSkin(this, aName, doSkin);
    if (aName == "SysMonthCal32" || (HasControl(xcPagoda) && aName.rfind("Tpg", 0) == 0)) doSkin = false;
}

void TSkinData::DoSkinChanged() {
    if (OnSkinChanged) OnSkinChanged(this);
}

void TSkinData::AssignSkin3rd(TStrings* value) { FSkin3rd->Assign(value); }

namespace {

// The archive reader tells the user of an archive it cannot read, through the message-box service.
void ShowSkinMessage(const String& text) {
    Services().MessageBox(TMessageBoxRequest{GetActiveWindow(), text, "", MB_OK | MB_ICONWARNING});
}

}  // namespace

void StartSkinDataUnit() {
    RegisterClass(TSkinData::StaticClass());
    TSkinReader::SetMessageProc(&ShowSkinMessage);
}

void FinishSkinDataUnit() {
    TSkinReader::SetMessageProc(nullptr);
    UnRegisterClass(TSkinData::StaticClass());
}
