// HeaderControl.h - THeaderControl over the system's header class: a collection of sections (text,
// width within its least and greatest width, alignment, image, owner drawing), the image list, and the
// events for a click on a section, a section the user resized and an owner-drawn section. Dragging
// sections to another place and filter bars are not built.
#pragma once

#include <memory>

#include "platform/rtl/Collections.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ImgList.h"

class THeaderControl;

enum THeaderSectionStyle { hsText, hsOwnerDraw };
HX_ENUM_INFO(THeaderSectionStyle, hsText, hsOwnerDraw)

class THeaderSection : public TCollectionItem {
    HX_CLASS(THeaderSection, TCollectionItem)
public:
    explicit THeaderSection(TCollection* collection);
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    const String& Text() const { return FText; }
    void SetText(const String& value);
    // Kept between MinWidth and MaxWidth (0: no greatest width).
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    Integer MinWidth() const { return FMinWidth; }
    void SetMinWidth(Integer value);
    Integer MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(Integer value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer value);
    // Without it a click presses nothing and fires no OnSectionClick.
    bool AllowClick() const { return FAllowClick; }
    void SetAllowClick(bool value);
    THeaderSectionStyle Style() const { return FStyle; }
    void SetStyle(THeaderSectionStyle value);
    // The section's edges in the control's client coordinates.
    Integer Left() const;
    Integer Right() const { return Left() + FWidth; }

protected:
    String GetDisplayName() const override { return FText.empty() ? ClassName() : FText; }

private:
    friend class THeaderControl;
    Integer Limited(Integer width) const;

    String FText;
    Integer FWidth = 50;
    Integer FMinWidth = 0, FMaxWidth = 10000;
    TAlignment FAlignment = taLeftJustify;
    Integer FImageIndex = -1;
    bool FAllowClick = true;
    THeaderSectionStyle FStyle = hsText;
};

class THeaderSections : public TOwnedCollection {
    HX_CLASS(THeaderSections, TOwnedCollection)
public:
    explicit THeaderSections(THeaderControl* owner);
    THeaderSection* Add() { return static_cast<THeaderSection*>(TCollection::Add()); }
    THeaderSection* Items(Integer index) const { return static_cast<THeaderSection*>(TCollection::Items(index)); }

protected:
    void Update(TCollectionItem* item) override;

private:
    THeaderControl* FHeader;  // owns this collection
};

using TSectionNotifyEvent = TDelegate<void(THeaderControl* HeaderControl, THeaderSection* Section)>;
using TDrawSectionEvent =
    TDelegate<void(THeaderControl* HeaderControl, THeaderSection* Section, const RECT& Rect, bool Pressed)>;

class THeaderControl : public TWinControl {
    HX_CLASS(THeaderControl, TWinControl)
    HX_MESSAGE_MAP()
public:
    explicit THeaderControl(TComponent* owner);
    ~THeaderControl() override;
    static void Describe(TClassInfoBuilder& builder);

    THeaderSections* Sections() const { return FSections.get(); }
    void SetSections(THeaderSections* value) { FSections->Assign(value); }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool value);
    // Valid inside OnDrawSection: the context the system draws the section on.
    TCanvas* Canvas() const { return FCanvas.get(); }

    TSectionNotifyEvent OnSectionClick;
    // After the user dragged a section's edge; the section holds its new width.
    TSectionNotifyEvent OnSectionResize;
    TDrawSectionEvent OnDrawSection;

protected:
    friend class THeaderSections;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void WndProc(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;
    virtual void SectionClick(THeaderSection* section);
    virtual void SectionResize(THeaderSection* section);
    virtual void DrawSection(THeaderSection* section, const RECT& rect, bool pressed);
    // Hands the sections to the window again.
    void UpdateSections();
    void UpdateSection(Integer index);
    void CNNotify(TMessage& message);
    void CNDrawItem(TMessage& message);

private:
    void ImageListChange(TObject* sender);
    // The user's new width of a section, kept within its limits and given back to the window.
    void SectionWidthChanged(Integer index);

    std::unique_ptr<THeaderSections> FSections;
    std::unique_ptr<TCanvas> FCanvas;
    TCustomImageList* FImages = nullptr;  // watched through FreeNotification
    std::unique_ptr<TChangeLink> FImageChangeLink;
    bool FHotTrack = false;
    bool FSettingItems = false;  // a width the control sets itself is not the user's
};
