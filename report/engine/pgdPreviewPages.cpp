// pgdPreviewPages.cpp - the prepared-pages store: source pages and aliases, writing objects as differences,
// pages, positions, logical page numbers, anchors, the outline, rebuilding pages with their cache, editing,
// and the prepared-pages file (.pv3).
#include "report/engine/pgdPreviewPages.h"

#include <cmath>
#include <memory>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "report/pgdBands.h"
#include "report/pgdDMPClass.h"
#include "report/pgdMemoView.h"
#include "report/pgdPages.h"
#include "report/pgdReport.h"
#include "report/pgdViews.h"

HX_CLASS_IMPL(TpgdOutline)
HX_CLASS_IMPL(TpgdCustomExportFilter)
HX_CLASS_IMPL(TpgdPreviewPages)

namespace {

bool KeepsAllAttributes(const TpgdComponent* object) { return (object->ObjectStyle() & osKeepAllAttributes) != 0; }

TpgdComponent* NewLike(const TpgdComponent* object) {
    return static_cast<TpgdComponent*>(CreateInstance(object->ClassType(), nullptr));
}

// The source object's text that prepared objects are rebuilt from.
String DescriptionOf(TpgdComponent* copy) {
    if (KeepsAllAttributes(copy)) return copy->ClassName();
    TpgdXMLSerializer serializer(nullptr);
    return serializer.ObjectToText(copy);
}

String BoolText(bool value) { return value ? "1" : "0"; }

bool BoolValue(const String& text) { return text == "1" || SameText(text, "True"); }

}  // namespace

// --- TpgdOutline ---

TpgdOutline::TpgdOutline(TpgdCustomPreviewPages* previewPages) : TpgdCustomOutline(previewPages) {}

TpgdPreviewPages* TpgdOutline::Store() const { return static_cast<TpgdPreviewPages*>(PreviewPages()); }

TpgdXMLItem* TpgdOutline::CurrentItem() {
    if (!FCurrent) FCurrent = Store()->Prepared()->OutlineRoot();
    return FCurrent;
}

Integer TpgdOutline::ItemCount() { return CurrentItem()->Count(); }

void TpgdOutline::AddItem(const String& text, Extended top) {
    TpgdXMLItem* item = CurrentItem()->Add();
    item->Name = "item";
    item->SetProp("text", text);
    item->SetProp("page", IntToStr(Store()->CurPage));
    item->SetProp("top", IntToStr(Integer(std::nearbyint(double(top)))));
    FCurrent = item;
}

void TpgdOutline::EnterItem(Integer index) {
    if (index >= 0 && index < CurrentItem()->Count()) FCurrent = CurrentItem()->Items(index);
}

void TpgdOutline::LevelRoot() { FCurrent = Store()->Prepared()->OutlineRoot(); }

void TpgdOutline::LevelUp() {
    TpgdXMLItem* root = Store()->Prepared()->OutlineRoot();
    if (CurrentItem() != root && FCurrent->Parent()) FCurrent = FCurrent->Parent();
}

void TpgdOutline::ReadItem(Integer index, String& text, Integer& page, Extended& top) {
    text.clear();
    page = 0;
    top = 0;
    if (index < 0 || index >= CurrentItem()->Count()) return;
    TpgdXMLItem* item = CurrentItem()->Items(index);
    text = item->Prop("text");
    page = TpgdPreparedDocument::IntProp(item, "page", 0);
    top = TpgdPreparedDocument::FloatProp(item, "top", 0);
}

void TpgdOutline::ShiftFollowingTops(TpgdXMLItem* item, Extended top) {
    TpgdPreparedDocument::ShiftItemsAfter(item ? item->Parent() : CurrentItem(), item, top);
}

TpgdXMLItem* TpgdOutline::LastItem() {
    TpgdXMLItem* current = CurrentItem();
    return current->Count() > 0 ? current->Items(current->Count() - 1) : nullptr;
}

// --- TpgdPreviewPages ---

TpgdPreviewPages::TpgdPreviewPages(TpgdReport* report)
    : TpgdCustomPreviewPages(report),
      FDocument(new TpgdPreparedDocument),
      FDictionary(new TpgdDictionary),
      FPageCache(new TStringList),
      FPictureCache(new TpgdPictureCache) {
    FOutline = new TpgdOutline(this);
}

TpgdPreviewPages::~TpgdPreviewPages() {
    ClearPageCache();
    FreeSourcePages();
    delete FPageCache;
    delete FPictureCache;
    delete FDictionary;
    delete FDocument;
}

bool TpgdPreviewPages::FinalPassOfDoublePass() const { return Engine && Engine->DoublePass() && Engine->FinalPass(); }

void TpgdPreviewPages::ClearPageCache() {
    for (Integer i = 0; i < FPageCache->Count(); ++i) delete FPageCache->GetObject(i);
    FPageCache->Clear();
}

void TpgdPreviewPages::FreeSourcePages() {
    for (TpgdReportPage* page : FSourcePages) delete page;
    FSourcePages.clear();
    FSourceTemplates.clear();
}

void TpgdPreviewPages::Clear() {
    ClearPageCache();
    FreeSourcePages();
    FDocument->Clear();
    FDictionary->Clear();
    FPictureCache->Clear();
    GetOutline()->ResetCurrent();
    CurPage = -1;
    FRememberedPage = -1;
    FRememberedObject = 0;
    FXMLSize = 0;
}

void TpgdPreviewPages::BeginBuild() {
    FDocument->Document()->TempDir = Report()->EngineOptions()->TempDir();
    Report()->DoProgressStart(ptRunning);
}

void TpgdPreviewPages::EndBuild() {
    ClearPageCache();
    FSourceTemplates.clear();
    Report()->DoProgressStop(ptRunning);
}

// --- source pages ---

Integer TpgdPreviewPages::SourceIndexOf(TpgdReportPage* templatePage) const {
    for (size_t i = 0; i < FSourceTemplates.size(); ++i)
        if (FSourceTemplates[i] == templatePage) return Integer(i);
    return -1;
}

void TpgdPreviewPages::StoreSourcePage(TpgdReportPage* page) {
    auto* copy = static_cast<TpgdReportPage*>(NewLike(page));
    FSourcePages.push_back(copy);
    FSourceTemplates.push_back(page);
    copy->Assign(page);
    copy->SetName(page->Name());
    const Integer index = Integer(FSourcePages.size()) - 1;
    for (Integer i = 0; i < page->ObjectCount(); ++i) CopyIntoSourcePage(page->ObjectAt(i), copy, index);
}

void TpgdPreviewPages::CopyIntoSourcePage(TpgdComponent* object, TpgdComponent* parentCopy, Integer sourceIndex) {
    if (!(object->ObjectStyle() & osShownInPrepared)) return;
    TpgdComponent* copy = NewLike(object);
    auto* picture = dynamic_cast<TpgdPictureView*>(object);
    if (picture) picture->StorePicture = false;
    try {
        copy->Assign(object);
    } catch (...) {
        if (picture) picture->StorePicture = true;
        delete copy;
        throw;
    }
    if (picture) picture->StorePicture = true;
    // Assign carries the properties, not the name.
    copy->SetName(object->Name());
    copy->SetParent(parentCopy);
    RegisterSourceCopy(object, copy, sourceIndex);
    for (Integer i = 0; i < object->ObjectCount(); ++i) CopyIntoSourcePage(object->ObjectAt(i), copy, sourceIndex);
}

void TpgdPreviewPages::RegisterSourceCopy(TpgdComponent* original, TpgdComponent* copy, Integer sourceIndex) {
    original->DefaultObject = copy;
    copy->DefaultObject = original;
    original->FreeNotification(copy);
    copy->FreeNotification(original);
    const String prefix = copy->Is<TpgdBand>() ? String("b") : LowerCase(copy->BaseName().substr(0, 1));
    const String alias = FDictionary->AddUnique(prefix, "Page" + IntToStr(sourceIndex) + "." + copy->Name(), copy);
    if (auto* memo = dynamic_cast<TpgdCustomMemoView*>(copy)) {
        memo->SetDataSet(nullptr);
        memo->SetDataField(String());
    }
    copy->SourceDescription = DescriptionOf(copy);
    copy->Alias = alias;
    original->Alias = alias;
}

void TpgdPreviewPages::StoreInSourcePage(TpgdComponent* object) {
    if (FSourcePages.empty()) return;
    TpgdReportPage* page = FSourcePages.back();
    TpgdComponent* copy = NewLike(object);
    copy->Assign(object);
    copy->SetParent(page);
    copy->MakeUniqueName();
    RegisterSourceCopy(object, copy, Integer(FSourcePages.size()) - 1);
}

void TpgdPreviewPages::SetSourcePageSize(TpgdReportPage* templatePage, Extended width, Extended height) {
    const Integer index = SourceIndexOf(templatePage);
    if (index < 0) return;
    TpgdReportPage* page = FSourcePages[size_t(index)];
    page->SetPaperWidth(width / pg01cm);
    page->SetPaperHeight(height / pg01cm);
}

// --- writing pages ---

void TpgdPreviewPages::UnloadOldPages() {
    TpgdXMLItem* pages = FDocument->Section("previewpages");
    for (Integer i = pages->Count() - 2; i >= 0; --i) {
        TpgdXMLItem* item = pages->Items(i);
        if (!item->Loaded) break;
        if (item->Unloadable) FDocument->Document()->UnloadItem(item);
    }
    FXMLSize = 0;
}

void TpgdPreviewPages::AddPage(TpgdReportPage* page) {
    TpgdEngineOptions* options = Report()->EngineOptions();
    if (options->UseFileCache() && FXMLSize > Int64(options->MaxMemSize()) * 1048576) UnloadOldPages();
    ++CurPage;
    if (CurPage < PageCount() && PageAddMode == TpgdPageAddMode::Overwrite) return;
    TpgdXMLItem* item = FDocument->Section("previewpages")->Add();
    item->Name = "page" + IntToStr(SourceIndexOf(page));
    item->Unloadable = PageCount() > 2;
    Report()->DoProgress(ptRunning, CurPage + 1);
    PageAddMode = TpgdPageAddMode::Overwrite;
    CurPage = PageCount() - 1;
    CountLogicalPage();
}

void TpgdPreviewPages::AddObject(TpgdComponent* object) {
    if (TpgdXMLItem* page = FDocument->PageItem(CurPage)) WriteObject(object, page);
}

void TpgdPreviewPages::WriteObject(TpgdComponent* object, TpgdXMLItem* parent) {
    if (!object->Visible() || !(object->ObjectStyle() & osShownInPrepared)) return;
    TpgdXMLItem* item = parent->Add();
    String text;
    if (TpgdComponent* source = object->DefaultObject) {
        item->Name = object->Alias;
        if (Engine && !Engine->FinalPass())
            text = object->CommonDiffAttributes(source);
        else if (KeepsAllAttributes(object))
            text = object->AllDiffAttributes(source);
        else
            text = object->DiffAttributes(source);
    } else {
        item->Name = object->ClassName();
        text = object->AllDiffAttributes(nullptr);
    }
    item->Text = TrimLeft(text);
    FXMLSize += Int64(item->Name.size() + text.size() + sizeof(TpgdXMLItem) + 16);
    for (Integer i = 0; i < object->ObjectCount(); ++i) WriteObject(object->ObjectAt(i), item);
}

Integer TpgdPreviewPages::CurrentObjectCount() {
    TpgdXMLItem* page = FDocument->PageItem(CurPage);
    return page ? page->Count() : 0;
}

TpgdComponent* TpgdPreviewPages::SourceOf(const TpgdXMLItem* item) const {
    return dynamic_cast<TpgdComponent*>(FDictionary->GetObject(item->Name));
}

bool TpgdPreviewPages::HasObjectOfBand(TpgdBand* band) {
    TpgdXMLItem* page = FDocument->PageItem(CurPage);
    if (!page || !band) return false;
    for (Integer i = 0; i < page->Count(); ++i) {
        TpgdComponent* source = SourceOf(page->Items(i));
        if (!source) continue;
        if (source->DefaultObject == band) return true;
        if (source->Is<TpgdPageFooter>() && band->Is<TpgdPageFooter>()) return true;
        if (source->Is<TpgdColumnFooter>() && band->Is<TpgdColumnFooter>()) return true;
    }
    return false;
}

Extended TpgdPreviewPages::LowestBandBottom() {
    TpgdXMLItem* page = FDocument->PageItem(CurPage);
    Extended lowest = 0;
    for (Integer i = 0; page && i < page->Count(); ++i) {
        TpgdXMLItem* item = page->Items(i);
        TpgdComponent* source = SourceOf(item);
        if (!source || !source->Is<TpgdBand>() || source->Is<TpgdPageFooter>() || source->Is<TpgdOverlay>()) continue;
        const Extended bottom = TpgdPreparedDocument::FloatProp(item, "t", source->Top()) +
                                TpgdPreparedDocument::FloatProp(item, "h", source->Height());
        lowest = std::max(lowest, bottom);
    }
    return lowest;
}

void TpgdPreviewPages::MoveObjectsAside(Integer index) { FDocument->MoveItemsAside(CurPage, index); }

void TpgdPreviewPages::MoveObjectsBack(Extended x, Extended y) { FDocument->MoveItemsBack(CurPage, x, y); }

void TpgdPreviewPages::AddPicture(TpgdPictureView* view) { FPictureCache->AddPicture(view); }

// --- positions and numbers ---

void TpgdPreviewPages::RememberPosition() {
    FRememberedPage = PageCount() - 1;
    if (TpgdXMLItem* page = FDocument->PageItem(FRememberedPage)) FRememberedObject = page->Count();
    CloseLogicalPageRun();
}

void TpgdPreviewPages::ResetToPosition() {
    ClearPageCache();
    TpgdXMLItem* root = FDocument->Root();
    if (FRememberedPage == -1) {
        for (Integer i = root->Count() - 1; i >= 0; --i) {
            const String& name = root->Items(i)->Name;
            if (name != "anchors" && name != "logicalpagenumbers") delete root->Items(i);
        }
    } else {
        TpgdXMLItem* pages = FDocument->Section("previewpages");
        while (pages->Count() > FRememberedPage + 1) delete pages->Items(pages->Count() - 1);
        TpgdXMLItem* page = FDocument->PageItem(FRememberedPage);
        while (page->Count() > FRememberedObject) delete page->Items(page->Count() - 1);
    }
    GetOutline()->ResetCurrent();
    CloseLogicalPageRun();
    CurPage = FRememberedPage;
    FXMLSize = 0;
}

void TpgdPreviewPages::CountLogicalPage() {
    FDocument->Frozen = FinalPassOfDoublePass();
    FDocument->CountLogicalPage();
}

void TpgdPreviewPages::CloseLogicalPageRun() {
    FDocument->Frozen = FinalPassOfDoublePass();
    FDocument->CloseLogicalPageRun(CurPage, FRememberedPage);
}

Integer TpgdPreviewPages::LogicalPageNumber() {
    return FDocument->LogicalPageNumber(CurPage, CurPage - FirstPageOfRun + 1);
}

Integer TpgdPreviewPages::LogicalTotalPages() {
    return FDocument->LogicalTotalPages(CurPage, (Engine ? Engine->TotalPages() : 0) - FirstPageOfRun);
}

void TpgdPreviewPages::AddAnchor(const String& text) {
    FDocument->AddAnchor(text, CurPage, Engine ? Integer(std::nearbyint(double(Engine->CurY()))) : 0);
}

void TpgdPreviewPages::MoveAnchorsDown(Integer index, Extended top) { FDocument->MoveAnchorsDown(index, top); }

// --- rebuilding pages ---

TpgdReportPage* TpgdPreviewPages::PageAt(Integer index) {
    if (index < 0 || index >= PageCount()) return nullptr;
    const String key = IntToStr(index);
    const Integer cached = FPageCache->IndexOf(key);
    if (cached >= 0) {
        auto* page = static_cast<TpgdReportPage*>(FPageCache->GetObject(cached));
        if (!(Engine && Engine->Running)) {
            FPageCache->Delete(cached);
            FPageCache->InsertObject(0, key, page);
            return page;
        }
        FPageCache->Delete(cached);
        delete page;
    }
    TpgdReportPage* page = RebuildPage(FDocument->PageItem(index));
    FPageCache->InsertObject(0, key, page);
    const Integer limit = Report()->PreviewOptions()->PagesInCache();
    if (FPageCache->Count() > 1 && FPageCache->Count() > limit) {
        const Integer last = FPageCache->Count() - 1;
        const Integer dropped = StrToIntDef(FPageCache->Strings(last), -1);
        delete FPageCache->GetObject(last);
        FPageCache->Delete(last);
        TpgdXMLItem* pages = FDocument->Section("previewpages");
        if (Report()->EngineOptions()->UseFileCache() && dropped >= 0 && dropped < pages->Count()) {
            TpgdXMLItem* item = pages->Items(dropped);
            if (item->Unloadable && item->Loaded) FDocument->Document()->UnloadItem(item);
        }
    }
    return page;
}

TpgdReportPage* TpgdPreviewPages::RebuildPage(TpgdXMLItem* item) {
    std::unique_ptr<TpgdReportPage> page;
    if (SameText(item->Name, "TpgdReportPage") || SameText(item->Name, "TpgdDMPPage")) {
        page.reset(SameText(item->Name, "TpgdDMPPage") ? new TpgdDMPPage(nullptr) : new TpgdReportPage(nullptr));
        TpgdXMLSerializer serializer(nullptr);
        serializer.FreeStandingChildren = true;
        serializer.ReadComponentTree(page.get(), item);
    } else {
        const Integer index = StrToIntDef(item->Name.substr(4, 5), -1);
        if (index >= 0 && index < SourcePageCount()) {
            page.reset(static_cast<TpgdReportPage*>(NewLike(FSourcePages[size_t(index)])));
            page->Assign(FSourcePages[size_t(index)]);
        } else {
            page.reset(new TpgdReportPage(nullptr));
        }
        for (Integer i = 0; i < item->Count(); ++i) RebuildObject(item->Items(i), page.get());
    }
    page->ArrangeAlignedChildren();
    return page.release();
}

void TpgdPreviewPages::RebuildObject(TpgdXMLItem* item, TpgdComponent* parent) {
    TpgdXMLSerializer serializer(nullptr);
    TpgdComponent* source = SourceOf(item);
    TpgdComponent* object;
    if (source) {
        object = static_cast<TpgdComponent*>(serializer.ObjectFromText(nullptr, source->SourceDescription + " " + item->Text));
        object->SetName(source->Name());
        auto* picture = dynamic_cast<TpgdPictureView*>(object);
        if (picture && !picture->Picture()->Graphic()) FPictureCache->GetPicture(picture);
    } else {
        object = static_cast<TpgdComponent*>(serializer.ObjectFromText(nullptr, item->Name + " " + item->Text));
    }
    if (!object) return;
    object->SetParent(parent);
    for (Integer i = 0; i < item->Count(); ++i) RebuildObject(item->Items(i), object);
}

POINT TpgdPreviewPages::PageSizeAt(Integer index) {
    if (index < 0 || index >= PageCount()) return POINT{0, 0};
    TpgdXMLItem* item = FDocument->Section("previewpages")->Items(index);
    TpgdReportPage* page = nullptr;
    if (SameText(item->Name.substr(0, 4), "page")) {
        const Integer source = StrToIntDef(item->Name.substr(4, 5), -1);
        if (source >= 0 && source < SourcePageCount()) page = FSourcePages[size_t(source)];
    }
    if (!page) page = PageAt(index);
    if (!page) return POINT{0, 0};
    return POINT{LONG(std::nearbyint(double(page->Width()))), LONG(std::nearbyint(double(page->Height())))};
}

// --- editing ---

void TpgdPreviewPages::InsertBlankPage(Integer index) {
    if (index < 0 || index >= PageCount()) return;
    TpgdXMLItem* pages = FDocument->Section("previewpages");
    auto* item = new TpgdXMLItem;
    item->Name = pages->Items(index)->Name;
    pages->InsertItem(index, item);
    ClearPageCache();
}

void TpgdPreviewPages::DeletePage(Integer index) {
    if (PageCount() < 2 || index < 0 || index >= PageCount()) return;
    delete FDocument->Section("previewpages")->Items(index);
    ClearPageCache();
}

void TpgdPreviewPages::ReplacePage(Integer index, TpgdReportPage* page) {
    TpgdXMLItem* item = FDocument->PageItem(index);
    if (!item || !page) return;
    item->Clear();
    TpgdXMLSerializer serializer(nullptr);
    serializer.WriteComponentTree(page, true, item);
    item->Unloadable = false;
    ClearPageCache();
}

void TpgdPreviewPages::AppendPagesFrom(TpgdCustomPreviewPages* other) {
    if (!other || other == this) return;
    TpgdXMLItem* pages = FDocument->Section("previewpages");
    for (Integer i = 0; i < other->PageCount(); ++i) {
        TpgdReportPage* page = other->PageAt(i);
        if (!page) continue;
        TpgdXMLSerializer serializer(nullptr);
        serializer.WriteComponentTree(page, true, pages->Add());
    }
    ClearPageCache();
}

// --- the prepared-pages file ---

void TpgdPreviewPages::SaveToStream(TStream* stream) {
    TpgdReport* report = Report();
    TpgdXMLItem* reportItem = FDocument->Section("report");
    reportItem->Clear();
    TpgdXMLItem* settings = reportItem->Add();
    settings->Name = report->ClassName();
    settings->Text = "DotMatrixReport=\"" + BoolText(report->DotMatrixReport()) + "\" PreviewOptions.OutlineVisible=\"" +
                     BoolText(report->PreviewOptions()->OutlineVisible()) + "\" PreviewOptions.OutlineWidth=\"" +
                     IntToStr(report->PreviewOptions()->OutlineWidth()) + "\" ReportOptions.Name=\"" +
                     EscapeAttrText(report->ReportOptions()->Name()) + "\"";
    TpgdXMLItem* sources = FDocument->Section("sourcepages");
    sources->Clear();
    for (TpgdReportPage* page : FSourcePages) {
        TpgdXMLSerializer serializer(nullptr);
        serializer.WriteComponentTree(page, true, sources->Add());
    }
    TpgdXMLItem* dictionary = FDocument->Section("dictionary");
    dictionary->Clear();
    for (Integer i = 0; i < FDictionary->Count(); ++i) {
        TpgdXMLItem* entry = dictionary->Add();
        entry->Name = FDictionary->AliasAt(i);
        entry->Text = "name=\"" + FDictionary->GetSourceName(entry->Name) + "\"";
    }
    FPictureCache->SaveToXML(FDocument->Section("picturecache"));
    try {
        FDocument->Document()->SaveToStream(stream);
    } catch (...) {
        sources->Clear();
        throw;
    }
    // The source pages live as objects; their XML copy is only for the file.
    sources->Clear();
}

void TpgdPreviewPages::LoadFromStream(TStream* stream, bool partial) {
    Clear();
    FDocument->Document()->LoadFromStream(stream, partial);
    TpgdXMLItem* root = FDocument->Root();
    TpgdReport* report = Report();
    const Integer reportAt = root->Find("report");
    if (reportAt >= 0 && root->Items(reportAt)->Count() > 0) {
        // Only the four preview settings are taken from a file: nothing else of the report may change.
        TpgdXMLItem* settings = root->Items(reportAt)->Items(0);
        report->SetDotMatrixReport(BoolValue(settings->Prop("DotMatrixReport")));
        report->PreviewOptions()->SetOutlineVisible(BoolValue(settings->Prop("PreviewOptions.OutlineVisible")));
        report->PreviewOptions()->SetOutlineWidth(
            StrToIntDef(settings->Prop("PreviewOptions.OutlineWidth"), report->PreviewOptions()->OutlineWidth()));
        report->ReportOptions()->SetName(settings->Prop("ReportOptions.Name"));
    }
    TpgdXMLItem* sources = FDocument->Section("sourcepages");
    for (Integer i = 0; i < sources->Count(); ++i) {
        TpgdXMLItem* item = sources->Items(i);
        auto* page = SameText(item->Name, "TpgdDMPPage") ? new TpgdDMPPage(nullptr) : new TpgdReportPage(nullptr);
        FSourcePages.push_back(page);
        TpgdXMLSerializer serializer(nullptr);
        serializer.FreeStandingChildren = true;
        serializer.ReadComponentTree(page, item);
        page->GetAllObjects();
        for (Integer j = 0; j < page->AllObjects()->Count(); ++j) {
            auto* object = static_cast<TpgdComponent*>(page->AllObjects()->Items(j));
            object->SourceDescription = serializer.ObjectToText(object);
        }
    }
    sources->Clear();
    TpgdXMLItem* dictionary = FDocument->Section("dictionary");
    for (Integer i = 0; i < dictionary->Count(); ++i) {
        TpgdXMLItem* entry = dictionary->Items(i);
        Integer pageIndex;
        String objectName;
        TpgdComponent* object = nullptr;
        if (ParseDictionaryEntry(entry->Text, pageIndex, objectName) && pageIndex >= 0 && pageIndex < SourcePageCount())
            object = FSourcePages[size_t(pageIndex)]->FindObject(objectName);
        FDictionary->Add(entry->Name, entry->Prop("name"), object);
    }
    FPictureCache->LoadFromXML(FDocument->Section("picturecache"));
    CurPage = PageCount() - 1;
}

bool TpgdPreviewPages::LoadFromFile(const String& fileName, bool raiseIfMissing) {
    const bool exists = FileExists(fileName);
    if (!exists && !raiseIfMissing) return false;
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&stream, false);
    return exists;
}

void TpgdPreviewPages::SaveToFile(const String& fileName) {
    TFileStream stream(fileName, fmCreate);
    SaveToStream(&stream);
}

void StartPreviewPagesUnit() {
    ReportHooks().MakePreviewPages = [](TpgdReport* report) -> TpgdCustomPreviewPages* {
        return new TpgdPreviewPages(report);
    };
}
